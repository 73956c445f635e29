/*
 * Sorts the command line's words into options and files, then checks that the combination makes
 * sense.
 */
#include "window/LaunchWords.h"

namespace tellurin {

LaunchWords ParseLaunchWords(const std::vector<std::string>& arguments) {
  LaunchWords request;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--sample") {
      request.sample = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      // A lone "-" is too short for an option and counts as a file, as does every word after the
      // first "--".
      request.usageError = true;
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() > 1 || (request.sample && !files.empty())) request.usageError = true;
  if (!request.usageError && files.size() == 1) request.levelPath = files.front();
  return request;
}

}  // namespace tellurin
