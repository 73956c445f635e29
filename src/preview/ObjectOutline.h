#pragma once

// What the views show over the selected objects: a ring round each selected
// one, another round each of their copies, and their links as lines. Each is
// drawn in the north view and, when given, in the south view where that shows
// the object (its quarters exchanged), and says which map cells it touched
// in either, so that taking it away again redraws only those.

#include <vector>

#include "level/LevelImage.h"
#include "preview/Raster.h"
#include "preview/Readout.h"
#include "symmetry/Transforms.h"

namespace tellurin {

enum class ObjectOutline {
  Selected,  // white, edged in black
  Copy,      // yellow, edged in black: a copy of a selected object
};
inline constexpr Rgb kSelectedWhite{255, 255, 255};
inline constexpr Rgb kCopyYellow{255, 214, 0};
inline constexpr Rgb kLinkOrange{255, 140, 0};

// The map cells an object's mark covers in the north view (the south view
// shows each cell as the north view does): what to draw anew when it moves.
std::vector<MapCell> CellsUnderMark(Position p, int cellPixels);

std::vector<MapCell> DrawObjectOutline(Raster& north, Raster* south, Position p, ObjectOutline kind);
// A link from one object's mark to another's.
std::vector<MapCell> DrawLinkLine(Raster& north, Raster* south, Position from, Position to);
// A link that names no object: a short stroke with a cross at its end, up and right of the mark.
std::vector<MapCell> DrawLinkStub(Raster& north, Raster* south, Position from);

}  // namespace tellurin
