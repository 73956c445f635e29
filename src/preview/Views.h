#pragma once

#include <span>
#include <vector>

#include "level/LevelImage.h"
#include "preview/AsymmetryMarks.h"
#include "preview/Raster.h"
#include "preview/Readout.h"
#include "preview/ViewScale.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// The check marks of the Options menu that change the views. The drawing
// reads the first four and `paths`; what is previewed and marked (`preview`,
// `asymmetry`) is worked out before, by whoever draws.
struct ViewOptions {
  bool lines = true;       // "Show Symmetry Lines"
  bool objects = true;     // "Show Objects"
  bool southView = true;   // "Show South Pole View"
  bool highlight = true;   // "Highlight Source"
  bool preview = false;    // "Preview Result"
  bool asymmetry = false;  // "Mark Asymmetry"
  bool paths = false;      // "Show Paths"
  bool grid = false;       // "Show Grid": lines between the cells, from kGridCellPixels
};

inline constexpr Rgb kWater{135, 156, 227};
inline constexpr Rgb kBlack{0, 0, 0};

// Colour of an object mark for an owner (white for anything but 0..3).
Rgb OwnerColour(std::uint8_t owner);
// Top-left corner of an object's square mark, in pixels of a view at `scale`
// (the mark is scale.mark pixels across).
struct MarkCorner {
  int x = 0;
  int y = 0;
};
MarkCorner ObjectMarkCorner(std::uint8_t PosX, std::uint8_t PosY,
                            const ViewScale& scale = ScaleOf(kStandardCellPixels));
// True when display cell (column c, row r from the top) is highlighted in the mode.
bool InHighlightedSector(KnownMode mode, int c, int r);

// Repaints the north view: land by height, the source sector lighter when
// highlighted, the shortest walks between the players when shown, then the
// object marks when shown. With asymmetry marks, their cells are tinted over
// the land and their rings drawn over the objects.
void DrawNorthView(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1,
                   const AsymmetryMarks* marks = nullptr);
// Copies the north view into the south view with its quadrants exchanged diagonally.
void DrawSouthView(const Raster& Picture1, Raster& Picture2);
// Draws the black symmetry lines of the mode.
void DrawSymmetryLines(Raster& surface, KnownMode mode);
// The one redraw: north view, south view (when shown), then the lines (when
// shown). The views are drawn at the size of Picture1, 128 times a whole
// number of pixels; Picture2 takes its size.
void RefreshViews(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1, Raster& Picture2,
                  const AsymmetryMarks* marks = nullptr);

// RefreshViews at `cellPixels` a cell (1..16): Picture1 and Picture2 take the size.
void DrawViewsAt(int cellPixels, const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1,
                 Raster& Picture2, const AsymmetryMarks* marks = nullptr);

// The pixels of a map cell in a view at the pictures' scale: the north view's,
// or the south view's, where the quarters are exchanged.
PixelBox CellPixels(View view, MapCell cell, const ViewScale& scale);
// Cells as runs along their map rows, each run a rectangle of pixels in the
// view (a run the south view cuts at its middle is two): what a shell must
// show anew when those cells changed.
std::vector<PixelBox> CellRunPixels(View view, std::span<const MapCell> cells, const ViewScale& scale);

// Draws the views anew in the given cells only, where only their heights
// changed since RefreshViews drew them: the same pixels as a whole redraw,
// for pictures drawn without marks, walks or anything over them. The views'
// other pixels stay as they are.
void RedrawCells(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1, Raster& Picture2,
                 std::span<const MapCell> cells);

}  // namespace tellurin
