/*
 * Shared pieces of the commands: exit statuses and error messages, loading and saving a level, and
 * the parsers behind --mode and --owners. Each option's validator calls the same parser that turns
 * its text into a value, so a text it accepts parses again later with the same result. Load and
 * save failures are printed here through Fail, while the helpers return only true or false and
 * leave the exit status to the caller.
 */
#include "cli/CliSupport.h"

#include <array>
#include <cctype>
#include <iostream>

#include "cli/Batch.h"
#include "level/LevelFile.h"

namespace tellurin::cli {

namespace {

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char matters: std::tolower is undefined for a negative char, such as a
  // byte of a UTF-8 sequence.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

// A letter's position is its owner number: B 0, R 1, Y 2, G 3.
constexpr std::string_view kOwnerLetters = "BRYG";

}  // namespace

// Ranks by severity, not by number: any status besides kExitOk and kExitAsymmetric weighs most,
// and on a tie the first one stays.
int WorseStatus(int a, int b) {
  const auto weight = [](int status) {
    switch (status) {
      case kExitOk: return 0;
      case kExitAsymmetric: return 1;
      default: return 2;
    }
  };
  return weight(a) >= weight(b) ? a : b;
}

int Fail(const std::string& message) {
  ClearProgressLine();
  std::cerr << ("error: " + message + '\n') << std::flush;
  return kExitFailure;
}

bool LoadLevel(const std::string& path, LevelImage& level, std::string* reason) {
  const FileResult result = ReadLevelFile(path, level);
  if (result.ok) return true;
  Fail("cannot open " + path + ": " + result.reason);
  if (reason != nullptr) *reason = result.reason;
  return false;
}

bool SaveLevel(const std::string& path, const LevelImage& level) {
  const FileResult result = SaveLevelFile(path, level);
  if (result.ok) return true;
  Fail("cannot save " + path + ": " + (result.readOnly ? std::string("the file is read-only") : result.reason));
  return false;
}

std::optional<int> ParseMode(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return text[0] - '0';
  const std::string lower = Lowercase(text);
  for (const SymmetryMode& mode : SymmetryModes())
    if (lower == mode.word) return mode.index;
  return std::nullopt;
}

// Reads four letters of either case into owner numbers: "rbgy" gives 1, 0, 3, 2. A repeated letter
// is accepted.
std::optional<OwnerMap> ParseOwners(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  OwnerMap owners{};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto at = kOwnerLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
    if (at == std::string_view::npos) return std::nullopt;
    owners[i] = static_cast<std::uint8_t>(at);
  }
  return owners;
}

std::string OwnersText(const OwnerMap& owners) {
  std::string text;
  for (const std::uint8_t owner : owners) text += owner < kOwnerLetters.size() ? kOwnerLetters[owner] : '?';
  return text;
}

CLI::Option* AddLevelsArgument(CLI::App& app, std::vector<std::string>& levels) {
  return app.add_option("LEVEL", levels, "the level files, one or more")->required()->type_name("");
}

CLI::Option* AddModeOption(CLI::App& app, std::string& modeText, const std::string& help) {
  const CLI::Validator isMode(
      [](std::string& text) {
        // An empty string tells CLI11 that the value is accepted; any other is the error shown.
        return ParseMode(text) ? std::string()
                               : "'" + text +
                                     "' is not a mode: use 0..5 or vertical, horizontal, both, backslash, "
                                     "slash, diagonals";
      },
      "", "mode");
  return app.add_option("--mode", modeText, help)->check(isMode)->type_name("MODE");
}

CLI::Option* AddOwnersOption(CLI::App& app, std::string& ownersText) {
  const CLI::Validator isOwnerMap(
      [](std::string& text) {
        return ParseOwners(text) ? std::string() : "'" + text + "' is not an owner map: use four letters of B, R, Y, G";
      },
      "", "owners");
  return app
      .add_option("--owners", ownersText,
                  "owners of the copies of blue, red, yellow and green objects, as four letters of B, R, Y, G")
      ->check(isOwnerMap)
      ->type_name("OWNERS")
      ->capture_default_str();
}

void AddEditTarget(CLI::App& app, EditTarget& target, const std::vector<std::string>& levels) {
  CLI::Option_group* group = app.add_option_group("target", "where the result goes (one of them)");
  group
      ->add_option("-o,--output", target.output, "write the result to OUT; LEVEL stays as it is (one level only)")
      ->type_name("OUT");
  group->add_flag("--in-place", target.inPlace, "write the result over each LEVEL");
  // Exactly one of the two must be given, so a run neither lacks a target nor has both.
  group->require_option(1);
  // The callback keeps references and runs after parsing, so target and levels must outlive this
  // function.
  app.callback([&target, &levels] {
    if (!target.inPlace && levels.size() > 1)
      throw CLI::ValidationError("-o takes one level; edit several levels with --in-place");
  });
}

}  // namespace tellurin::cli
