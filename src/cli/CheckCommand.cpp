// check: reports what keeps each level from being symmetrical in a mode.

#include <iostream>
#include <memory>

#include "cli/AcceptedSource.h"
#include "cli/Batch.h"
#include "cli/CheckReport.h"
#include "cli/Commands.h"
#include "cli/Watch.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Detect.h"
#include "symmetry/LevelVerdict.h"
#include "symmetry/OwnerShares.h"

namespace tellurin::cli {

namespace {

// Mode, owners and region stay as text here and are parsed in Check; an empty region means the
// whole map.
struct CheckArgs {
  std::vector<std::string> levels;
  std::string mode;
  std::string owners = "RYGB";
  bool turn = false;
  bool all = false;
  bool json = false;
  bool detect = false;
  bool watch = false;
  std::string junit;
  std::string region;
  AcceptedArgs accepted;
};

// Expects a report from which the accepted findings have been taken out already: a level whose
// findings were all accepted passes, and SymmetryWord then tells how many there were.
LevelOutcome OutcomeOf(const SymmetryReport& report, const AcceptedCheck& accepted) {
  if (report.symmetrical()) return {.passed = SymmetryWord(report, &accepted)};
  return {.status = kExitAsymmetric, .failure = "not symmetrical: " + SummaryText(report)};
}

// A failure rather than kExitAsymmetric, because without the accepted findings nothing can be said
// about the symmetry. Both Detect and the plain check return it.
const LevelOutcome kAcceptedUnreadable{.status = kExitFailure, .failure = "the accepted findings cannot be read"};

// The symmetry found, and how fair the level is in it: its owners and its balance.
LevelOutcome Detect(AcceptedSource& source, const std::string& path, const LevelImage& level, Json* json) {
  SymmetryReport check;
  AcceptedCheck accepted;
  Detection detection;
  // Has to come first: it fills in the family, mode and owners that the sector shares below are
  // worked out for.
  if (!DetectAccepting(source, path, level, detection, check, accepted)) return kAcceptedUnreadable;
  const OwnerShares shares = ShareOutSectors(level, detection.family, detection.mode, detection.owners);
  // Measured with the default reach options, since `check` has no flags for passable bands or
  // tolerance. A `balance` run with other values may therefore give another verdict.
  const BalanceReport balance = MeasureBalance(level);
  const std::string balanceVerdict = MakeBalanceTable(balance).verdict;
  // Stays empty when nothing was accepted; with two matches it is " (2 accepted)" and follows the
  // symmetry's part of the verdict, ahead of the fairness.
  const std::string kept =
      accepted.matched.empty() ? "" : " (" + std::to_string(accepted.matched.size()) + " accepted)";
  const std::string verdict =
      JoinVerdicts({DetectionVerdict(detection) + kept, FairnessVerdict(shares, balanceVerdict)});
  if (json != nullptr) {
    // Owner shares and accepted findings go inside "detected", as they hold for the symmetry
    // found; the balance does not depend on it and stands beside it.
    Json detected = DetectionJson(detection);
    detected["owner_shares"] = OwnerSharesJson(shares);
    AddAcceptedJson(detected, accepted);
    *json = {{"path", path},
             {"detected", detected},
             {"balance", {{"balanced", balance.balanced()}, {"verdict", balanceVerdict}}}};
  } else {
    std::cout << ShownName(path) << ": " << verdict << '\n';
  }
  // The status is the symmetry's: `balance` is the command that fails an unfair level.
  if (detection.symmetrical()) return {.passed = "symmetrical as " + verdict};
  return {.status = kExitAsymmetric, .failure = verdict};
}

// Runs one of two reports, Detect or the check of a given mode, and each either once over the
// levels or as a watch. The --detect paths must return before the settings are parsed, because
// --mode is empty there.
int Check(const CheckArgs& args) {
  // One source serves all levels of the run. The report functions hold it by reference, so it has
  // to outlive the calls that use them.
  AcceptedSource source(args.accepted);
  const LevelReport detect = [&source](const std::string& path, const LevelImage& level, Json* json) {
    return Detect(source, path, level, json);
  };
  if (args.watch && args.detect) return WatchLevels(args.levels, args.json, "symmetrical", detect);
  if (!JunitTargetIsFree(args.junit, args.levels)) return kExitUsage;
  // The name tells the two kinds of run apart in the JUnit results.
  JunitReport junit(args.detect ? "tellurin-symmetry-cli check --detect" : "tellurin-symmetry-cli check");
  if (args.detect) {
    // One line a level.
    const ReportStyle style{.json = args.json, .blankLineBetween = false, .junit = &junit};
    return FinishJunit(args.junit, junit, ReportLevels(args.levels, style, detect));
  }

  CheckSettings settings;
  settings.family = args.turn ? SymmetryFamily::Turn : SymmetryFamily::Mirror;
  // Dereferenced without a test, so the text must parse. The callback in AddCheckCommand sees to
  // it that --mode was given whenever this point is reached.
  settings.mode = *ParseMode(args.mode);
  settings.owners = *ParseOwners(args.owners);
  settings.all = args.all;
  // Left unset without --region; the report function and both output forms test for that.
  if (!args.region.empty()) settings.region = ParseRegion(args.region);
  const LevelReport check = [&](const std::string& path, const LevelImage& level, Json* json) {
    // Made from the region together with family and mode, because the images of the region count
    // as well as the region itself.
    const AffectedArea area =
        settings.region ? AffectedArea(*settings.region, settings.family, settings.mode) : AffectedArea();
    SymmetryReport report = CheckSymmetry(level, settings.family, settings.mode, settings.owners, area);
    // The order matters: findings outside the area go first, then the accepted ones are matched
    // against what is left, and only then is the outcome decided.
    if (settings.region) LimitToArea(report, level, area);
    AcceptedCheck accepted;
    if (!TakeOutAcceptedFindings(source, path, {settings.family, settings.mode, settings.owners}, report, accepted))
      return kAcceptedUnreadable;
    // Worked out from the whole level, whatever the region or the accepted findings are.
    const OwnerShares shares = ShareOutSectors(level, settings.family, settings.mode, settings.owners);
    if (json != nullptr) {
      *json = CheckReportJson(path, settings, report, shares, &accepted);
    } else {
      PrintCheckReport(std::cout, path, settings, report, shares, &accepted);
    }
    return OutcomeOf(report, accepted);
  };
  if (args.watch) return WatchLevels(args.levels, args.json, "symmetrical", check);
  return FinishJunit(args.junit, junit, ReportLevels(args.levels, {.json = args.json, .junit = &junit}, check));
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& program) {
  // The returned function and the callback below share this object with the options, which keeps
  // it alive after this function returns.
  auto args = std::make_shared<CheckArgs>();
  CLI::App* app = program.add_subcommand(
      "check",
      "Report what Mirror (or with --turn, Turn) would still change in LEVEL: land cells, objects without their "
      "copy, stray objects and links that do not pair up. A summary line counts each kind; each kind lists its "
      "first 20 findings unless --all is given. Objects are numbered from 1, as links name them. Exit status 3 when "
      "a level is not symmetrical.");
  AddLevelsArgument(*app, args->levels);
  // The option is kept because --detect excludes it and the callback asks whether it was given.
  CLI::Option* mode =
      AddModeOption(*app, args->mode,
                    "symmetry mode: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, 5 diagonals (both); "
                    "required unless --detect");
  CLI::Option* owners = AddOwnersOption(*app, args->owners);
  CLI::Option* turn = app->add_flag("--turn", args->turn, "check against the copies Turn makes rather than Mirror's");
  CLI::Option* all = app->add_flag("--all", args->all, "list every finding of each kind");
  CLI::Option* region = AddRegionOption(
      *app, args->region,
      "only the findings that Mirror (Turn) in this region would mend: rows R0..R1, columns C0..C1 and their images");
  app->add_flag("--json", args->json, "print one JSON array with an object per level instead of text");
  // The excluded options say what to check against or how to list findings, which --detect decides
  // by itself. CLI11 applies an exclusion both ways, so giving both is an error in either order.
  app->add_flag(
         "--detect", args->detect,
         "find the family, mode and owners in which each level is symmetrical, without being told: one "
         "line per level; four-way modes are preferred to two-way ones, then mirror to turn, then the "
         "lower mode number. A level symmetrical in none gets the closest (fewest findings) with its counts. The "
         "line goes on to say how fair the level is in it: a note when the owners share the sectors unfairly "
         "(\"owners: red gets 2 sectors, green none\") and the balance verdict, as `balance` gives it; only "
         "the symmetry sets the exit status")
      ->excludes(mode)
      ->excludes(owners)
      ->excludes(turn)
      ->excludes(all)
      ->excludes(region);
  AddAcceptedOptions(*app, args->accepted);
  AddWatchFlag(*app, args->watch, "check", AddJunitOption(*app, args->junit));
  // The mode is required only without --detect, which a plain required option cannot express.
  // CLI11 calls this once the subcommand is parsed: `check LEVL0002.DAT` alone is refused here as
  // a usage error, before Check could parse an empty mode.
  app->callback([args, mode] {
    if (!args->detect && mode->count() == 0) throw CLI::RequiredError("--mode (or --detect)");
  });
  app->footer(
      "Several levels are checked one after the other; the exit status is 1 when any level could not be read,\n"
      "else 3 when any level is not symmetrical, else 0:\n"
      "  tellurin-symmetry-cli check LEVL0002.DAT --mode both\n"
      "  tellurin-symmetry-cli check LEVL*.DAT --mode 3 --turn --json > findings.json\n"
      "  tellurin-symmetry-cli check LEVL*.DAT --detect --junit results.xml");
  return {app, [args] { return Check(*args); }};
}

}  // namespace tellurin::cli
