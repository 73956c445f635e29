// report: a page of every level with its pictures, symmetry and balance,
// written into a folder to open in a browser.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "cli/Batch.h"
#include "cli/CheckReport.h"
#include "cli/Commands.h"
#include "cli/ReportFiles.h"
#include "cli/ReportPage.h"
#include "level/Utf8Path.h"
#include "preview/Views.h"
#include "symmetry/Balance.h"
#include "symmetry/Detect.h"

namespace tellurin::cli {

namespace {

namespace fs = std::filesystem;

// A card names this many of the rows that differ, and how many more: the
// level's page has them all, and the index holds a line per level however
// long the pack.
constexpr std::size_t kRowsNamedOnACard = 3;

struct ReportArgs {
  std::vector<std::string> levels;
  std::string output;
  std::string junit;
};

// A level's page, written once the level after it that has a page is known,
// so that each links to its neighbours. Only one is held at a time: the
// findings of a level can be long, and a pack can hold thousands of levels.
struct LevelPage {
  ReportedLevel level;
  std::string findings;
  BalanceTable balance;
};

int NeutralObjects(const LevelImage& level) {
  int count = 0;
  for (int index = 0; index < kSlotCount; ++index) {
    const ConstObjectRecord record = level.slot(index);
    if (!record.isEmpty() && !OwnedByPlayer(record)) ++count;
  }
  return count;
}

class Reporter {
 public:
  Reporter(const ReportArgs& args, const ReportFolder& folder) : args_(args), folder_(folder), pictures_(folder_) {}

  int run() {
    JunitReport junit("tellurin-symmetry-cli report");
    ReportStyle style{.json = false, .blankLineBetween = false, .junit = &junit};
    style.unreadable = [&](const std::string& path, const std::string& reason) {
      ++place_;
      ReportedLevel unreadable;
      unreadable.name = ShownName(path);
      unreadable.error = reason;
      listed_.push_back(std::move(unreadable));
    };
    int status = ReportLevels(args_.levels, style, [&](const std::string& path, const LevelImage& level, Json*) {
      return report(path, level);
    });
    writeHeldPage("");
    for (const std::string& failure : pictures_.finish()) status = WorseStatus(status, Fail(failure));
    if (!writeIndex()) status = WorseStatus(status, kExitFailure);
    return FinishJunit(args_.junit, junit, status);
  }

 private:
  LevelOutcome report(const std::string& path, const LevelImage& level) {
    const std::string stem = ReportFileStem(++place_, args_.levels.size(), path);
    LevelPage page;
    ReportedLevel& entry = page.level;
    entry.name = ShownName(path);
    entry.page = stem + ".html";
    entry.thumbnail = stem + "-small.png";
    entry.north = stem + "-north.png";
    entry.south = stem + "-south.png";

    const Detection detection = DetectSymmetry(level);
    const SymmetryReport check = CheckSymmetry(level, detection.family, detection.mode, detection.owners);
    entry.symmetrical = detection.symmetrical();
    entry.symmetry = entry.symmetrical ? DetectionText(detection)
                                       : "not symmetrical; closest: " + DetectionText(detection) + ": " +
                                             CountsText(detection);
    std::ostringstream findings;
    PrintCheckReport(findings, path,
                     {.family = detection.family, .mode = detection.mode, .owners = detection.owners, .cellRuns = true},
                     check);
    page.findings = findings.str();

    const BalanceReport balance = MeasureBalance(level);
    page.balance = MakeBalanceTable(balance);
    entry.balanced = balance.balanced();
    entry.balance = page.balance.verdict +
                    (entry.balanced ? std::string() : " (" + DifferingRowsBrief(page.balance, kRowsNamedOnACard) + ")");
    entry.objects = balance.ownedTotal;
    entry.neutralObjects = NeutralObjects(level);

    // The views as the window shows them in the mode found, with the findings marked.
    const AsymmetryMarks marks = MarksOf(level, check, ListFindings(check));
    LevelPictures& pictures = pictures_.next();
    RefreshViews(level, detection.mode, ViewOptions(), pictures.north, pictures.south, &marks);
    pictures.northName = entry.north;
    pictures.southName = entry.south;
    pictures.thumbnailName = entry.thumbnail;
    pictures_.write();

    // In the results for CI: the verdicts in one sentence, and every differing row besides.
    LevelOutcome outcome;
    const auto add = [&](const std::string& brief, const std::string& full) {
      outcome.status = kExitAsymmetric;
      outcome.failure += (outcome.failure.empty() ? "" : "; ") + brief;
      outcome.detail += (outcome.detail.empty() ? "" : "; ") + full;
    };
    if (!entry.symmetrical) add(entry.symmetry, entry.symmetry);
    if (!entry.balanced)
      add(page.balance.verdict, page.balance.verdict + " (" + DifferingRowsText(page.balance) + ")");
    listed_.push_back(entry);
    writeHeldPage(entry.page);
    held_ = std::move(page);
    return outcome;
  }

  // The page held back, now that the next page's name (or that there is none) is known.
  void writeHeldPage(const std::string& next) {
    if (!held_) return;
    const LevelPageLinks links{.previous = previous_, .next = next};
    ok_ = folder_.writePage(held_->level.page, LevelPageHtml(held_->level, held_->findings, held_->balance, links)) && ok_;
    previous_ = held_->level.page;
    held_.reset();
  }

  // The style sheet and the index, once every level is done or the run was stopped.
  bool writeIndex() {
    const std::size_t total = args_.levels.size();
    ok_ = folder_.writePage(kReportStyleSheetName, ReportStyleSheet()) && ok_;
    ok_ = folder_.writePage("index.html", IndexPageHtml(listed_, total)) && ok_;
    if (ok_)
      std::cout << "wrote " << ShownName(folder_.pathOf("index.html")) << ": " << ReportSummary(listed_, total) << '\n';
    return ok_;
  }

  const ReportArgs& args_;
  const ReportFolder& folder_;
  std::vector<ReportedLevel> listed_;  // what the index shows of every level
  std::optional<LevelPage> held_;
  std::string previous_;  // the page before the held one
  bool ok_ = true;
  std::size_t place_ = 0;
  PictureWriter pictures_;
};

int Report(const ReportArgs& args) {
  if (!JunitTargetIsFree(args.junit, args.levels)) return kExitUsage;
  const std::vector<std::string> names = ReportFileNames(args.levels);
  if (!args.junit.empty() && IsOneOfReportFiles(args.junit, args.output, names)) {
    Fail("--junit " + ShownName(args.junit) + " is one of the report's own files; choose another file for the results");
    return kExitUsage;
  }
  // Nothing is written when a level would be replaced, through whatever name or link leads to it.
  const ReportFolder folder(args.output, args.levels);
  if (const std::optional<std::string> level = folder.levelAmong(names)) {
    return Fail("cannot write " + ShownName(*level) + ": it is one of the levels to report; choose another folder");
  }
  std::error_code error;
  fs::create_directory(PathOf(args.output), error);
  if (error) return Fail("cannot make the folder " + ShownName(args.output) + ": " + error.message());
  return Reporter(args, folder).run();
}

}  // namespace

Subcommand AddReportCommand(CLI::App& program) {
  auto args = std::make_shared<ReportArgs>();
  CLI::App* app = program.add_subcommand(
      "report",
      "Write a report page of the levels into FOLDER: index.html with a thumbnail of each level's north view, its "
      "objects per player, the symmetry found (as check --detect finds it) and the balance verdict with the rows "
      "that differ; a click on a level opens its own page with both views, the findings marked, and its balance "
      "table. The page needs no network and no program but a browser. Exit status 3 when a level is not "
      "symmetrical or not balanced.");
  AddLevelsArgument(*app, args->levels);
  app->add_option("-o,--output", args->output,
                  "the folder for index.html and the pictures; made when it does not exist (its parent must)")
      ->required()
      ->check(kNotEmpty)
      ->check(kNotAnOption)
      ->type_name("FOLDER");
  AddJunitOption(*app, args->junit);
  app->callback([args] {
    std::error_code error;
    const fs::path output = PathOf(args->output);
    if (fs::is_symlink(fs::symlink_status(output, error)) && !fs::exists(output, error))
      throw CLI::ValidationError("--output", "'" + args->output + "' is a symbolic link to '" +
                                                 TextOf(fs::read_symlink(output, error)) +
                                                 "', which does not exist; make that folder or choose another");
    if (fs::exists(output, error) && !IsFolder(args->output))
      throw CLI::ValidationError("--output", "'" + args->output + "' is a file, not a folder");
  });
  app->footer(
      "Several levels are reported one after the other; the exit status is 1 when any level could not be read,\n"
      "else 3 when any level is not symmetrical or not balanced, else 0. Files of an earlier report in FOLDER are\n"
      "replaced:\n"
      "  tellurin-symmetry-cli report LEVL*.DAT -o report\n"
      "  tellurin-symmetry-cli report levels/*.DAT -o public --junit results.xml");
  return {app, [args] { return Report(*args); }};
}

}  // namespace tellurin::cli
