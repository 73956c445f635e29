/*
 * Reads and writes the text form of accepted findings and takes the accepted ones out of a
 * symmetry report. ParseAcceptedFindings turns the text into entries, AcceptedList::of picks those
 * for one level and one way of checking, and TakeOutAccepted weighs these against a fresh report.
 * In the other direction FindingKeys words a finding, and AcceptedFindingsText writes a list back
 * out. Findings are matched by their wording, so a change to a line's text turns entries already
 * stored stale. CellsKey and CellsOfKey write and read the same notation and must change together.
 */
#include "symmetry/AcceptedFindings.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "level/Utf8Path.h"
#include "symmetry/FindingTexts.h"

namespace tellurin {

namespace {

// Tells a land entry from an object's line, for the writer and both readers. The space at the end
// belongs to it, as CellsOfKey cuts off exactly this length before it reads the first run.
constexpr const char* kCellsWord = "cells ";

// "cells row 64, columns 60-67; row 65, column 61": a group's runs of a row's cells, in row order.
std::string CellsKey(std::vector<MapCell> cells) {
  // The loop below finds runs by comparing neighbours in the list, so cells left unsorted would
  // split one run into several. The list is taken by value, which leaves the caller's order alone.
  std::sort(cells.begin(), cells.end(),
            [](const MapCell& a, const MapCell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  std::string key = kCellsWord;
  for (std::size_t i = 0; i < cells.size();) {
    std::size_t end = i + 1;
    // `end` stops one past the run: row 64 with columns 60, 61 and 63 gives "row 64, columns
    // 60-61; row 64, column 63". A new row or a gap ends a run.
    while (end < cells.size() && cells[end].row == cells[i].row && cells[end].column == cells[end - 1].column + 1)
      ++end;
    if (i > 0) key += "; ";
    key += "row " + std::to_string(cells[i].row);
    key += end - i == 1 ? ", column " + std::to_string(cells[i].column)
                        : ", columns " + std::to_string(cells[i].column) + "-" + std::to_string(cells[end - 1].column);
    i = end;
  }
  return key;
}

// The cells one run names ("row 64, columns 60-67" or "row 3, column 9"), or nothing.
std::optional<std::vector<MapCell>> CellsOfRun(const std::string& run) {
  int row = -1, first = -1, last = -1;
  char tail = 0;
  // The %c at the end is there to fail: "row 64, columns 60-67x" fills four values instead of
  // three and is refused. A single "column" stops this pattern after the row, so the second one
  // gets its turn.
  if (std::sscanf(run.c_str(), "row %d, columns %d-%d%c", &row, &first, &last, &tail) == 3) {
  } else if (std::sscanf(run.c_str(), "row %d, column %d%c", &row, &first, &tail) == 2) {
    last = first;
  } else {
    return std::nullopt;
  }
  // Checking the row and both ends, with first <= last, bounds the loop below and keeps its cells
  // on the map. "columns 67-60" is refused, not turned round.
  if (row < 0 || row >= kMapCells || first < 0 || last >= kMapCells || first > last) return std::nullopt;
  std::vector<MapCell> cells;
  for (int c = first; c <= last; ++c) cells.push_back({row, c});
  return cells;
}

// The cells a finding's line names ("cells " and runs parted by "; "), or
// nothing for a line that names no cells.
std::optional<std::vector<MapCell>> CellsOfKey(std::string_view key) {
  if (!key.starts_with(kCellsWord)) return std::nullopt;
  key.remove_prefix(std::string_view(kCellsWord).size());
  std::vector<MapCell> cells;
  while (true) {
    // On the last run `end` is npos and substr takes all that is left. After a closing "; " an
    // empty run remains, which CellsOfRun refuses.
    const std::size_t end = key.find("; ");
    const std::optional<std::vector<MapCell>> run = CellsOfRun(std::string(key.substr(0, end)));
    // One bad run refuses the whole line, so no caller acts on half of a finding.
    if (!run) return std::nullopt;
    cells.insert(cells.end(), run->begin(), run->end());
    if (end == std::string_view::npos) return cells;
    key.remove_prefix(end + 2);
  }
}

// Splits at the first two spaces: in "mirror 2 RYGB" they are at 6 and 8, so the mode is the one
// character at 7. What follows the second space goes whole to ParseOwners.
std::optional<CheckedAs> ParseCheckedAs(std::string_view text) {
  // "mirror 2 RYGB"
  const std::size_t first = text.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : text.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  CheckedAs as;
  const std::string_view family = text.substr(0, first);
  if (family == FamilyName(SymmetryFamily::Mirror)) {
    as.family = SymmetryFamily::Mirror;
  } else if (family == FamilyName(SymmetryFamily::Turn)) {
    as.family = SymmetryFamily::Turn;
  } else {
    return std::nullopt;
  }
  const std::string_view mode = text.substr(first + 1, second - first - 1);
  // The mode is read as a single digit, so this form holds for at most ten modes, 0 to 9. "12" and
  // an empty mode, as two spaces in a row give, are refused.
  if (mode.size() != 1 || mode[0] < '0' || mode[0] >= '0' + kModeCount) return std::nullopt;
  as.mode = mode[0] - '0';
  const std::optional<OwnerMap> owners = ParseOwners(text.substr(second + 1));
  if (!owners) return std::nullopt;
  as.owners = *owners;
  return as;
}

// The inverse of ParseCheckedAs: single spaces between the parts, or the text cannot be read back.
std::string CheckedAsText(const CheckedAs& as) {
  return std::string(FamilyName(as.family)) + " " + std::to_string(as.mode) + " " + OwnerMapLetters(as.owners);
}

// A text in quotation marks, then what is said of it.
std::string Quoted(std::string_view text, std::string_view said) {
  std::string quoted(1, '"');
  quoted.append(text).append(1, '"').append(said);
  return quoted;
}

// The cast matters where char is signed: the bytes of a UTF-8 name from 0x80 up would be negative
// there and count as below a space.
bool Printable(std::string_view text) {
  // Tabs part the fields; nothing else below a space belongs in a line.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

}  // namespace

std::vector<AcceptedFinding> AcceptedList::of(std::string_view level, const CheckedAs& as) const {
  std::vector<AcceptedFinding> found;
  // Both names go through FileNameKey, so the comparison never sees the raw spelling. The copies
  // keep the order of the list.
  const std::string key = FileNameKey(std::string(level));
  for (const AcceptedFinding& entry : entries)
    if (entry.as == as && FileNameKey(entry.level) == key) found.push_back(entry);
  return found;
}

// All or nothing: the first bad line ends the reading with an error and no list, so entries before
// it are not used either.
AcceptedRead ParseAcceptedFindings(std::string_view text) {
  if (text.size() > kAcceptedFileBytes)
    return {std::nullopt, "the file is larger than " + std::to_string(kAcceptedFileBytes) + " bytes"};
  AcceptedList list;
  int number = 0;
  while (!text.empty()) {
    // Counts comments and blank lines too, so the number in an error or an entry is the one an
    // editor shows.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Takes the line break along with the line. A last line without one empties the text, which
    // ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Lines may end in CR LF. The CR has to go before Printable runs, which would refuse it as a
    // control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto bad = [number](const std::string& why) {
      return AcceptedRead{std::nullopt, "line " + std::to_string(number) + ": " + why};
    };
    // Stands before the skip of comments, so a comment too long is refused as well, while control
    // characters in a comment pass.
    if (line.size() > kAcceptedLineBytes) return bad("longer than " + std::to_string(kAcceptedLineBytes) + " bytes");
    if (line.empty() || line.front() == '#') continue;
    if (!Printable(line)) return bad("holds a control character");
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    // Exactly two tabs: the first search catches too few, the second a third one.
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos)
      return bad("a line is a level's file name, what it is checked as and a finding, parted by tabs");
    AcceptedFinding entry;
    entry.level = std::string(line.substr(0, tab1));
    if (entry.level.empty() || entry.level.find_first_of("/\\") != std::string::npos)
      return bad(Quoted(entry.level, " is no level's file name (a name without its folder)"));
    const std::optional<CheckedAs> as = ParseCheckedAs(line.substr(tab1 + 1, tab2 - tab1 - 1));
    if (!as)
      return bad(Quoted(line.substr(tab1 + 1, tab2 - tab1 - 1),
                        " is not a family, mode and owners such as \"mirror 2 RYGB\""));
    entry.as = *as;
    entry.finding = std::string(line.substr(tab2 + 1));
    if (entry.finding.empty()) return bad("no finding is named");
    // Land is checked for form and range here. An object's line is taken as it stands, so a
    // misspelt one reads without error and turns up as stale in TakeOutAccepted.
    if (entry.finding.starts_with(kCellsWord) && !CellsOfKey(entry.finding))
      return bad(Quoted(entry.finding, " is no run of cells such as \"cells row 64, columns 60-67\""));
    entry.line = number;
    list.entries.push_back(std::move(entry));
  }
  return {std::move(list), ""};
}

std::string AcceptedFindingsText(const AcceptedList& list) {
  std::string text =
      "# Asymmetries these levels keep on purpose (Tellurin Symmetry Tool).\n"
      "# A line a finding: the level's file name, what it is checked as, the finding, parted by tabs.\n";
  // Sorting pointers leaves the list untouched and copies no entry. The stable sort keeps the
  // entries of one level in the order they had.
  std::vector<const AcceptedFinding*> sorted;
  for (const AcceptedFinding& entry : list.entries) sorted.push_back(&entry);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const AcceptedFinding* a, const AcceptedFinding* b) { return a->level < b->level; });
  for (const AcceptedFinding* entry : sorted)
    text += entry->level + "\t" + CheckedAsText(entry->as) + "\t" + entry->finding + "\n";
  return text;
}

// `finding.index` counts within the list of its own kind: the groups in `findings` for cells, the
// lists in `report` for objects. Both arguments must therefore come from the same check. An index
// past the end gives an empty list.
std::vector<std::string> FindingKeys(const SymmetryReport& report, const FindingList& findings, std::size_t index) {
  if (index >= findings.order.size()) return {};
  const Finding& finding = findings.order[index];
  switch (finding.kind) {
    case FindingKind::Cells:
      return {CellsKey(findings.groups[finding.index].cells)};
    case FindingKind::MissingCopy:
      return {MissingCopyLine(report.missingCopies[finding.index])};
    case FindingKind::StrayObject:
      return {StrayLine(report.strayObjects[finding.index])};
    case FindingKind::UnpairedLink:
      return {UnpairedLinkLine(report.unpairedLinks[finding.index])};
    case FindingKind::StackedDouble:
      return {StackedDoubleLine(report.stackedDoubles[finding.index])};
  }
  return {};
}

// Entries are weighed against the full `report`, not against what is left, so two entries that
// share cells can both match and their order does not change what remains.
AcceptedCheck TakeOutAccepted(const SymmetryReport& report, const std::vector<AcceptedFinding>& accepted) {
  AcceptedCheck check;
  check.remaining = report;
  SymmetryReport& left = check.remaining;
  std::set<std::pair<int, int>> differing;
  for (const MapCell& cell : report.differingCellList) differing.insert({cell.row, cell.column});
  std::set<std::pair<int, int>> acceptedCells;
  std::set<std::string> lines;
  for (const AcceptedFinding& entry : accepted) {
    bool found = false;
    if (const std::optional<std::vector<MapCell>> cells = CellsOfKey(entry.finding)) {
      // Each cell named must still differ, but they need not be a whole group: with "columns
      // 60-67" accepted and 60-69 differing, 68 and 69 remain. If one named cell no longer
      // differs, the entry is stale and takes out none of its cells.
      found = std::all_of(cells->begin(), cells->end(), [&](const MapCell& c) {
        return differing.contains({c.row, c.column});
      });
      if (found)
        for (const MapCell& c : *cells) acceptedCells.insert({c.row, c.column});
    } else {
      // Words each finding of a list again and compares it with the entry's text, so the entry
      // holds no slot number to look up.
      const auto named = [&](const auto& list, auto line) {
        return std::any_of(list.begin(), list.end(), [&](const auto& f) { return line(f) == entry.finding; });
      };
      found = named(report.missingCopies, MissingCopyLine) || named(report.strayObjects, StrayLine) ||
              named(report.unpairedLinks, UnpairedLinkLine);
      if (found) lines.insert(entry.finding);
    }
    if (found) {
      check.matched.push_back(entry);
    } else {
      check.stale.push_back(entry);
    }
  }
  // Walks the report's list instead of the entries, so a cell named by two entries is not added
  // twice on that account.
  for (const MapCell& c : report.differingCellList)
    if (acceptedCells.contains({c.row, c.column})) check.cells.push_back(c);
  for (const MissingCopy& m : report.missingCopies)
    if (lines.contains(MissingCopyLine(m))) check.objects.push_back(m.slot);
  for (const StrayObject& stray : report.strayObjects)
    if (lines.contains(StrayLine(stray))) check.objects.push_back(stray.slot);
  for (const UnpairedLink& l : report.unpairedLinks)
    if (lines.contains(UnpairedLinkLine(l))) check.objects.push_back(l.slot);
  // Erasing waits until all entries are weighed. The count is stored beside the list and has to be
  // set again after it shrinks.
  std::erase_if(left.differingCellList, [&](const MapCell& c) { return acceptedCells.contains({c.row, c.column}); });
  left.differingCells = static_cast<int>(left.differingCellList.size());
  std::erase_if(left.missingCopies, [&](const MissingCopy& m) { return lines.contains(MissingCopyLine(m)); });
  std::erase_if(left.strayObjects, [&](const StrayObject& s) { return lines.contains(StrayLine(s)); });
  std::erase_if(left.unpairedLinks, [&](const UnpairedLink& l) { return lines.contains(UnpairedLinkLine(l)); });
  return check;
}

}  // namespace tellurin
