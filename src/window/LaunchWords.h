#pragma once

#include <string>
#include <vector>

namespace tellurin {

// What the command line asks of the window: at most one level file to open.
struct LaunchWords {
  std::string levelPath;    // empty when none was named
  bool usageError = false;  // an option or more than one file: the usage line is shown
};

inline constexpr const char* kLaunchUsage = "usage: tellurin-symmetry-tool [LEVEL-FILE]\n";

// Reads the arguments after the program name. "--" ends the options, so a file
// whose name begins with '-' can follow it.
LaunchWords ParseLaunchWords(const std::vector<std::string>& arguments);

}  // namespace tellurin
