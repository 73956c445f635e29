// balance: whether each level is fair to its players: what each owns, and the
// neutral objects and land nearer to each.

#include <cmath>
#include <iostream>
#include <memory>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/JsonOutput.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"

namespace tellurin::cli {

namespace {

struct BalanceArgs {
  std::vector<std::string> levels;
  bool json = false;
};

struct BandRange {
  const char* key;
  int lowest;
  int highest;
};
constexpr BandRange kBandRanges[kHeightBandCount] = {
    {"water", 0, 0}, {"shore", 1, kLandHeight - 1}, {"land", kLandHeight, kPeakHeight - 1}, {"peaks", kPeakHeight, 65535}};

Json PerPlayerJson(const PerPlayer& values) {
  Json object = Json::object();
  for (int p = 0; p < kPlayerCount; ++p) object[PlayerName(p)] = values[static_cast<std::size_t>(p)];
  return object;
}

Json SharesJson(const Claims& claims) {
  Json object = Json::object();
  for (int p = 0; p < kPlayerCount; ++p) {
    const double percent =
        claims.total == 0 ? 0.0 : 100.0 * claims.twelfths[static_cast<std::size_t>(p)] / (12.0 * claims.total);
    object[PlayerName(p)] = std::round(percent * 10) / 10;
  }
  return object;
}

Json ClaimsJson(Json row, const Claims& claims) {
  row["nearest"] = PerPlayerJson(claims.nearest);
  row["shared"] = PerPlayerJson(claims.shared);
  row["unclaimed"] = claims.unclaimed;
  return row;
}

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
    const BandRange& range = kBandRanges[static_cast<int>(row.band)];
    Json entry = ClaimsJson({{"band", range.key}, {"lowest", range.lowest}, {"highest", range.highest}}, row.claims);
    entry["differs"] = row.differs;
    land.push_back(std::move(entry));
  }
  const auto totalJson = [](const Claims& claims) {
    Json entry = ClaimsJson({{"count", claims.total}}, claims);
    entry["share_percent"] = SharesJson(claims);
    return entry;
  };
  return {
      {"path", path},
      {"balanced", report.balanced()},
      {"differing_rows", report.differingRows()},
      {"players", players},
      {"owned", owned},
      {"neutral", neutral},
      {"land", land},
      {"totals",
       {{"owned", PerPlayerJson(report.ownedTotal)},
        {"neutral", totalJson(report.neutralTotal)},
        {"land", totalJson(report.landTotal)}}},
  };
}

int StatusOf(const BalanceReport& report) { return report.balanced() ? kExitOk : kExitAsymmetric; }

int Balance(const BalanceArgs& args) {
  return ReportLevels(args.levels, args.json, [](const std::string& path, const LevelImage& level, Json* json) {
    const BalanceReport report = MeasureBalance(level);
    if (json != nullptr) {
      *json = BalanceJson(path, report);
    } else {
      std::cout << "balance of " << ShownName(path) << '\n' << BalanceTableText(MakeBalanceTable(report));
    }
    return StatusOf(report);
  });
}

}  // namespace

Subcommand AddBalanceCommand(CLI::App& program) {
  auto args = std::make_shared<BalanceArgs>();
  CLI::App* app = program.add_subcommand(
      "balance",
      "Report whether LEVEL is fair to its players: the objects each player colour owns, by type and subtype; the "
      "neutral objects and the land cells (by height band) nearer to each player's objects than to any other's, "
      "measured on the map as it wraps around at its edges, with ties shown as shared; and each player's share. "
      "Rows where the players that own objects differ are marked. Linked records count as neutral. Exit status 3 "
      "when a row differs.");
  AddLevelsArgument(*app, args->levels);
  app->add_flag("--json", args->json, "print one JSON array with an object per level instead of tables");
  app->footer(
      "Several levels are measured one after the other; the exit status is 1 when any level could not be read,\n"
      "else 3 when any level is not balanced, else 0:\n"
      "  tellurin-symmetry-cli balance LEVL0002.DAT\n"
      "  tellurin-symmetry-cli balance LEVL*.DAT --json > balance.json");
  return {app, [args] { return Balance(*args); }};
}

}  // namespace tellurin::cli
