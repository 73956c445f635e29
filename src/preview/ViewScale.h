#pragma once

#include "level/LevelImage.h"
#include "preview/Raster.h"

namespace tellurin {

// How many pixels a map cell takes in a view, and the sizes of what is drawn
// over the land at that size. Marks and lines grow with the cells, more
// slowly, so that they stay easy to see without hiding the land: the table
// in docs/window.md lists them for every size.
inline constexpr int kMinCellPixels = 1;
inline constexpr int kMaxCellPixels = 16;
inline constexpr int kStandardCellPixels = 3;  // the standard 384 x 384 view

struct ViewScale {
  int cell = kStandardCellPixels;  // pixels a map cell, across and down
  int line = 1;                    // symmetry lines, walks and outlines
  int mark = 4;                    // an object's square mark
  int ringGap = 2;                 // between an object's mark and its ring
  int ring = 2;                    // a ring round an object or a group of cells
  int ovalGap = 1;                 // between a group of cells and its oval ring

  int side() const { return kMapCells * cell; }
  // A mark of fewer than four pixels is all fill: an outline would hide its colour.
  bool markOutlined() const { return mark >= 4; }
};

// The sizes at `cellPixels` (taken into 1..16).
ViewScale ScaleOf(int cellPixels);
// The sizes of the view a surface holds (its side is 128 times its cell).
ViewScale ScaleOf(const Raster& surface);
// A fresh surface for a view at `cellPixels` a cell.
Raster ViewRaster(int cellPixels);

}  // namespace tellurin
