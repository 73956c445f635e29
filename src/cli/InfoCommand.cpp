// info: a short report on what a level holds.

#include <array>
#include <iostream>
#include <map>
#include <memory>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/JsonOutput.h"
#include "symmetry/FindingTexts.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin::cli {

namespace {

// Filled once by Summarize and read by both ToJson and Print, so the text and the JSON report give
// the same numbers.
struct LevelSummary {
  int objects = 0;
  std::array<int, 5> byOwner{};  // blue, red, yellow, green, any other owner
  // An ordered map, so both reports list the types in ascending order.
  std::map<int, int> byType;     // Type byte -> objects
  int lowest = 0;
  int highest = 0;
  int deadLinks = 0;  // link entries that name no object in use
  std::vector<StackedDouble> doubles;
};

// Gathers everything in two passes, one over the cells and one over the object slots, then asks
// FindStackedDoubles for the doubles.
LevelSummary Summarize(const LevelImage& level) {
  LevelSummary summary;
  // Starts from a real cell and not from 0: on a map whose heights run from 300 to 900, a start at
  // 0 would report 0 as the lowest.
  summary.lowest = summary.highest = level.height(0, 0);
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      const int h = level.height(r, c);
      summary.lowest = std::min(summary.lowest, h);
      summary.highest = std::max(summary.highest, h);
    }
  }

  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = level.slot(s);
    if (record.isEmpty()) continue;
    ++summary.objects;
    // Owners 0 to 3 have a counter each and any higher number shares the last: owner 2 goes to
    // index 2, owner 7 to index 4.
    ++summary.byOwner[std::min<std::size_t>(record.Owner(), 4)];
    ++summary.byType[record.Type()];
    if (!record.isLinked()) continue;
    for (int entry = 0; entry < field::LinkCount; ++entry) {
      const int value = record.Links(entry);
      // Links count slots from 1, and 0 marks an unused entry: a value of 5 names level.slot(4).
      if (value == 0) continue;
      // The range test must come first, as it keeps a value beyond the last slot from being looked
      // up. Entries are counted, not objects, so one object with two such links adds 2.
      if (value > kSlotCount || level.slot(value - 1).isEmpty()) ++summary.deadLinks;
    }
  }
  summary.doubles = FindStackedDoubles(level);
  return summary;
}

Json ToJson(const std::string& path, const LevelSummary& summary) {
  // Made an array explicitly because a default Json is null: a level without objects then gives []
  // here, and likewise for the doubles.
  Json types = Json::array();
  for (const auto& [type, count] : summary.byType) types.push_back({{"type", type}, {"count", count}});
  Json doubles = Json::array();
  // Slots are shown counted from 1, the same numbering that the link entries use.
  for (const StackedDouble& d : summary.doubles)
    doubles.push_back({{"slot", d.slot + 1}, {"on_slot", d.earlier + 1}, {"x", d.position.x}, {"y", d.position.y}});
  Json byOwner = Json::object();
  // player.owner is the index into byOwner, so each colour's owner number has to stay below 4, the
  // place of all other owners.
  for (const PlayerColour& player : kPlayerColours) byOwner[player.name] = summary.byOwner[player.owner];
  byOwner["other"] = summary.byOwner[4];
  return {
      {"path", path},
      {"objects", summary.objects},
      {"by_owner", std::move(byOwner)},
      {"by_type", std::move(types)},
      {"lowest_height", summary.lowest},
      {"highest_height", summary.highest},
      {"dead_links", summary.deadLinks},
      {"stacked_doubles", std::move(doubles)},
  };
}

void Print(const std::string& path, const LevelSummary& summary) {
  std::cout << "level: " << ShownName(path) << '\n';
  std::cout << "objects in use: " << summary.objects << '\n';
  std::cout << "by owner:";
  for (const PlayerColour& player : kPlayerColours)
    std::cout << ' ' << player.name << ' ' << summary.byOwner[player.owner] << ',';
  std::cout << " other " << summary.byOwner[4] << '\n';
  std::cout << "by type:";
  if (summary.byType.empty()) std::cout << " none";
  // The first type follows a space and the later ones a comma: "by type: type 1: 4, type 7: 2".
  const char* separator = " ";
  for (const auto& [type, count] : summary.byType) {
    std::cout << separator << "type " << type << ": " << count;
    separator = ", ";
  }
  std::cout << '\n';
  std::cout << "heights: lowest " << summary.lowest << ", highest " << summary.highest << '\n';
  std::cout << "links naming no object in use: " << summary.deadLinks << '\n';
  std::cout << "objects doubled on one spot: " << summary.doubles.size() << '\n';
  for (const StackedDouble& d : summary.doubles) std::cout << "  " << StackedDoubleSentence(d) << '\n';
}

struct InfoArgs {
  std::vector<std::string> levels;
  bool json = false;
};

// A null `json` asks for text, any other pointer for an element to fill in. The command passes no
// judgement on a level, so each one yields a default LevelOutcome.
int Info(const InfoArgs& args) {
  return ReportLevels(args.levels, {.json = args.json},
                      [](const std::string& path, const LevelImage& level, Json* json) {
                        if (json != nullptr) {
                          *json = ToJson(path, Summarize(level));
                        } else {
                          Print(path, Summarize(level));
                        }
                        return LevelOutcome{};
                      });
}

}  // namespace

// The lambda shares ownership of args, which the parser's options write into after this function
// has returned.
Subcommand AddInfoCommand(CLI::App& program) {
  auto args = std::make_shared<InfoArgs>();
  CLI::App* app = program.add_subcommand(
      "info", "Report the objects of LEVEL by owner and by type, its lowest and highest land, and its dead links.");
  AddLevelsArgument(*app, args->levels);
  app->add_flag("--json", args->json, "print one JSON array with an object per level instead of text");
  app->footer(
      "Several levels are reported one after the other:\n"
      "  tellurin-symmetry-cli info LEVL0001.DAT\n"
      "  tellurin-symmetry-cli info LEVL*.DAT --json > pack.json");
  return {app, [args] { return Info(*args); }};
}

}  // namespace tellurin::cli
