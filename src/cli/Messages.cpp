#include "cli/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace tellurin::cli {

namespace {

// Characters of the progress line on the terminal now; 0 when none is shown.
std::size_t progressShown = 0;

std::optional<std::string> outputFailure;

}  // namespace

int WorseStatus(int a, int b) {
  const auto weight = [](int status) {
    switch (status) {
      case kExitOk:
        return 0;
      case kExitAsymmetric:
        return 1;
      default:
        return 2;
    }
  };
  return weight(a) >= weight(b) ? a : b;
}

void FlushReports() {
  if (outputFailure) return;
  // A write that failed on the way leaves the stream bad and its reason in
  // errno; otherwise the reason is the flush's own.
  if (std::cout) {
    errno = 0;
    std::cout.flush();
  }
  if (!std::cout) outputFailure = errno != 0 ? std::strerror(errno) : "";
}

std::optional<std::string> OutputFailure() {
  if (!outputFailure && !std::cout) outputFailure = "";
  return outputFailure;
}

int Fail(const std::string& message) {
  ClearProgressLine();
  std::cerr << ("error: " + message + '\n') << std::flush;
  return kExitFailure;
}

void Note(const std::string& message) {
  ClearProgressLine();
  std::cerr << ("note: " + message + '\n') << std::flush;
}

void Warn(const std::string& message) {
  ClearProgressLine();
  std::cerr << ("warning: " + message + '\n') << std::flush;
}

std::string StoppedText(std::size_t reached, std::size_t total) {
  return "stopped after " + std::to_string(reached) + " of " + std::to_string(total) + " levels";
}

void ShowProgress(std::size_t done, std::size_t total) {
  // One write per update, without a newline, so the next one takes its place;
  // the line only grows, so each covers the one before. Plain characters
  // only: a Windows console may not understand terminal escapes.
  const std::string line = std::to_string(done) + " of " + std::to_string(total) + " levels done";
  std::cerr << ("\r" + line) << std::flush;
  progressShown = std::max(progressShown, line.size());
}

void ClearProgressLine() {
  if (progressShown == 0) return;
  // "\r", as many spaces as the line had, "\r": one write.
  std::string blank(progressShown + 2, ' ');
  blank.front() = '\r';
  blank.back() = '\r';
  std::cerr << blank << std::flush;
  progressShown = 0;
}

}  // namespace tellurin::cli
