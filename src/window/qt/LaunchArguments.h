#pragma once

#include <QString>
#include <QStringList>

#include "window/LaunchWords.h"

namespace tellurin {

// What the command line asks of the window: at most one level file to open.
struct LaunchRequest {
  QString levelPath;        // empty when none was named
  bool usageError = false;  // an option or more than one file: the usage line is shown
};

// Reads the arguments after the program name, as ParseLaunchWords does.
LaunchRequest ParseLaunchArguments(const QStringList& arguments);

}  // namespace tellurin
