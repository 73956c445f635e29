/*
 * Supplies the word helpers, value checks and option registrations that subcommands share. A value
 * is checked while CLI11 parses the command line, but modes, regions and owner maps stay text,
 * which the command reads again with the same parser. The registering functions bind options to
 * the caller's variables by reference, so those variables must outlive the parsing. A rule that
 * spans several arguments, such as one level for -o, waits in a callback until all of them are
 * known.
 */
#include "cli/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "symmetry/OwnerMap.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin::cli {

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be, hence the cast.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

namespace {

// Letters to add, drop, change or swap with the next to turn `a` into `b`.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i letters of `a` and the first j of `b`. Row and
  // column 0 stand for an empty word: i letters to drop, or j to add.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbours swapped cost 1 instead of 2: for "moed" and "mode", d[4][4] becomes d[2][2]
      // + 1 = 1. The tests on i and j come first because they keep the indices from going below
      // zero.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> ClosestWord(const std::string& word, const std::vector<std::string>& words) {
  std::optional<std::string> best;
  // One more than the largest distance accepted. The strict comparison below lets 2 through, and
  // keeps the first of equally near words.
  std::size_t bestDistance = 3;
  // Only the typed word is lowered; a capital letter in a candidate would count as a change.
  const std::string lower = Lowercase(word);
  for (const std::string& candidate : words) {
    const std::size_t distance = EditDistance(lower, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

std::string JoinedWords(const std::vector<std::string>& words) {
  std::string text;
  // The first word is tested before the last, so a single word gets no "and"; no words give an
  // empty text.
  for (std::size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return text;
}

// A CLI11 validator returns the error to show; an empty string means the value is accepted.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("an empty value is not allowed") : std::string(); }, "",
    "not empty");

// A flag taken for a file name (-o --in-place) would write a file of that name.
const CLI::Validator kNotAnOption(
    [](std::string& text) {
      // A lone "-" passes, and so does "./-x", the spelling the message suggests for such a name.
      return text.size() > 1 && text[0] == '-'
                 ? "'" + text + "' looks like an option, not a file name (write ./" + text + " for a file of that name)"
                 : std::string();
    },
    "", "not an option");

// Checks the spelling by hand before converting, since from_chars alone would also read "1e1",
// "inf" and "nan".
std::optional<double> ParsePercentage(std::string_view text) {
  std::size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  const std::size_t digitsFrom = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  bool digits = at > digitsFrom;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fractionFrom = ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    digits = digits || at > fractionFrom;
  }
  // The scan stops at the first character that does not fit, so "7 " and "1e1" end short of the
  // size and are refused.
  if (!digits || at != text.size()) return std::nullopt;
  // from_chars takes no '+'; the text is known to be a plain number now.
  const std::string_view number = text.substr(text.starts_with('+') ? 1 : 0);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // Minus zero equals 0 and would pass the range test with its sign; this returns it without one.
  if (value == 0) return 0.0;  // "-0" too
  if (value < 0 || value > 100) return std::nullopt;
  return value;
}

const CLI::Validator kPercentage(
    [](std::string& text) {
      const std::optional<double> value = ParsePercentage(text);
      if (!value) return "--tolerance takes a percentage from 0 to 100: '" + text + "'";
      // The validator may change the text CLI11 goes on to convert, so "-0" and "0.00" both arrive
      // as "0".
      if (*value == 0) text = "0";
      return std::string();
    },
    "", "percentage");

CLI::Option* AddLevelsArgument(CLI::App& app, std::vector<std::string>& levels) {
  return app.add_option("LEVEL", levels, "the level files, one or more")->required()->type_name("");
}

namespace {

// Accepts the texts `parse` reads; of any other it says "'TEXT' is not A
// THING: HOW TO WRITE ONE".
template <typename Parse>
CLI::Validator ReadableBy(Parse parse, const std::string& name, const std::string& aThing, const std::string& use) {
  // The validator outlives this call, so the lambda holds copies. It only asks whether `parse`
  // gave a result and drops the result itself.
  return CLI::Validator(
      [parse, aThing, use](std::string& text) {
        return parse(text) ? std::string() : "'" + text + "' is not " + aThing + ": " + use;
      },
      "", name);
}

}  // namespace

CLI::Option* AddModeOption(CLI::App& app, std::string& modeText, const std::string& help) {
  const CLI::Validator isMode =
      ReadableBy(ParseMode, "mode", "a mode", "use 0..5 or vertical, horizontal, both, backslash, slash, diagonals");
  return app.add_option("--mode", modeText, help)->check(isMode)->type_name("MODE");
}

CLI::Option* AddRegionOption(CLI::App& app, std::string& regionText, const std::string& help) {
  const CLI::Validator isRegion =
      ReadableBy(ParseRegion, "region", "a region",
                 "use R0,C0,R1,C1, rows and columns 0..127 with R0 <= R1 and C0 <= C1 "
                 "(R1 or C1 past 127 goes on across the map's edge, up to R0 + 127 and C0 + 127)");
  return app.add_option("--region", regionText, help)->check(isRegion)->type_name("R0,C0,R1,C1");
}

// The help shows the value `ownersText` holds at this moment, so the caller sets its default
// before calling.
CLI::Option* AddOwnersOption(CLI::App& app, std::string& ownersText) {
  const CLI::Validator isOwnerMap = ReadableBy(ParseOwners, "owners", "an owner map", "use four letters of B, R, Y, G");
  return app
      .add_option("--owners", ownersText,
                  "owners of the copies of blue, red, yellow and green objects, as four letters of B, R, Y, G")
      ->check(isOwnerMap)
      ->type_name("OWNERS")
      ->capture_default_str();
}

void AddEditTarget(CLI::App& app, EditTarget& target, const std::vector<std::string>& levels) {
  CLI::Option_group* group = app.add_option_group("target", "where the result goes (one of them)");
  group->add_option("-o,--output", target.output, "write the result to OUT; LEVEL stays as it is (one level only)")
      ->check(kNotEmpty)
      ->check(kNotAnOption)
      ->type_name("OUT");
  group->add_flag("--in-place", target.inPlace, "write the result over each LEVEL");
  group->require_option(1);
  // Runs after parsing, when the number of levels is known. An App keeps one such callback: a
  // command that sets its own on the same `app` later replaces this check.
  app.callback([&target, &levels] {
    // Without --in-place the group guarantees -o, and pathFor would then give two levels the same
    // output file.
    if (!target.inPlace && levels.size() > 1)
      throw CLI::ValidationError("-o takes one level; edit several levels with --in-place");
  });
}

}  // namespace tellurin::cli
