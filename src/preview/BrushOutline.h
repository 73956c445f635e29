#pragma once

#include <span>

#include "level/LevelImage.h"
#include "preview/Raster.h"

namespace tellurin {

// Outlines a set of cells (each once) where it borders a cell outside it,
// round the map's edges: the brush under the pointer in white, a copy of it in
// yellow. The south view (when given) gets the same pixels where it shows
// them, its quarters exchanged.
enum class BrushPart { Brush, Copy };
void DrawCellsOutline(Raster& north, Raster* south, std::span<const MapCell> cells, BrushPart part);

// From this many pixels a cell, the views can show a grid between the cells.
inline constexpr int kGridCellPixels = 8;

// Faint lines between the cells: each cell's top pixel row and left pixel
// column a quarter darker, so that the land reads through. Nothing below
// kGridCellPixels. Within a box of whole cells only, when one is given.
void DrawCellGrid(Raster& surface);
void DrawCellGrid(Raster& surface, const PixelBox& cells);

}  // namespace tellurin
