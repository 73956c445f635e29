/*
 * Starts the program: reads the command line, then either prints help or version and ends, or
 * opens the main window and runs its message loop. The window is shown before a usage message or a
 * level appears, and the loop's result becomes the exit code.
 */
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "level/SafeFile.h"
#include "window/Editor.h"
#include "window/LaunchWords.h"
#include "window/win32/MainWindow.h"
#include "window/win32/WideText.h"

namespace {

std::vector<std::string> ArgumentsAfterProgram() {
  std::vector<std::string> words;
  int count = 0;
  if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
    // The first word is the program itself, so copying starts at 1. The array is one block, freed
    // once after the copies are made.
    for (int i = 1; i < count; ++i) words.push_back(tellurin::Narrow(arguments[i]));
    LocalFree(arguments);
  }
  return words;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  using namespace tellurin;
  FailWritesPastTheFileSizeLimit();
  const LaunchWords request = ParseLaunchWords(ArgumentsAfterProgram());
  if (request.help || request.version) {
    // Printed in the console it was started from; from the desktop, shown in a box.
    const std::string text = request.help ? LaunchHelp() : LaunchVersion();
    // Attaching fails when the parent has no console, and the text then goes to the box.
    if (AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stdout) != nullptr) {
      std::fputs(text.c_str(), stdout);
      std::fflush(stdout);
    } else {
      MessageBoxW(nullptr, Widen(text).c_str(), Widen(kAppTitle).c_str(), MB_OK | MB_ICONINFORMATION);
    }
    return 0;
  }
  // The window classes must exist before the window below is created.
  if (!win32::MainWindow::RegisterClasses(instance)) return 1;
  win32::MainWindow window;
  if (!window.isOpen()) return 1;
  window.show(showCommand);
  // A program without a console shows its usage line in a box.
  if (request.usageError) {
    MessageBoxW(window.handle(), Widen(kLaunchUsage).c_str(), Widen(kAppTitle).c_str(), MB_OK | MB_ICONWARNING);
  }
  if (!request.levelPath.empty()) window.editor().OpenPath(request.levelPath);
  if (request.sample) window.editor().OpenSample();
  return win32::RunMessageLoop(window);
}
