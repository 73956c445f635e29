#include <windows.h>

#include <shellapi.h>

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
