// balance: whether each level is fair to its players: what each owns, the
// neutral objects and land nearer to each, and how far each walks.

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/Batch.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/JsonOutput.h"
#include "cli/Watch.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"

namespace tellurin::cli {

namespace {

// CLI11 writes the parsed options straight into these fields, so the object must live from
// AddBalanceCommand until Balance has run.
struct BalanceArgs {
  std::vector<std::string> levels;
  bool json = false;
  // Kept as text so that the help shows the default as a user would type it. The bands are parsed
  // from it in Balance, so this default has to parse too.
  std::string passable = "shore,land";
  std::string junit;
  bool watch = false;
  double tolerancePercent = ReachOptions().tolerancePercent;
};

// "shore,land" as bands; nullopt when a word is not a band.
std::optional<PassableBands> ParsePassable(std::string_view text) {
  // Each band starts as not passable and each word turns one on, so neither the order of the words
  // nor a repeated word changes the result.
  PassableBands bands{};
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma, substr runs to the end of the text and takes the last word. For
    // "Shore,land" the comma is at 5: "shore" is looked up, six characters are dropped, and "land"
    // ends the loop. Blanks are not trimmed, so " land" is looked up with its blank.
    const std::optional<HeightBand> band = BandOfKey(Lowercase(text.substr(0, comma)));
    if (!band) return std::nullopt;
    bands[static_cast<std::size_t>(*band)] = true;
    if (comma == std::string_view::npos) return bands;
    text.remove_prefix(comma + 1);
  }
}

// Both ends belong to the band.
struct BandRange {
  int lowest;
  int highest;
};
// Indexed by the value of HeightBand, so the entries must stay in the order of that enum. Each
// band ends one below the start of the next, which leaves no height without a band.
constexpr BandRange kBandRanges[kHeightBandCount] = {
    {0, 0}, {1, kLandHeight - 1}, {kLandHeight, kPeakHeight - 1}, {kPeakHeight, 65535}};

// Lists each player, also one with a count of 0, so the object has the same keys for every row and
// level.
Json PerPlayerJson(const PerPlayer& values) {
  Json object = Json::object();
  for (int p = 0; p < kPlayerCount; ++p) object[PlayerName(p)] = values[static_cast<std::size_t>(p)];
  return object;
}

Json SharesJson(const Claims& claims) {
  Json object = Json::object();
  for (int p = 0; p < kPlayerCount; ++p) {
    // Claims are held in twelfths because 12 divides evenly by 2, 3 and 4, so a tie can be split
    // without fractions. With a total of 3 and 18 twelfths, the share is 100 * 18 / 36 = 50
    // percent. A total of 0 gives 0 for each player instead of dividing by zero.
    const double percent =
        claims.total == 0 ? 0.0 : 100.0 * claims.twelfths[static_cast<std::size_t>(p)] / (12.0 * claims.total);
    // Rounded to one decimal, each player alone: three equal shares come out as 33.3 and add up to
    // 99.9, so a reader must not expect exactly 100.
    object[PlayerName(p)] = std::round(percent * 10) / 10;
  }
  return object;
}

// Takes the row by value: the caller hands in the keys that name the row, and gets it back with
// the claims added. Neutral kinds, land bands and totals all pass through here and so share these
// three keys.
Json ClaimsJson(Json row, const Claims& claims) {
  row["nearest"] = PerPlayerJson(claims.nearest);
  row["shared"] = PerPlayerJson(claims.shared);
  row["unclaimed"] = claims.unclaimed;
  return row;
}

// A length to one decimal, null for unreachable.
Json ReachJson(const Reach& length) {
  if (!length) return nullptr;
  return std::round(*length * 10) / 10;
}

// The lengths of the players that own objects, by colour.
Json LengthsJson(const ReachRow& row, const BalanceReport& report) {
  // Unlike PerPlayerJson, this leaves out players that own no objects. A null here therefore means
  // that a player with objects has no way there, not that the player is absent.
  Json object = Json::object();
  for (const int p : report.players()) object[PlayerName(p)] = ReachJson(row.lengths[static_cast<std::size_t>(p)]);
  return object;
}

// The passable bands and the tolerance are read back from the report, so the JSON states what the
// measurement used.
Json ReachSectionJson(const BalanceReport& report) {
  const ReachReport& reach = report.reach;
  Json passable = Json::array();
  for (int b = 0; b < kHeightBandCount; ++b)
    if (reach.options.passable[static_cast<std::size_t>(b)]) passable.push_back(BandKey(static_cast<HeightBand>(b)));
  Json pairs = Json::array();
  for (const ReachPair& pair : reach.pairs)
    pairs.push_back(
        {{"players", {PlayerName(pair.first), PlayerName(pair.second)}}, {"distance", ReachJson(pair.length)}});
  Json neutral = Json::array();
  for (const ReachRow& row : reach.neutral)
    neutral.push_back({{"type", row.kind.type},
                       {"subtype", row.kind.subtype},
                       {"distance", LengthsJson(row, report)},
                       {"differs", row.differs}});
  return {
      {"passable", passable},
      {"tolerance_percent", reach.options.tolerancePercent},
      {"pairs", pairs},
      {"nearest_opponent",
       {{"distance", LengthsJson(reach.nearestOpponent, report)}, {"differs", reach.nearestOpponent.differs}}},
      {"neutral", neutral},
  };
}

// The verdict comes from the same MakeBalanceTable that makes the text report, so both forms word
// it alike.
Json BalanceJson(const std::string& path, const BalanceReport& report) {
  Json players = Json::array();
  for (const int p : report.players()) players.push_back(PlayerName(p));
  Json owned = Json::array();
  for (const OwnedRow& row : report.owned)
    owned.push_back({{"type", row.kind.type},
                     {"subtype", row.kind.subtype},
                     {"counts", PerPlayerJson(row.counts)},
                     {"differs", row.differs}});
  Json neutral = Json::array();
  for (const ClaimedRow& row : report.neutral) {
    Json entry = ClaimsJson({{"type", row.kind.type}, {"subtype", row.kind.subtype}}, row.claims);
    entry["differs"] = row.differs;
    neutral.push_back(std::move(entry));
  }
  Json land = Json::array();
  for (const ClaimedRow& row : report.land) {
    // The heights are written beside the band's key so that a reader of the JSON needs no table of
    // its own.
    const BandRange& range = kBandRanges[static_cast<int>(row.band)];
    Json entry =
        ClaimsJson({{"band", BandKey(row.band)}, {"lowest", range.lowest}, {"highest", range.highest}}, row.claims);
    entry["differs"] = row.differs;
    land.push_back(std::move(entry));
  }
  // Only the totals get a count and shares in percent; the single rows carry the bare claims.
  const auto totalJson = [](const Claims& claims) {
    Json entry = ClaimsJson({{"count", claims.total}}, claims);
    entry["share_percent"] = SharesJson(claims);
    return entry;
  };
  // Starting from an array rather than a default Json makes an empty list come out as [] and not
  // as null. Each pair pushed below becomes an array of two names.
  Json unreachable = Json::array();
  for (const ReachPair& pair : report.reach.unreachable())
    unreachable.push_back({PlayerName(pair.first), PlayerName(pair.second)});
  return {
      {"path", path},
      {"balanced", report.balanced()},
      {"verdict", MakeBalanceTable(report).verdict},
      {"differing_rows", report.differingRows()},
      {"unreachable", unreachable},
      {"players", players},
      {"owned", owned},
      {"neutral", neutral},
      {"land", land},
      {"totals",
       {{"owned", PerPlayerJson(report.ownedTotal)},
        {"neutral", totalJson(report.neutralTotal)},
        {"land", totalJson(report.landTotal)}}},
      {"reach", ReachSectionJson(report)},
  };
}

// The verdict and the rows that differ: "not balanced: 2 rows differ (type 5, subtype 2; to nearest opponent)".
LevelOutcome OutcomeOf(const BalanceReport& report) {
  const BalanceTable table = MakeBalanceTable(report);
  // The status keeps its default, kExitOk; the verdict is passed on for the line a watch prints.
  if (report.balanced()) return {.passed = table.verdict};
  return {kExitAsymmetric, table.verdict, table.verdict + " (" + DifferingRowsText(table) + ")"};
}

// Builds one report function and hands it to WatchLevels or ReportLevels, which load the levels
// and call it for each.
int Balance(const BalanceArgs& args) {
  // The dereference relies on the --passable check in AddBalanceCommand, which refuses text that
  // does not parse before this runs.
  const ReachOptions reach{.passable = *ParsePassable(args.passable), .tolerancePercent = args.tolerancePercent};
  const LevelReport balance = [reach](const std::string& path, const LevelImage& level, Json* json) {
    const BalanceReport report = MeasureBalance(level, reach);
    if (json != nullptr) {
      *json = BalanceJson(path, report);
    } else {
      std::cout << "balance of " << ShownName(path) << '\n' << BalanceTableText(MakeBalanceTable(report));
    }
    return OutcomeOf(report);
  };
  if (args.watch) return WatchLevels(args.levels, args.json, "balanced", balance);
  // Asked before any level is measured, so a refused JUnit target ends the run with kExitUsage and
  // no report.
  if (!JunitTargetIsFree(args.junit, args.levels)) return kExitUsage;
  JunitReport junit("tellurin-symmetry-cli balance");
  // ReportLevels is an argument here, so all levels are done, and their test cases added through
  // the pointer, before FinishJunit starts with the resulting status.
  return FinishJunit(args.junit, junit, ReportLevels(args.levels, {.json = args.json, .junit = &junit}, balance));
}

}  // namespace

// Only declares the options; the work is in the returned function, which the caller runs.
Subcommand AddBalanceCommand(CLI::App& program) {
  // Shared with the returned function, whose copy of the pointer keeps the fields alive after this
  // function returns, while CLI11 still refers to them.
  auto args = std::make_shared<BalanceArgs>();
  CLI::App* app = program.add_subcommand(
      "balance",
      "Report whether LEVEL is fair to its players: the objects each player colour owns, by type and subtype; the "
      "neutral objects and the land cells (by height band) nearer to each player's objects than to any other's, "
      "measured on the map as it wraps around at its edges, with ties shown as shared; each player's share; and "
      "the reach: how far each player walks to the others and to the nearest neutral object of each kind, over "
      "the passable cells, to the eight neighbours of a cell, wrapping around at the edges. Rows where the players "
      "that own objects differ are marked (a reach row: when some do not reach it, or its longest and shortest "
      "walks differ by more than the tolerance). Linked records count as neutral. Exit status 3 when a row "
      "differs or when two players that own objects cannot walk to each other (\"blue cannot reach red\").");
  AddLevelsArgument(*app, args->levels);
  app->add_flag("--json", args->json, "print one JSON array with an object per level instead of tables");
  const CLI::Validator isBandList(
      [](std::string& text) {
        // CLI11 takes an empty string as acceptance and anything else as the error to show. The
        // text itself stays as typed and is parsed again in Balance.
        return ParsePassable(text) ? std::string()
                                   : "'" + text +
                                         "' is not a list of bands: use water, shore, land, peaks, "
                                         "separated by commas";
      },
      "", "bands");
  app->add_option("--passable", args->passable,
                  "the height bands a walk may cross, separated by commas: water (0), shore (1-7), land (8-1023), "
                  "peaks (1024 and up)")
      ->check(isBandList)
      ->type_name("BANDS")
      ->capture_default_str();
  // A transform, unlike a check, may rewrite the typed text before it is converted to the number.
  app->add_option("--tolerance", args->tolerancePercent,
                  "how much a reach row's longest walk may exceed its shortest, in percent of the longest")
      ->transform(kPercentage)
      ->type_name("PERCENT")
      ->capture_default_str();
  AddWatchFlag(*app, args->watch, "measure", AddJunitOption(*app, args->junit));
  app->footer(
      "Several levels are measured one after the other; the exit status is 1 when any level could not be read,\n"
      "else 3 when any level is not balanced (a row differs, or two players cannot reach each other), else 0:\n"
      "  tellurin-symmetry-cli balance LEVL0002.DAT\n"
      "  tellurin-symmetry-cli balance LEVL*.DAT --json > balance.json\n"
      "  tellurin-symmetry-cli balance LEVL0002.DAT --passable water,shore,land --tolerance 5");
  return {app, [args] { return Balance(*args); }};
}

}  // namespace tellurin::cli
