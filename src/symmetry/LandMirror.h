#pragma once

#include "level/LevelImage.h"
#include "symmetry/Transforms.h"

namespace tellurin {

// Copies the land of the mode's source sector, mirrored, over the rest of the
// height map (modes 0..5). Touches bytes 0..32,767 only.
void MirrorLand(LevelImage& map, int mode);

// Copies the land of the turn family's source sector, turned, over the rest
// of the height map: every other cell gets the two bytes of the source cell
// that the mode's turns carry onto it. Touches bytes 0..32,767 only.
void TurnLand(LevelImage& map, int mode);

// MirrorLand or TurnLand.
void SymmetrizeLand(LevelImage& map, SymmetryFamily family, int mode);

}  // namespace tellurin
