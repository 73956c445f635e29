#pragma once

#include "level/LevelImage.h"

namespace tellurin {

// Copies the land of the mode's source sector, mirrored, over the rest of the
// height map (modes 0..5). Touches bytes 0..32,767 only.
void MirrorLand(LevelImage& map, int mode);

}  // namespace tellurin
