#pragma once

#include <vector>

#include "level/LevelImage.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin::bench {

// Objects of a full table that lie in the source sector of `mode`: a quarter
// of the table in the four-way modes, half of it in the two-way modes.
int KeptInFullTable(int mode);

// A level as busy as the tool ever sees: hilly land with water, every one of
// the 2000 object slots in use, KeptInFullTable(mode) of them in the source
// sector of `mode` in `family`, a third of them linked records, the rest of
// several types and all owners, in no particular order. Mirroring (or
// turning) it in that mode fills the whole table again. The same family, mode
// and variant always give the same level; variants differ in every height,
// place and order.
LevelImage FullLevel(int mode, int variant = 0, SymmetryFamily family = SymmetryFamily::Mirror);

// Several variants of FullLevel(mode). A benchmark that takes them in turn
// cannot profit from the processor having learnt the order of one table.
std::vector<LevelImage> FullLevels(int mode, int count = 8, SymmetryFamily family = SymmetryFamily::Mirror);

}  // namespace tellurin::bench
