#pragma once

#include <string>
#include <vector>

namespace tellurin {

// What the command line asks of the window: at most one level file to open,
// or with --sample the program's sample level.
struct LaunchWords {
  std::string levelPath;    // empty when none was named
  bool sample = false;      // --sample: File > Open Sample Level at start
  bool help = false;        // --help or -h: the help text is printed, and no window opens
  bool version = false;     // --version: the version is printed, and no window opens
  bool usageError = false;  // another option, more than one file, or a file with --sample: the usage line is shown
};

inline constexpr const char* kLaunchUsage = "usage: tellurin-symmetry-tool [LEVEL-FILE | --sample]\n";

// What --help and --version print.
std::string LaunchHelp();
std::string LaunchVersion();

// Said when there is no display to open the window on.
inline constexpr const char* kNoDisplay =
    "tellurin-symmetry-tool: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
    "tellurin-symmetry-cli works without one\n";

// Reads the arguments after the program name. "--" ends the options, so a file
// whose name begins with '-' can follow it.
LaunchWords ParseLaunchWords(const std::vector<std::string>& arguments);

}  // namespace tellurin
