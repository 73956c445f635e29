#pragma once

// Asymmetries a level keeps on purpose (a unique centre piece): findings a
// designer accepted, kept in a small plain-text file beside the levels, one
// file per folder, a line a finding:
//
//   # Asymmetries these levels keep on purpose (Tellurin Symmetry Tool).
//   LEVL0001.DAT<TAB>mirror 2 RYGB<TAB>cells row 64, columns 60-67
//   LEVL0001.DAT<TAB>mirror 2 RYGB<TAB>object 12 at (128, 128), neutral
//
// The level's file name, the family, mode and owner map checked, and the
// finding as `check` words it: land as the runs of a row's cells of a group
// of touching cells, parted by "; " ("cells row 64, columns 60-67; row 65,
// column 61"). An accepted finding passes; one no longer found is stale.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symmetry/Findings.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

inline constexpr const char* kAcceptedFindingsName = "accepted-findings.txt";
// A file larger than this, or a line longer, is no list of findings. A line
// may be long: a large group of cells is one line of all its runs.
inline constexpr std::size_t kAcceptedFileBytes = 1 << 20;
inline constexpr std::size_t kAcceptedLineBytes = 1 << 18;

// What a set of findings is checked against.
struct CheckedAs {
  SymmetryFamily family = SymmetryFamily::Mirror;
  int mode = 2;
  OwnerMap owners = kStartOwnerMap;
  bool operator==(const CheckedAs&) const = default;
};

struct AcceptedFinding {
  std::string level;  // the file name, without its folder
  CheckedAs as;
  std::string finding;  // "cells row 64, columns 60-67", "object 12 at (128, 128), neutral", ...
  int line = 0;         // in the file, from 1; 0 for one not read from a file
};

struct AcceptedList {
  std::vector<AcceptedFinding> entries;
  // The entries for one level (names compared as the system compares them) checked as `as`.
  std::vector<AcceptedFinding> of(std::string_view level, const CheckedAs& as) const;
};

// The file's text read, or why not: "line 3: ..." (the first bad line).
struct AcceptedRead {
  std::optional<AcceptedList> list;
  std::string error;
};
AcceptedRead ParseAcceptedFindings(std::string_view text);
// The text of a file holding the list: the heading comment, then the entries by level.
std::string AcceptedFindingsText(const AcceptedList& list);

// The line that names one finding of a check, as the file holds it: a cell
// group's runs, or an object's line (one line; a list for what may follow).
std::vector<std::string> FindingKeys(const SymmetryReport& report, const FindingList& findings, std::size_t index);

// A check with the accepted findings taken out: what is left, how many
// findings were accepted, and the accepted ones the check no longer finds.
struct AcceptedCheck {
  SymmetryReport remaining;
  std::vector<AcceptedFinding> matched;
  std::vector<AcceptedFinding> stale;
  // What the matched ones are about: the cells, and the objects' slots.
  std::vector<MapCell> cells;
  std::vector<int> objects;
};
AcceptedCheck TakeOutAccepted(const SymmetryReport& report, const std::vector<AcceptedFinding>& accepted);

}  // namespace tellurin
