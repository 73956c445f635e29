#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/Balance.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {

// The findings of a symmetry check as a user steps through them: differing
// land cells gathered into groups of touching cells, then the object findings
// in the order the check lists them.

// Cells that touch, at an edge or a corner, as the north view shows them
// (groups do not wrap around the map's edges).
struct CellGroup {
  std::vector<MapCell> cells;  // in row order; the first names the group
  int lowRow = 0;
  int highRow = 0;
  int lowColumn = 0;
  int highColumn = 0;
};

enum class FindingKind { Cells, MissingCopy, StrayObject, UnpairedLink, StackedDouble };

// One finding: a cell group, or an entry of the report's missing copies,
// stray objects, unpaired links or stacked doubles.
struct Finding {
  FindingKind kind = FindingKind::Cells;
  std::size_t index = 0;  // into FindingList::groups or the report's list of that kind
};

struct FindingList {
  std::vector<CellGroup> groups;  // ordered by their first cell, in row order
  std::vector<Finding> order;     // the groups, then missing copies, stray objects, unpaired links, doubles
};

// A copy moved, or one standing where it belongs but differing from it,
// shows as a missing copy and a stray object: it is one finding, the missing
// copy's.
FindingList ListFindings(const SymmetryReport& report, const LevelImage& shown);

// The slot of the object a finding is about; -1 for a cell group.
int FindingSlot(const SymmetryReport& report, const Finding& finding);

// The cell whose height Mirror (or Turn) copies onto `cell`; the cell itself
// when it lies in the source sector.
MapCell LandSourceOf(SymmetryFamily family, KnownMode mode, MapCell cell);

// What stands where a missing copy belongs: nothing, or an object that
// differs from the copy in its owner, its facing or its kind.
struct CopyMismatch {
  // Bytes: alike in kind, owner and facing, but another byte of the record differs.
  enum class What { Nothing, Owner, Facing, Kind, Bytes };
  What what = What::Nothing;
  int slot = -1;              // the object found there
  std::uint8_t found = 0;     // its owner, facing or differing byte
  std::uint8_t expected = 0;  // the copy's owner, facing or byte
  int byte = 0;               // for Bytes, the first byte of the record that differs
  ObjectKind foundKind;
  ObjectKind expectedKind;
};
CopyMismatch WhatStandsThere(const LevelImage& map, const MissingCopy& missing);

// A copy that was moved: the missing copy of the same kind nearest to a stray
// object, within kMovedReach, whose place holds nothing of it; and the stray
// object a missing copy was moved to. nullptr where there is none.
const MissingCopy* MovedFrom(const LevelImage& shown, const SymmetryReport& report, const StrayObject& stray);
const StrayObject* MovedTo(const LevelImage& shown, const SymmetryReport& report, const MissingCopy& missing);
// The missing copy whose place a stray object takes, differing from it (in owner, facing, kind or a byte).
const MissingCopy* StandsInFor(const LevelImage& shown, const SymmetryReport& report, const StrayObject& stray);

}  // namespace tellurin
