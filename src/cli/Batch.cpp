#include "cli/Batch.h"

#include <unistd.h>

#include <iostream>

namespace tellurin::cli {

namespace {

// Whether a progress line is on the terminal now.
bool progressShown = false;

void ShowProgress(std::size_t done, std::size_t total) {
  // One write per update, without a newline, so the next one takes its place.
  std::cerr << ("\r" + std::to_string(done) + " of " + std::to_string(total) + " levels done\033[K") << std::flush;
  progressShown = true;
}

}  // namespace

void ClearProgressLine() {
  if (!progressShown) return;
  std::cerr << "\r\033[K" << std::flush;
  progressShown = false;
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
