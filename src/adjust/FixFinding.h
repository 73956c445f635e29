#pragma once

// Mending one finding of a symmetry check: the finding's copies take the
// source's version (Fix Finding), or the version of the copy under the
// finding is written to the source and every other copy (Fix From This Copy).
// Only the finding's cells and objects change.

#include <cstddef>
#include <string>
#include <vector>

#include "adjust/ObjectEdit.h"
#include "level/LevelImage.h"
#include "symmetry/Findings.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {

enum class FixFrom { Source, ThisCopy };

struct FixResult {
  bool ok = true;
  std::string refused;       // why nothing changed, when not ok
  std::vector<int> removed;  // slots a fix from the source empties (a stray object)
};

// The slots Fix Finding would empty for finding `index` (a stray object):
// what to ask about when links name them.
std::vector<int> SlotsAFixRemoves(const SymmetryReport& report, const FindingList& findings, std::size_t index);

// Mends finding `index` of `findings` (the check of `map` under `copies`).
// Cells take their source cell's height, or give theirs to their source and
// its every copy. An object's copy is written as Mirror writes it: in the
// place of the object that stands there wrongly or was moved, else in an
// empty slot; from this copy, the original and every copy take its version.
// A stray object is removed (links to it then name nothing), or from it the
// original it copies and the other copies are made. A link is renumbered as
// Mirror renumbers it, or the source and every copy take the copy's. Refused,
// changing nothing, where there is no copy to take a version from or the
// table has too few empty slots.
FixResult FixFinding(LevelImage& map, const ObjectCopies& copies, const SymmetryReport& report,
                     const FindingList& findings, std::size_t index, FixFrom from);

}  // namespace tellurin
