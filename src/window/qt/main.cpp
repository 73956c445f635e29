#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "level/SafeFile.h"
#include "window/Editor.h"
#include "window/qt/LaunchArguments.h"
#include "window/qt/ProgramPath.h"
#include "window/qt/WindowCascade.h"
#include "window/qt/frmMain.h"

int main(int argc, char* argv[]) {
  tellurin::FailWritesPastTheFileSizeLimit();
  QApplication app(argc, argv);

  const tellurin::LaunchRequest request = tellurin::ParseLaunchArguments(QApplication::arguments().mid(1));
  if (request.usageError) std::fputs(tellurin::kLaunchUsage, stderr);

  // Held while the program runs: a second window opens offset from the first.
  const tellurin::WindowCascade cascade;
  tellurin::frmMain window;
  window.setCascadeOffset(cascade.offset());
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  if (!request.levelPath.isEmpty()) window.editor().OpenPath(tellurin::PathTo(request.levelPath));
  return QApplication::exec();
}
