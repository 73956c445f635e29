#pragma once

#include "level/LevelImage.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// Copies the land of the mode's source sector over the rest of the height
// map: every other cell gets the two bytes of the source cell that one of the
// family's transforms carries onto it. A mode that does not exist leaves the
// land as it is. Touches bytes 0..32,767 only, and of them only the cells of
// the area (the whole map unless one is given).
void SymmetrizeLand(LevelImage& map, SymmetryFamily family, KnownMode mode, const AffectedArea& area = {});

}  // namespace tellurin
