#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>
#include <vector>

#include "level/SafeFile.h"
#include "window/Editor.h"
#include "window/LaunchWords.h"
#include "window/qt/WindowCascade.h"
#include "window/qt/frmMain.h"

int main(int argc, char* argv[]) {
  tellurin::FailWritesPastTheFileSizeLimit();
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
