#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level/SafeFile.h"
#include "window/Editor.h"
#include "window/LaunchWords.h"
#include "window/qt/WindowCascade.h"
#include "window/qt/frmMain.h"

namespace {

// Whether Qt has somewhere to show the window: a display named by the
// environment, or a platform chosen with QT_QPA_PLATFORM or -platform.
bool DisplayNamed(int argc, char* argv[]) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  tellurin::FailWritesPastTheFileSizeLimit();
  // Help and the version need no window, so no display either.
  const tellurin::LaunchWords asked = tellurin::ParseLaunchWords(std::vector<std::string>(argv + 1, argv + argc));
  if (asked.help || asked.version) {
    std::fputs((asked.help ? tellurin::LaunchHelp() : tellurin::LaunchVersion()).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  if (!DisplayNamed(argc, argv)) {
    std::fputs(tellurin::kNoDisplay, stderr);
    return 1;
  }
  // Qt takes its own options (-style, -platform, ...) out of argv; what is
  // left are the program's words, as bytes the file layer takes directly.
  QApplication app(argc, argv);
  const tellurin::LaunchWords words = tellurin::ParseLaunchWords(std::vector<std::string>(argv + 1, argv + argc));
  if (words.usageError) std::fputs(tellurin::kLaunchUsage, stderr);
  // Held while the program runs: a second window opens offset from the first.
  const tellurin::WindowCascade cascade;
  tellurin::frmMain window;
  window.setCascadeOffset(cascade.offset());
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  if (!words.levelPath.empty()) window.editor().OpenPath(words.levelPath);
  if (words.sample) window.editor().OpenSample();
  return QApplication::exec();
}
