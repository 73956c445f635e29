#pragma once

#include <optional>

#include "level/LevelImage.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// Which object of the source sector an object outside it copies, and which
// of the mode's copies it is (1 to 3, in the order Mirror writes them).
struct CopyOrigin {
  int original = 0;  // slot index, from 0
  int copy = 1;
};

// For an object outside the source sector of the family and mode: the object
// of the source sector of the same kind that the copy's transform carries
// onto its position. Nothing for an object of the source sector, an empty
// slot, or one that copies nothing.
std::optional<CopyOrigin> FindCopyOrigin(const LevelImage& map, SymmetryFamily family, KnownMode mode, int slot);

}  // namespace tellurin
