/*
 * Turns the finished results of a check into text or JSON; it looks for no findings itself and
 * keeps no state between calls. PrintCheckReport writes a heading, the summary, a section for each
 * kind of finding and last the verdict, while CheckReportJson puts the same results into one
 * object. Both cut long lists through the same limit, so they show the same number of findings,
 * except where the text joins cells into runs. Accepted findings must have been taken out of the
 * report beforehand; they are passed separately, or as null when there is nothing to say of them.
 * The smaller functions give the summary, the verdict and JSON parts that other reports reuse.
 */
#include "cli/CheckReport.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "cli/CliSupport.h"
#include "symmetry/FindingTexts.h"
#include "symmetry/LevelVerdict.h"

namespace tellurin::cli {

namespace {

// Cells side by side in one row.
struct CellRun {
  int row;
  // Both columns belong to the run, so a single cell has the same first and last column.
  int firstColumn;
  int lastColumn;
};

// The cells, in row order, as runs.
std::vector<CellRun> CellRuns(const std::vector<MapCell>& cells) {
  // One pass that compares each cell with the last run only, so the cells of a row must come by
  // rising column. Cells (4,7), (4,8) and (4,10) give the runs 7-8 and 10-10 in row 4.
  std::vector<CellRun> runs;
  for (const MapCell& cell : cells) {
    // Runs do not wrap around the map's edge: the last column and column 0 of a row stay apart.
    if (!runs.empty() && runs.back().row == cell.row && runs.back().lastColumn + 1 == cell.column) {
      runs.back().lastColumn = cell.column;
    } else {
      runs.push_back({cell.row, cell.column, cell.column});
    }
  }
  return runs;
}

// The one place that decides how many findings are shown, for text and JSON alike. With a limit of
// 20, 25 findings give 20, or 25 when all are asked for.
std::size_t Listed(std::size_t count, bool all) { return all ? count : std::min(count, kFindingsListed); }

// Prints the findings of one kind, one a line, the first kFindingsListed
// unless all are asked for, and how many more there are.
template <typename Finding, typename Describe>
void PrintFindings(std::ostream& out, const std::vector<Finding>& findings, bool all, Describe describe) {
  const std::size_t shown = Listed(findings.size(), all);
  for (std::size_t i = 0; i < shown; ++i) out << "  " << describe(findings[i]) << '\n';
  // Says how many were held back, 5 for 25 findings with 20 shown; without this line a cut list
  // would look complete.
  if (shown < findings.size()) out << "  ... and " << findings.size() - shown << " more\n";
}

void PrintLand(std::ostream& out, const SymmetryReport& report, const CheckSettings& settings) {
  // Decided by the count, while the lines below come from the list of cells.
  if (report.differingCells == 0) {
    out << "land: symmetrical\n";
    return;
  }
  out << "land: " << Counted(static_cast<std::size_t>(report.differingCells), "cell differs", "cells differ")
      << " from the " << (settings.family == SymmetryFamily::Turn ? "turned" : "mirrored") << " land\n";
  if (!settings.cellRuns) {
    PrintFindings(out, report.differingCellList, settings.all, CellLine);
    return;
  }
  // The limit now counts runs, not cells: 30 cells side by side take one line and nothing is held
  // back. The heading above still gives the number of cells.
  PrintFindings(out, CellRuns(report.differingCellList), settings.all, [](const CellRun& run) {
    // A run of one cell reads just as it would in the list of single cells.
    if (run.firstColumn == run.lastColumn) return CellLine({run.row, run.firstColumn});
    return "row " + std::to_string(run.row) + ", columns " + std::to_string(run.firstColumn) + "-" +
           std::to_string(run.lastColumn);
  });
}

// Missing copies and stray objects each get their own heading and their own limit, and a kind
// without findings is passed over. The word "symmetrical" needs both to be empty.
void PrintObjects(std::ostream& out, const SymmetryReport& report, bool all) {
  if (report.missingCopies.empty() && report.strayObjects.empty()) {
    out << "objects: symmetrical\n";
    return;
  }
  if (!report.missingCopies.empty()) {
    out << "objects: " << Counted(report.missingCopies.size(), "missing copy", "missing copies") << '\n';
    PrintFindings(out, report.missingCopies, all, MissingCopyLine);
  }
  if (!report.strayObjects.empty()) {
    out << "objects: " << report.strayObjects.size() << " outside the source sector that copy nothing in it\n";
    PrintFindings(out, report.strayObjects, all, StrayLine);
  }
}

void PrintLinks(std::ostream& out, const SymmetryReport& report, bool all) {
  if (report.unpairedLinks.empty()) {
    out << "links: paired\n";
    return;
  }
  out << "links: " << report.unpairedLinks.size() << " not paired\n";
  PrintFindings(out, report.unpairedLinks, all, UnpairedLinkLine);
}

// Not a finding of the symmetry (Mirror keeps both), but a player may own an
// object more there: earlier versions of Mirror wrote them on diagonal lines.
void PrintDoubles(std::ostream& out, const SymmetryReport& report, bool all) {
  // Prints nothing at all when there are none, where the other sections say that all is well.
  if (report.stackedDoubles.empty()) return;
  out << "doubles: " << Counted(report.stackedDoubles.size(), "object stands", "objects stand")
      << " on an object alike but for its owner\n";
  PrintFindings(out, report.stackedDoubles, all, StackedDoubleLine);
}

// The first findings of one kind (or all) as a JSON array.
template <typename Finding, typename ToJson>
Json FindingsJson(const std::vector<Finding>& findings, bool all, ToJson toJson) {
  // Gives [] for no findings. A cut list carries no mark of its own; "complete" in CheckReportJson
  // tells of it.
  Json list = Json::array();
  const std::size_t shown = Listed(findings.size(), all);
  for (std::size_t i = 0; i < shown; ++i) list.push_back(toJson(findings[i]));
  return list;
}

}  // namespace

// Names all four kinds even when a count is 0, so the line keeps one shape. Stacked doubles are
// left out. CheckCommand also uses this text as the reason a level failed.
std::string SummaryText(const SymmetryReport& report) {
  return Counted(static_cast<std::size_t>(report.differingCells), "differing cell", "differing cells") + ", " +
         Counted(report.missingCopies.size(), "missing copy", "missing copies") + ", " +
         Counted(report.strayObjects.size(), "stray object", "stray objects") + ", " +
         Counted(report.unpairedLinks.size(), "unpaired link", "unpaired links");
}

// Takes the bare counts rather than a report, so a detection and a full check write them under the
// same keys.
Json CountsJson(const FindingCounts& counts) {
  return {{"differing_cells", counts.differingCells},
          {"missing_copies", counts.missingCopies},
          {"stray_objects", counts.strayObjects},
          {"unpaired_links", counts.unpairedLinks}};
}

Json DetectionJson(const Detection& detection) {
  // The family goes out as a name, but the mode as the number that --mode takes.
  return {{"family", FamilyName(detection.family)},
          {"mode", static_cast<int>(detection.mode)},
          {"owners", OwnerMapLetters(detection.owners)},
          {"symmetrical", detection.symmetrical()},
          {"counts", CountsJson(detection.counts)},
          {"broken_places", {{"cells", detection.places.cells}, {"objects", detection.places.objects}}}};
}

Json OwnerSharesJson(const OwnerShares& shares) {
  Json sectors = Json::object();
  for (int p = 0; p < kPlayerCount; ++p) sectors[PlayerName(p)] = shares.sectors[static_cast<std::size_t>(p)];
  return {{"fair", shares.fair()}, {"sectors", sectors}, {"unfair", UnfairSharesText(shares)}};
}

// Findings that remain outweigh accepted ones: a level with both is plainly "not symmetrical". A
// null pointer and an empty list of matches give the same bare "symmetrical".
std::string SymmetryWord(const SymmetryReport& report, const AcceptedCheck* accepted) {
  if (!report.symmetrical()) return "not symmetrical";
  if (accepted == nullptr || accepted->matched.empty()) return "symmetrical";
  return "symmetrical (" + std::to_string(accepted->matched.size()) + " accepted)";
}

// Adds to the object it is given, so the caller chooses the place: the top level for a check,
// inside "detected" for a detection. Both keys are written even when empty.
void AddAcceptedJson(Json& json, const AcceptedCheck& accepted) {
  Json matched = Json::array();
  for (const AcceptedFinding& entry : accepted.matched) matched.push_back(entry.finding);
  Json stale = Json::array();
  // Stale entries carry their line as well, so that they can be found where they were written;
  // matched ones are given by their text alone.
  for (const AcceptedFinding& entry : accepted.stale)
    stale.push_back({{"line", entry.line}, {"finding", entry.finding}});
  json["accepted"] = matched;
  json["stale"] = stale;
}

void PrintCheckReport(std::ostream& out, const std::string& path, const CheckSettings& settings,
                      const SymmetryReport& report, const OwnerShares& shares, const AcceptedCheck* accepted) {
  out << "checked " << ShownName(path) << " for " << ModeName(settings.mode)
      << (settings.family == SymmetryFamily::Turn ? " (turn)" : "") << ", owners " << OwnerMapLetters(settings.owners)
      << (settings.region ? ", in " + RegionText(*settings.region) + " and their images" : "") << '\n';
  out << "summary: " << SummaryText(report) << '\n';
  // The line on the owners appears only when OwnersVerdict has something to say.
  if (const std::string owners = OwnersVerdict(shares); !owners.empty()) out << owners << '\n';
  PrintLand(out, report, settings);
  PrintObjects(out, report, settings.all);
  PrintLinks(out, report, settings.all);
  PrintDoubles(out, report, settings.all);
  // Listed in full whatever `all` says: the limit holds for open findings only.
  if (accepted != nullptr && !accepted->matched.empty()) {
    out << "accepted: " << Counted(accepted->matched.size(), "finding", "findings") << " kept on purpose\n";
    for (const AcceptedFinding& entry : accepted->matched) out << "  " << entry.finding << '\n';
  }
  out << SymmetryWord(report, accepted) << '\n';
}

Json CheckReportJson(const std::string& path, const CheckSettings& settings, const SymmetryReport& report,
                     const OwnerShares& shares, const AcceptedCheck* accepted) {
  const bool all = settings.all;
  const auto slot = [](int index) { return index + 1; };  // numbered from 1, as in the text report
  // True when no list below was cut. The longest of the five decides: with a limit of 20, 21 stray
  // objects make it false even if the other lists are empty.
  const bool complete =
      all || std::max({report.differingCellList.size(), report.missingCopies.size(), report.strayObjects.size(),
                       report.unpairedLinks.size(), report.stackedDoubles.size()}) <= kFindingsListed;
  Json json = {
      {"path", path},
      {"family", FamilyName(settings.family)},
      {"mode", settings.mode},
      {"owners", OwnerMapLetters(settings.owners)},
      {"symmetrical", report.symmetrical()},
      {"counts", CountsJson(CountsOf(report))},
      {"owner_shares", OwnerSharesJson(shares)},
      {"complete", complete},
      {"differing_cells", FindingsJson(report.differingCellList, all,
                                       [](const MapCell& c) -> Json {
                                         // The return type is spelled out because a lambda cannot
                                         // deduce one from a braced list; the same holds for the
                                         // functions below.
                                         return {{"row", c.row}, {"column", c.column}};
                                       })},
      {"missing_copies", FindingsJson(report.missingCopies, all,
                                      [&](const MissingCopy& m) -> Json {
                                        // Only slots are shifted to count from 1; positions and
                                        // owners go out as they are held.
                                        return {{"slot", slot(m.slot)},
                                                {"x", m.position.x},
                                                {"y", m.position.y},
                                                {"owner", m.owner},
                                                {"copy", m.copy},
                                                {"transform", TransformName(m.transform)},
                                                {"expected_x", m.expectedPosition.x},
                                                {"expected_y", m.expectedPosition.y},
                                                {"expected_owner", m.expectedOwner}};
                                      })},
      {"stray_objects",
       FindingsJson(report.strayObjects, all,
                    [&](const StrayObject& s) -> Json {
                      return {{"slot", slot(s.slot)}, {"x", s.position.x}, {"y", s.position.y}, {"owner", s.owner}};
                    })},
      {"unpaired_links", FindingsJson(report.unpairedLinks, all,
                                      [&](const UnpairedLink& l) -> Json {
                                        // The last name takes every fault that is neither Cut nor
                                        // Extra, so a new LinkFault value would be written as
                                        // "not_repeated" until it gets a branch here.
                                        const char* fault = l.fault == LinkFault::Cut     ? "cut"
                                                            : l.fault == LinkFault::Extra ? "extra"
                                                                                          : "not_repeated";
                                        // The link's place within its object counts from 1 too:
                                        // entry 0 is written as link 1.
                                        return {{"slot", slot(l.slot)},
                                                {"link", l.entry + 1},
                                                {"target", slot(l.target)},
                                                {"copy", l.copy},
                                                {"fault", fault}};
                                      })},
      {"stacked_doubles",
       FindingsJson(
           report.stackedDoubles, all,
           [&](const StackedDouble& d) -> Json {
             return {{"slot", slot(d.slot)}, {"on_slot", slot(d.earlier)}, {"x", d.position.x}, {"y", d.position.y}};
           })},
  };
  // The key is missing for a check of the whole map. Rows and columns are each an array of first
  // and last, such as [0, 15].
  if (settings.region) {
    const MapRegion& r = *settings.region;
    json["region"] = {{"rows", {r.firstRow, r.lastRow}}, {"columns", {r.firstColumn, r.lastColumn}}};
  }
  // With null, neither "accepted" nor "stale" appears, which tells a reader that no accepted
  // findings were passed in, as opposed to none having matched.
  if (accepted != nullptr) AddAcceptedJson(json, *accepted);
  return json;
}

}  // namespace tellurin::cli
