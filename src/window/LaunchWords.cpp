/*
 * Turns the command line into a LaunchWords request and supplies the help and version texts.
 * ParseLaunchWords goes through the arguments once, setting flags and collecting file names, and
 * judges the combination only at the end, so the order of options and file doesn't matter before
 * "--".
 */
#include "window/LaunchWords.h"

#ifndef TELLURIN_VERSION
#define TELLURIN_VERSION "unknown"
#endif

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
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      request.help = true;
    } else if (!optionsEnded && argument == "--version") {
      request.version = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      // A lone "-" is too short to get here and counts as a file name, as does anything after
      // "--".
      request.usageError = true;
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() > 1 || (request.sample && !files.empty())) request.usageError = true;
  // On a usage error levelPath stays empty, even when a file was named.
  if (!request.usageError && files.size() == 1) request.levelPath = files.front();
  return request;
}

std::string LaunchHelp() {
  return std::string(kLaunchUsage) +
         "\n"
         "Opens the Tellurin Symmetry Tool's window: a Tellurin level shown from both\n"
         "poles, made two- or four-way symmetrical by mirroring or turning.\n"
         "\n"
         "  LEVEL-FILE   the level to open (a LEVL*.DAT file)\n"
         "  --sample     open the program's own sample level\n"
         "  --help, -h   print this help and end\n"
         "  --version    print the version and end\n"
         "\n"
         "Without a display, use tellurin-symmetry-cli.\n";
}

std::string LaunchVersion() { return std::string("tellurin-symmetry-tool ") + TELLURIN_VERSION + "\n"; }

}  // namespace tellurin
