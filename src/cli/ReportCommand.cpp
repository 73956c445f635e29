// report: a page of every level with its pictures, symmetry and balance,
// written into a folder to open in a browser.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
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

struct ReportArgs {
  std::vector<std::string> levels;
  std::string output;
  std::string junit;
};

// "0007-LEVL0007": the level's place in the list, so that names never clash,
// then its file name without the extension in letters, digits, '-' and '_'.
std::string FileStem(std::size_t place, std::size_t count, const std::string& path) {
  std::string number = std::to_string(place);
  const std::size_t width = std::max<std::size_t>(4, std::to_string(count).size());
  number.insert(0, width - std::min(width, number.size()), '0');
  std::string name = TextOf(PathOf(path).stem()).substr(0, 40);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return number + (name.empty() ? "" : "-" + name);
}

// A level's page, kept until all are known so that each links to the levels next to it.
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
  explicit Reporter(const ReportArgs& args) : args_(args), folder_(args.output, args.levels), pictures_(folder_) {}

  int run() {
    JunitReport junit("tellurin-symmetry-cli report");
    ReportStyle style{.json = false, .blankLineBetween = false, .junit = &junit};
    style.unreadable = [&](const std::string& path, const std::string& reason) {
      ++place_;
      LevelPage page;
      page.level.name = ShownName(path);
      page.level.error = reason;
      pages_.push_back(std::move(page));
    };
    int status = ReportLevels(args_.levels, style, [&](const std::string& path, const LevelImage& level, Json*) {
      return report(path, level);
    });
    for (const std::string& failure : pictures_.finish()) status = WorseStatus(status, Fail(failure));
    if (!writePages()) status = WorseStatus(status, kExitFailure);
    return FinishJunit(args_.junit, junit, status);
  }

 private:
  LevelOutcome report(const std::string& path, const LevelImage& level) {
    const std::string stem = FileStem(++place_, args_.levels.size(), path);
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
    PrintCheckReport(findings, path, {detection.family, detection.mode, detection.owners, false}, check);
    page.findings = findings.str();

    const BalanceReport balance = MeasureBalance(level);
    page.balance = MakeBalanceTable(balance);
    entry.balanced = balance.balanced();
    entry.balance = page.balance.verdict +
                    (entry.balanced ? std::string() : " (" + DifferingRowsText(page.balance) + ")");
    entry.objects = balance.ownedTotal;
    entry.neutralObjects = NeutralObjects(level);

    // The views as the window shows them in the mode found, with the findings marked.
    const AsymmetryMarks marks = MarksOf(level, check);
    LevelPictures& pictures = pictures_.next();
    RefreshViews(level, detection.mode, ViewOptions(), pictures.north, pictures.south, &marks);
    pictures.northName = entry.north;
    pictures.southName = entry.south;
    pictures.thumbnailName = entry.thumbnail;
    pictures_.write();

    LevelOutcome outcome;
    if (!entry.symmetrical) outcome = {kExitAsymmetric, entry.symmetry};
    if (!entry.balanced)
      outcome = {kExitAsymmetric, outcome.failure + (outcome.failure.empty() ? "" : "; ") + entry.balance};
    pages_.push_back(std::move(page));
    return outcome;
  }

  // The level pages, linked to their neighbours that have a page, then the index and the style sheet.
  bool writePages() {
    bool ok = true;
    std::vector<ReportedLevel> listed;
    std::string previous;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const LevelPage& page = pages_[i];
      listed.push_back(page.level);
      if (!page.level.error.empty()) continue;
      LevelPageLinks links{.previous = previous, .next = {}};
      for (std::size_t j = i + 1; j < pages_.size() && links.next.empty(); ++j) links.next = pages_[j].level.page;
      ok = folder_.writePage(page.level.page, LevelPageHtml(page.level, page.findings, page.balance, links)) && ok;
      previous = page.level.page;
    }
    ok = folder_.writePage(kReportStyleSheetName, ReportStyleSheet()) && ok;
    ok = folder_.writePage("index.html", IndexPageHtml(listed)) && ok;
    if (ok) std::cout << "wrote " << ShownName(folder_.pathOf("index.html")) << ": " << ReportSummary(listed) << '\n';
    return ok;
  }

  const ReportArgs& args_;
  ReportFolder folder_;
  std::vector<LevelPage> pages_;
  std::size_t place_ = 0;
  PictureWriter pictures_;
};

int Report(const ReportArgs& args) {
  if (!JunitTargetIsFree(args.junit, args.levels)) return kExitUsage;
  std::error_code error;
  fs::create_directory(PathOf(args.output), error);
  if (error) return Fail("cannot make the folder " + ShownName(args.output) + ": " + error.message());
  return Reporter(args).run();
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
    if (fs::exists(PathOf(args->output), error) && !IsFolder(args->output))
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
