// check: reports what keeps each level from being symmetrical in a mode.

#include <memory>

#include "cli/Batch.h"
#include "cli/CheckReport.h"
#include "cli/Commands.h"

namespace tellurin::cli {

namespace {

struct CheckArgs {
  std::vector<std::string> levels;
  std::string mode;
  std::string owners = "RYGB";
  bool turn = false;
  bool all = false;
  bool json = false;
};

int StatusOf(const SymmetryReport& report) { return report.symmetrical() ? kExitOk : kExitAsymmetric; }

int Check(const CheckArgs& args) {
  CheckSettings settings;
  settings.family = args.turn ? SymmetryFamily::Turn : SymmetryFamily::Mirror;
  settings.mode = *ParseMode(args.mode);
  settings.owners = *ParseOwners(args.owners);
  settings.all = args.all;

  return ReportLevels(args.levels, args.json, [&](const std::string& path, const LevelImage& level, Json* json) {
    const SymmetryReport report = CheckSymmetry(level, settings.family, settings.mode, settings.owners);
    if (json != nullptr) {
      *json = CheckReportJson(path, settings, report);
    } else {
      PrintCheckReport(path, settings, report);
    }
    return StatusOf(report);
  });
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& program) {
  auto args = std::make_shared<CheckArgs>();
  CLI::App* app = program.add_subcommand(
      "check",
      "Report what Mirror (or with --turn, Turn) would still change in LEVEL: land cells, objects without their "
      "copy, stray objects and links that do not pair up. A summary line counts each kind; each kind lists its "
      "first 20 findings unless --all is given. Objects are numbered from 1, as links name them. Exit status 3 when "
      "a level is not symmetrical.");
  AddLevelsArgument(*app, args->levels);
  AddModeOption(*app, args->mode,
                "symmetry mode: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, 5 diagonals (both)")
      ->required();
  AddOwnersOption(*app, args->owners);
  app->add_flag("--turn", args->turn, "check against the copies Turn makes rather than Mirror's");
  app->add_flag("--all", args->all, "list every finding of each kind");
  app->add_flag("--json", args->json, "print one JSON array with an object per level instead of text");
  app->footer(
      "Several levels are checked one after the other; the exit status is 1 when any level could not be read,\n"
      "else 3 when any level is not symmetrical, else 0:\n"
      "  tellurin-symmetry-cli check LEVL0002.DAT --mode both\n"
      "  tellurin-symmetry-cli check LEVL*.DAT --mode 3 --turn --json > findings.json");
  return {app, [args] { return Check(*args); }};
}

}  // namespace tellurin::cli
