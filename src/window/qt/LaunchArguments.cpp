#include "window/qt/LaunchArguments.h"

namespace tellurin {

LaunchRequest ParseLaunchArguments(const QStringList& arguments) {
  LaunchRequest request;
  QStringList files;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
      request.usageError = true;
    } else {
      files << argument;
    }
  }
  if (files.size() > 1) request.usageError = true;
  if (!request.usageError && files.size() == 1) request.levelPath = files.first();
  return request;
}

}  // namespace tellurin
