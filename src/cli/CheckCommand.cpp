// check: reports what keeps a level from being symmetrical in a mode.

#include <iostream>
#include <memory>

#include "cli/Commands.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/Transforms.h"

namespace tellurin::cli {

namespace {

struct CheckArgs {
  std::string level;
  std::string mode;
  std::string owners = "RYGB";
};

const char* TransformName(Transform t) {
  switch (t) {
    case Transform::VerticalMirror:
      return "vertical mirror";
    case Transform::HorizontalMirror:
      return "horizontal mirror";
    case Transform::HalfTurn:
      return "half turn";
    case Transform::BackslashMirror:
      return "backslash mirror";
    case Transform::SlashMirror:
      return "slash mirror";
    case Transform::QuarterTurn:
      return "quarter turn";
    case Transform::ThreeQuarterTurn:
      return "three-quarter turn";
  }
  return "transform";
}

// Slots are shown numbered from 1, the way link entries name them.
std::string SlotText(int slot) { return "slot " + std::to_string(slot + 1); }

std::string PositionText(Position p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

void PrintLand(const SymmetryReport& report) {
  if (report.differingCells == 0) {
    std::cout << "land: symmetrical\n";
    return;
  }
  std::cout << "land: " << report.differingCells << (report.differingCells == 1 ? " cell differs" : " cells differ")
            << " from the mirrored land, first at";
  const char* separator = " ";
  constexpr std::size_t kListed = 5;
  for (std::size_t i = 0; i < report.differingCellList.size() && i < kListed; ++i) {
    const MapCell& cell = report.differingCellList[i];
    std::cout << separator << "row " << cell.row << " column " << cell.column;
    separator = "; ";
  }
  std::cout << '\n';
}

void PrintObjects(const SymmetryReport& report) {
  if (report.missingCopies.empty() && report.strayObjects.empty()) {
    std::cout << "objects: symmetrical\n";
    return;
  }
  if (!report.missingCopies.empty()) {
    std::cout << "objects: " << report.missingCopies.size() << " missing "
              << (report.missingCopies.size() == 1 ? "copy" : "copies") << '\n';
    for (const MissingCopy& m : report.missingCopies)
      std::cout << "  " << SlotText(m.slot) << " at " << PositionText(m.position) << ", " << OwnerName(m.owner)
                << ": no copy " << m.copy << " (" << TransformName(m.transform) << ") at "
                << PositionText(m.expectedPosition) << ", " << OwnerName(m.expectedOwner) << '\n';
  }
  if (!report.strayObjects.empty()) {
    std::cout << "objects: " << report.strayObjects.size() << " outside the source sector that copy nothing in it\n";
    for (const StrayObject& s : report.strayObjects)
      std::cout << "  " << SlotText(s.slot) << " at " << PositionText(s.position) << ", " << OwnerName(s.owner) << '\n';
  }
}

void PrintLinks(const SymmetryReport& report) {
  if (report.unpairedLinks.empty()) {
    std::cout << "links: paired\n";
    return;
  }
  std::cout << "links: " << report.unpairedLinks.size() << " not paired\n";
  for (const UnpairedLink& l : report.unpairedLinks)
    std::cout << "  " << SlotText(l.slot) << " link " << l.entry + 1 << " to " << SlotText(l.target) << ": copy "
              << l.copy << " does not link to copy " << l.copy << " of " << SlotText(l.target) << '\n';
}

int Check(const CheckArgs& args) {
  const std::optional<LevelImage> level = LoadLevel(args.level);
  if (!level) return kExitFailure;

  const int mode = *ParseMode(args.mode);
  const OwnerMap owners = *ParseOwners(args.owners);
  const SymmetryReport report = CheckSymmetry(*level, mode, owners);

  std::cout << "checked " << args.level << " for " << ModeName(mode) << ", owners " << OwnersText(owners) << '\n';
  PrintLand(report);
  PrintObjects(report);
  PrintLinks(report);
  std::cout << (report.symmetrical() ? "symmetrical\n" : "not symmetrical\n");
  return report.symmetrical() ? kExitOk : kExitAsymmetric;
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& program) {
  auto args = std::make_shared<CheckArgs>();
  CLI::App* app = program.add_subcommand(
      "check",
      "Report what Mirror would still change in LEVEL: land cells, objects without their mirrored copy, stray "
      "objects and links that do not pair up. Slots are numbered from 1, as links name them. Exit status 3 when "
      "the level is not symmetrical.");
  app->add_option("LEVEL", args->level, "the level file")->required();
  AddModeOption(*app, args->mode,
                "symmetry mode: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, 5 diagonals (both)")
      ->required();
  AddOwnersOption(*app, args->owners);
  return {app, [args] { return Check(*args); }};
}

}  // namespace tellurin::cli
