/*
 * Hands the arguments to ParseLaunchWords as standard strings and turns its result into a
 * LaunchRequest, with the path as a QString.
 */
#include "window/qt/LaunchArguments.h"

#include "window/qt/ProgramPath.h"

namespace tellurin {

LaunchRequest ParseLaunchArguments(const QStringList& arguments) {
  std::vector<std::string> words;
  for (const QString& argument : arguments) words.push_back(PathTo(argument));
  const LaunchWords parsed = ParseLaunchWords(words);
  return {parsed.levelPath.empty() ? QString() : PathFrom(parsed.levelPath), parsed.usageError};
}

}  // namespace tellurin
