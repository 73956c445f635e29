#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/FileState.h"
#include "level/LevelImage.h"
#include "level/SafeFile.h"
#include "level/OwnerName.h"
#include "symmetry/Counted.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/Region.h"

namespace tellurin::cli {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;     // bad level, refused edit, failed write
inline constexpr int kExitUsage = 2;       // wrong arguments
inline constexpr int kExitAsymmetric = 3;  // check found the level not symmetrical

// A subcommand: its parser, and what runs once the arguments parsed.
struct Subcommand {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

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

// A file name as messages and reports show it: as it is, or, when it holds
// control characters (a newline, a terminal escape), in double quotes with
// those written as escapes, so that it stays on one line and cannot steer the
// terminal.
std::string ShownName(const std::string& path);

// Reads a level file into `level`, whose storage a run over many levels reuses;
// on failure prints "error: cannot open PATH: reason", stores the reason in
// `reason` when given, and returns false. `state` receives what SaveLevel
// needs to notice a change by another program.
bool LoadLevel(const std::string& path, LevelImage& level, std::string* reason = nullptr, FileState* state = nullptr);
// The same without saying anything: the result, and in `message` what LoadLevel would say.
FileResult ReadLevelQuietly(const std::string& path, LevelImage& level, std::string& message);
// Saves a level file safely; on failure prints "error: cannot save PATH: reason".
// With `asRead`, a file changed by another program since then is left alone.
bool SaveLevel(const std::string& path, const LevelImage& level, const FileState* asRead = nullptr,
               OldTail tail = OldTail::Keep);

// ASCII letters in lower case, for words of the command line.
std::string Lowercase(std::string_view text);


// Of `words`, the one a mistyped `word` most likely meant: at most two letters
// apart (a letter left out, added, changed, or two swapped), the nearest, the
// first of equals; nothing when none is that close.
std::optional<std::string> ClosestWord(const std::string& word, const std::vector<std::string>& words);
// "a, b and c".
std::string JoinedWords(const std::vector<std::string>& words);

// What an interrupted run over `total` levels says of itself: "stopped after 109 of 500 levels".
std::string StoppedText(std::size_t reached, std::size_t total);

// Why a write failed, for "cannot save NAME: ...".
std::string WriteFailureText(const FileResult& result);

// Refuses an empty value, which would otherwise read as 0 or as no name.
extern const CLI::Validator kNotEmpty;
// Refuses a value that starts with '-': an option taken for a file name.
extern const CLI::Validator kNotAnOption;
// A percentage from 0 to 100 written as a plain decimal number ("12", "-0",
// "7.5"): no "nan", "inf", hexadecimal or spaces. Zero is written back as "0".
std::optional<double> ParsePercentage(std::string_view text);
extern const CLI::Validator kPercentage;


// Registers the LEVEL arguments: one or more level files.
CLI::Option* AddLevelsArgument(CLI::App& app, std::vector<std::string>& levels);

// Registers --mode; the text is checked while parsing and read with ParseMode.
CLI::Option* AddModeOption(CLI::App& app, std::string& modeText, const std::string& help);
// Registers --region; the text is checked while parsing and read with ParseRegion.
CLI::Option* AddRegionOption(CLI::App& app, std::string& regionText, const std::string& help);
// Registers --owners; the text is checked while parsing and read with ParseOwners.
CLI::Option* AddOwnersOption(CLI::App& app, std::string& ownersText);

// Where an edit writes its result: a new file with -o, or the level itself.
struct EditTarget {
  std::string output;
  bool inPlace = false;
  const std::string& pathFor(const std::string& level) const { return inPlace ? level : output; }
};
// Registers -o/--output and --in-place, exactly one of them required; -o
// takes a single level, --in-place any number.
void AddEditTarget(CLI::App& app, EditTarget& target, const std::vector<std::string>& levels);

}  // namespace tellurin::cli
