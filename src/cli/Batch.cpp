#include "cli/Batch.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace tellurin::cli {

namespace {

// Characters of the progress line on the terminal now; 0 when none is shown.
std::size_t progressShown = 0;

void ShowProgress(std::size_t done, std::size_t total) {
  // One write per update, without a newline, so the next one takes its place;
  // the line only grows, so each covers the one before. Plain characters
  // only: a Windows console may not understand terminal escapes.
  const std::string line = std::to_string(done) + " of " + std::to_string(total) + " levels done";
  std::cerr << ("\r" + line) << std::flush;
  progressShown = std::max(progressShown, line.size());
}

}  // namespace

void ClearProgressLine() {
  if (progressShown == 0) return;
  std::cerr << ("\r" + std::string(progressShown, ' ') + "\r") << std::flush;
  progressShown = 0;
}

int ForEachLevel(const std::vector<std::string>& levels, const std::function<int(const std::string&)>& handle) {
  // Scripts and CI logs read stderr from a pipe or a file: they get no progress.
  const bool progress = levels.size() > kProgressAbove && isatty(STDERR_FILENO) == 1;
  // When the reports go to the same terminal, each starts on a line of its own.
  const bool sharedScreen = progress && isatty(STDOUT_FILENO) == 1;
  int status = kExitOk;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (sharedScreen) ClearProgressLine();
    status = WorseStatus(status, handle(levels[i]));
    if (progress) {
      std::cout.flush();
      ShowProgress(i + 1, levels.size());
    }
  }
  ClearProgressLine();
  return status;
}

int EditLevels(const std::vector<std::string>& levels, const EditTarget& target, const LevelEdit& edit) {
  const bool several = levels.size() > 1;
  LevelImage level;
  return ForEachLevel(levels, [&](const std::string& path) {
    if (!LoadLevel(path, level)) return kExitFailure;
    const std::optional<std::string> done = edit(level, path);
    if (!done) return kExitFailure;
    if (!SaveLevel(target.pathFor(path), level)) return kExitFailure;
    std::cout << (several ? path + ": " : std::string()) << *done << '\n';
    return kExitOk;
  });
}

}  // namespace tellurin::cli
