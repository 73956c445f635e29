#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tellurin::cli {

// A subcommand: its parser, and what runs once the arguments parsed.
struct Subcommand {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

// ASCII letters in lower case, for words of the command line.
std::string Lowercase(std::string_view text);

// Of `words`, the one a mistyped `word` most likely meant: at most two letters
// apart (a letter left out, added, changed, or two swapped), the nearest, the
// first of equals; nothing when none is that close.
std::optional<std::string> ClosestWord(const std::string& word, const std::vector<std::string>& words);
// "a, b and c".
std::string JoinedWords(const std::vector<std::string>& words);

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
