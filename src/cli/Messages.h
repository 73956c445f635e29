#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tellurin::cli {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;     // bad level, refused edit, failed write
inline constexpr int kExitUsage = 2;       // wrong arguments
inline constexpr int kExitAsymmetric = 3;  // check found the level not symmetrical

// The status of a run over several levels: the worse of two, where a failure
// outweighs a level found not symmetrical, which outweighs success.
int WorseStatus(int a, int b);

// How a command reports. Results go to stdout, a level's lines as soon as that
// level is done (ForEachLevel flushes after each); problems go to stderr
// through Fail or Note, one line each, naming the file with ShownName. main
// turns a failed write to stdout into status 1 and an interruption into 128 +
// the signal, so a command needs to do nothing for either.

// Flushes what was printed on stdout. The first failure to write it is kept
// for the end of the run: OutputFailure() then gives the system's reason
// (possibly empty), and nothing while stdout took everything.
void FlushReports();
std::optional<std::string> OutputFailure();

// Prints "error: <message>" as one line on stderr and returns kExitFailure.
int Fail(const std::string& message);
// Prints "note: <message>" as one line on stderr.
void Note(const std::string& message);
// Prints "warning: <message>" as one line on stderr: something to look at that fails nothing.
void Warn(const std::string& message);

// What an interrupted run over `total` levels says of itself: "stopped after 109 of 500 levels".
std::string StoppedText(std::size_t reached, std::size_t total);

// More levels than this in one call, with stderr on a terminal, show a progress line.
inline constexpr std::size_t kProgressAbove = 20;
// Shows "12 of 500 levels done" on stderr in place of the line before.
void ShowProgress(std::size_t done, std::size_t total);
// Erases the progress line, if one is shown, so that a message can take its place.
void ClearProgressLine();

}  // namespace tellurin::cli
