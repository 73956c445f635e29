// info: a short report on what a level holds.

#include <array>
#include <iostream>
#include <map>
#include <memory>

#include "cli/Commands.h"

namespace tellurin::cli {

namespace {

struct LevelSummary {
  int objects = 0;
  std::array<int, 5> byOwner{};  // blue, red, yellow, green, any other owner
  std::map<int, int> byType;     // Type byte -> objects
  int lowest = 0;
  int highest = 0;
  int deadLinks = 0;  // link entries that name no object in use
};

LevelSummary Summarize(const LevelImage& level) {
  LevelSummary summary;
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
    ++summary.byOwner[std::min<std::size_t>(record.Owner(), 4)];
    ++summary.byType[record.Type()];
    if (!record.isLinked()) continue;
    for (int entry = 0; entry < field::LinkCount; ++entry) {
      const int value = record.Links(entry);
      if (value == 0) continue;
      if (value > kSlotCount || level.slot(value - 1).isEmpty()) ++summary.deadLinks;
    }
  }
  return summary;
}

void Print(const std::string& path, const LevelSummary& summary) {
  std::cout << "level: " << path << '\n';
  std::cout << "objects in use: " << summary.objects << '\n';
  std::cout << "by owner: blue " << summary.byOwner[0] << ", red " << summary.byOwner[1] << ", yellow "
            << summary.byOwner[2] << ", green " << summary.byOwner[3] << ", other " << summary.byOwner[4] << '\n';
  std::cout << "by type:";
  if (summary.byType.empty()) std::cout << " none";
  const char* separator = " ";
  for (const auto& [type, count] : summary.byType) {
    std::cout << separator << "type " << type << ": " << count;
    separator = ", ";
  }
  std::cout << '\n';
  std::cout << "heights: lowest " << summary.lowest << ", highest " << summary.highest << '\n';
  std::cout << "links naming no object in use: " << summary.deadLinks << '\n';
}

}  // namespace

Subcommand AddInfoCommand(CLI::App& program) {
  auto level = std::make_shared<std::string>();
  CLI::App* app = program.add_subcommand(
      "info", "Report the objects of LEVEL by owner and by type, its lowest and highest land, and its dead links.");
  app->add_option("LEVEL", *level, "the level file")->required();
  return {app, [level] {
            const std::optional<LevelImage> image = LoadLevel(*level);
            if (!image) return kExitFailure;
            Print(*level, Summarize(*image));
            return kExitOk;
          }};
}

}  // namespace tellurin::cli
