#pragma once

#include <span>
#include <string>

#include "preview/Raster.h"
#include "symmetry/Reach.h"

namespace tellurin {

// The shortest walks between the players, drawn as lines through the centres
// of the cells they cross, in a colour no player, object or mark has, edged
// in a dark blue on either side so that they show on pale land too.
inline constexpr Rgb kWalkCyan{0, 255, 255};
inline constexpr Rgb kWalkEdge{0, 40, 80};

// A step across the map's edge leaves the view at one edge and comes in at
// the other: each half drawn to the cell beyond the edge and clipped there.
void DrawWalks(Raster& surface, std::span<const PlayerWalk> walks);

// The walk that crosses `cell`, or nothing: "blue ↔ red: 90.5 cells", as the
// readout says it.
std::string WalkThrough(std::span<const PlayerWalk> walks, MapCell cell);

}  // namespace tellurin
