#pragma once

#include <span>

#include "preview/Raster.h"
#include "symmetry/Reach.h"

namespace tellurin {

// The shortest walks between the players, drawn as lines through the centres
// of the cells they cross, in a colour no player, object or mark has.
inline constexpr Rgb kWalkCyan{0, 255, 255};

// A step across the map's edge leaves the view at one edge and comes in at
// the other: each half drawn to the cell beyond the edge and clipped there.
void DrawWalks(Raster& surface, std::span<const PlayerWalk> walks);

}  // namespace tellurin
