/*
 * Draws two overlays straight into a view's pixels: the edge of a set of cells, and a darkened
 * grid. The outline first marks the whole set in a map-sized table, then looks up each cell's four
 * neighbours there and paints the open sides. The grid reads back what is already drawn, so it has
 * to come after the land, and a second pass over the same pixels darkens them again.
 */
#include "preview/BrushOutline.h"

#include <algorithm>
#include <vector>

#include "preview/ViewScale.h"

namespace tellurin {

namespace {

constexpr Rgb kBrushColour{255, 255, 255};
constexpr Rgb kCopyColour{255, 214, 0};

// The second remainder handles negatives: -1 gives -1, then 127, so column 0 has column 127 as its
// left neighbour.
int Wrapped(int v) { return ((v % kMapCells) + kMapCells) % kMapCells; }

Rgb Darker(Rgb colour) {
  // Integer division keeps this within a byte: 255 becomes 192, while values below 4 stay
  // unchanged.
  const auto quarterOff = [](std::uint8_t v) { return static_cast<std::uint8_t>(v - v / 4); };
  return {quarterOff(colour.r), quarterOff(colour.g), quarterOff(colour.b)};
}

}  // namespace

void DrawCellsOutline(Raster& north, Raster* south, std::span<const MapCell> cells, BrushPart part) {
  std::vector<bool> inside(kMapCells * kMapCells);
  const auto at = [](int row, int column) {
    return static_cast<std::size_t>(Wrapped(row) * kMapCells + Wrapped(column));
  };
  for (const MapCell cell : cells) inside[at(cell.row, cell.column)] = true;
  const int k = ScaleOf(north).cell;
  const int width = ScaleOf(north).line;
  const int half = north.side() / 2;
  const Rgb colour = part == BrushPart::Brush ? kBrushColour : kCopyColour;
  const auto put = [&](int x, int y) {
    north.setPixel(x, y, colour);
    // Offsets come from the north raster's side, so both rasters must be equally large.
    if (south != nullptr) south->setPixel((x + half) % north.side(), (y + half) % north.side(), colour);
  };
  for (const MapCell cell : cells) {
    // The cell's block: display row 127 - row.
    const int left = k * cell.column;
    const int top = k * (kMapCells - 1 - cell.row);
    // Rows count upwards on the map but downwards on screen, hence row + 1 for the top side.
    const bool up = !inside[at(cell.row + 1, cell.column)];
    const bool down = !inside[at(cell.row - 1, cell.column)];
    const bool leftOpen = !inside[at(cell.row, cell.column - 1)];
    const bool rightOpen = !inside[at(cell.row, cell.column + 1)];
    // Lines grow inwards, and stopping at k keeps them inside the cell's own block.
    for (int w = 0; w < width && w < k; ++w)
      for (int i = 0; i < k; ++i) {
        if (up) put(left + i, top + w);
        if (down) put(left + i, top + k - 1 - w);
        if (leftOpen) put(left + w, top + i);
        if (rightOpen) put(left + k - 1 - w, top + i);
      }
  }
}

void DrawCellGrid(Raster& surface) { DrawCellGrid(surface, {0, 0, surface.side() - 1, surface.side() - 1}); }

void DrawCellGrid(Raster& surface, const PixelBox& cells) {
  const int k = ScaleOf(surface).cell;
  if (k < kGridCellPixels) return;
  std::uint8_t* data = surface.bytes().data();
  const std::size_t rowBytes = surface.rowBytes();
  const auto darken = [&](int x, int y) {
    std::uint8_t* p = data + static_cast<std::size_t>(y) * rowBytes + 3 * static_cast<std::size_t>(x);
    const Rgb d = Darker({p[0], p[1], p[2]});
    p[0] = d.r;
    p[1] = d.g;
    p[2] = d.b;
  };
  const int left = std::max(0, cells.left);
  const int right = std::min(surface.side() - 1, cells.right);
  for (int y = std::max(0, cells.top); y <= std::min(surface.side() - 1, cells.bottom); ++y) {
    // A grid row is darkened whole and skips the column loop, so crossings are darkened once.
    if (y % k == 0) {
      for (int x = left; x <= right; ++x) darken(x, y);
    } else {
      // Rounds left up to a multiple of k: with k = 8, 10 starts at 16.
      for (int x = (left + k - 1) / k * k; x <= right; x += k) darken(x, y);
    }
  }
}

}  // namespace tellurin
