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
#include <thread>

#include "cli/AcceptedSource.h"
#include "cli/Batch.h"
#include "cli/CheckReport.h"
#include "cli/Commands.h"
#include "cli/ReportFiles.h"
#include "cli/ReportPage.h"
#include "level/Utf8Path.h"
#include "preview/RasterFile.h"
#include "preview/Views.h"
#include "symmetry/Balance.h"
#include "symmetry/Detect.h"
#include "symmetry/LevelVerdict.h"
#include "symmetry/OwnerShares.h"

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
  AcceptedArgs accepted;
  unsigned jobs = DefaultJobs();

  static unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }
};

// A level's page. It is written once the level after it that has a page is
// known, so that each links to its neighbours; only one is held at a time:
// the findings of a level can be long, and a pack can hold thousands.
struct LevelPage {
  ReportedLevel level;
  std::string findings;
  BalanceTable balance;
};

// What a thread makes of one level: its card and page, its pictures written,
// and what the run says of it.
struct PreparedLevel {
  LevelPage page;
  std::string unreadable;             // what to say when it could not be read, else nothing
  std::vector<std::string> failures;  // pictures that could not be written
  AcceptedSaid accepted;              // of the findings the level keeps on purpose
  LevelOutcome outcome;
};

int NeutralObjects(const LevelImage& level) {
  int count = 0;
  for (int index = 0; index < kSlotCount; ++index) {
    const ConstObjectRecord record = level.slot(index);
    if (!record.isEmpty() && !OwnedByPlayer(record)) ++count;
  }
  return count;
}

// Measures one level and writes its pictures: everything that takes time, on
// a thread of its own.
std::unique_ptr<PreparedLevel> PrepareLevel(const ReportFolder& folder, AcceptedSource& source, const std::string& path,
                                            std::size_t place, std::size_t count) {
  auto prepared = std::make_unique<PreparedLevel>();
  ReportedLevel& entry = prepared->page.level;
  entry.name = ShownName(path);
  auto level = std::make_unique<LevelImage>();
  if (const FileResult read = ReadLevelQuietly(path, *level, prepared->unreadable); !read.ok) {
    entry.error = read.reason;
    return prepared;
  }
  const std::string stem = ReportFileStem(place, count, path);
  entry.page = stem + ".html";
  entry.thumbnail = stem + "-small.png";
  entry.north = stem + "-north.png";
  entry.south = stem + "-south.png";

  SymmetryReport check;
  AcceptedCheck accepted;
  Detection detection;
  if (!DetectAccepting(source, path, *level, detection, check, accepted, &prepared->accepted)) {
    entry.error = prepared->accepted.error;
    return prepared;
  }
  entry.symmetrical = check.symmetrical();
  entry.symmetry = DetectionVerdict(detection) +
                   (accepted.matched.empty() ? "" : " (" + std::to_string(accepted.matched.size()) + " accepted)");
  std::ostringstream findings;
  const OwnerShares shares = ShareOutSectors(*level, detection.family, detection.mode, detection.owners);
  PrintCheckReport(
      findings, path,
      {.family = detection.family, .mode = detection.mode, .owners = detection.owners, .all = true, .cellRuns = true},
      check, shares, &accepted);
  prepared->page.findings = findings.str();

  const BalanceReport balance = MeasureBalance(*level);
  BalanceTable& table = prepared->page.balance;
  table = MakeBalanceTable(balance);
  entry.balanced = balance.balanced();
  entry.verdict =
      JoinVerdicts({entry.symmetrical ? "symmetrical" : "not symmetrical", FairnessVerdict(shares, table.verdict)});
  entry.differingRows = DifferingRowsBrief(table, kRowsNamedOnACard);
  entry.objects = balance.ownedTotal;
  entry.neutralObjects = NeutralObjects(*level);

  // The views as the window shows them in the mode found, with the findings marked.
  const AsymmetryMarks marks = MarksOf(*level, check, ListFindings(check, *level));
  Raster north;
  Raster south;
  RefreshViews(*level, detection.mode, ViewOptions(), north, south, &marks);
  const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (const std::optional<std::string> failure = folder.write(name, bytes)) prepared->failures.push_back(*failure);
  };
  write(entry.north, EncodeRasterImage(north, ImageFormat::Png));
  write(entry.south, EncodeRasterImage(south, ImageFormat::Png));
  write(entry.thumbnail, EncodeHalfSizePng(north));

  // In the results for CI: the verdicts in one sentence, and every differing row besides.
  LevelOutcome& outcome = prepared->outcome;
  const auto add = [&](const std::string& brief, const std::string& full) {
    outcome.status = kExitAsymmetric;
    outcome.failure += (outcome.failure.empty() ? "" : "; ") + brief;
    outcome.detail += (outcome.detail.empty() ? "" : "; ") + full;
  };
  if (!entry.symmetrical) add(entry.symmetry, entry.symmetry);
  if (!entry.balanced) add(table.verdict, table.verdict + " (" + DifferingRowsText(table) + ")");
  return prepared;
}

// Levels are measured on every processor at once, and their pages, the index
// and the results written in the levels' order, so the report is the same
// byte for byte however many threads made it.
class Reporter {
 public:
  Reporter(const ReportArgs& args, const ReportFolder& folder)
      : args_(args), folder_(folder), accepted_(args.accepted), prepared_(args.levels.size()) {}

  int run() {
    JunitReport junit("tellurin-symmetry-cli report");
    const std::size_t count = args_.levels.size();
    // Twice as many levels prepared ahead as threads keeps every thread busy,
    // and the memory to a few levels whatever the size of the pack.
    const std::size_t ahead = 2 * static_cast<std::size_t>(args_.jobs);
    int status = ForEachLevelPrepared(
        args_.levels, args_.jobs, ahead,
        [&](std::size_t i) { prepared_[i] = PrepareLevel(folder_, accepted_, args_.levels[i], i + 1, count); },
        [&](std::size_t i) {
          const std::unique_ptr<PreparedLevel> prepared = std::move(prepared_[i]);
          return commit(args_.levels[i], *prepared, junit);
        });
    junit.skipRest(args_.levels, listed_.size());
    writeHeldPage("");
    if (!writeIndex()) status = WorseStatus(status, kExitFailure);
    return FinishJunit(args_.junit, junit, status);
  }

 private:
  int commit(const std::string& path, PreparedLevel& prepared, JunitReport& junit) {
    ReportedLevel& entry = prepared.page.level;
    listed_.push_back(entry);
    for (const std::string& warning : prepared.accepted.warnings) Warn(warning);
    if (!prepared.unreadable.empty() || !prepared.accepted.error.empty()) {
      junit.errored(path, entry.error);
      return Fail(prepared.unreadable.empty() ? prepared.accepted.error : prepared.unreadable);
    }
    int status = prepared.outcome.status;
    for (const std::string& failure : prepared.failures) status = WorseStatus(status, Fail(failure));
    if (prepared.outcome.status == kExitOk) {
      junit.passed(path);
    } else {
      junit.failed(path, prepared.outcome.failure, prepared.outcome.detail);
    }
    writeHeldPage(entry.page);
    held_ = std::move(prepared.page);
    return status;
  }

  // The page held back, now that the next page's name (or that there is none) is known.
  void writeHeldPage(const std::string& next) {
    if (!held_) return;
    const LevelPageLinks links{.previous = previous_, .next = next};
    ok_ = folder_.writePage(held_->level.page, LevelPageHtml(held_->level, held_->findings, held_->balance, links)) &&
          ok_;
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
  AcceptedSource accepted_;
  std::vector<std::unique_ptr<PreparedLevel>> prepared_;  // a level's, from its preparing to its commit
  std::vector<ReportedLevel> listed_;                     // what the index shows of every level
  std::optional<LevelPage> held_;
  std::string previous_;  // the page before the held one
  bool ok_ = true;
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
  AddAcceptedOptions(*app, args->accepted);
  app->add_option("--jobs", args->jobs,
                  "levels measured at once, each on a thread of its own (default: one for each processor); the "
                  "report is the same whatever the number")
      ->check(CLI::Range(1u, 256u))
      ->type_name("N");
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
