/*
 * Turns object positions into pixels through ObjectMarkCorner, then paints rings and strokes there
 * and records the map cells beneath them. The drawing functions pass InBothViews a lambda, which
 * runs for the north surface and, when there is one, again for the south, taking its scale from
 * the surface it is given. Both runs add to one list, and AddCellsUnder keeps that list free of
 * duplicates across the views. CellsUnderMark paints nothing and needs only a pixel size.
 */
#include "preview/ObjectOutline.h"

#include <algorithm>
#include <cstdlib>

#include "preview/ViewScale.h"
#include "preview/Views.h"

namespace tellurin {

namespace {

// The south view shows the map half a map across in both directions.
Position InSouth(Position p) {
  // At two units a cell, 128 units are half the map: x 200 becomes 72, and 72 becomes 200 again.
  return {static_cast<std::uint8_t>((p.x + 128) % 256), static_cast<std::uint8_t>((p.y + 128) % 256)};
}

// The map cells under a box of a view's pixels.
void AddCellsUnder(View view, const PixelBox& box, const ViewScale& scale, std::vector<MapCell>& cells) {
  const int last = scale.side() - 1;
  const int k = scale.cell;
  const int shift = view == View::South ? kMapCells / 2 : 0;
  // Clipping the box to the surface before dividing keeps cells beyond the map out of the list
  // when a ring or line runs over the edge.
  for (int y = std::max(box.top, 0) / k; y <= std::min(box.bottom, last) / k; ++y)
    for (int x = std::max(box.left, 0) / k; x <= std::min(box.right, last) / k; ++x) {
      // Display rows run down while map rows run up, hence the subtraction. The south view's top
      // left pixel gives row (127 + 64) % 128 = 63 and column 64.
      const MapCell cell{(kMapCells - 1 - y + shift) % kMapCells, (x + shift) % kMapCells};
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
}

struct Point {
  int x, y;
};

Point MarkCentre(Position p, const ViewScale& scale) {
  const MarkCorner corner = ObjectMarkCorner(p.x, p.y, scale);
  return {corner.x + scale.mark / 2, corner.y + scale.mark / 2};
}

void Ring(Raster& surface, View view, Position p, Rgb colour, std::vector<MapCell>& cells) {
  const ViewScale scale = ScaleOf(surface);
  const MarkCorner corner = ObjectMarkCorner(p.x, p.y, scale);
  const int gap = scale.ringGap;
  const int width = scale.ring + 1;  // the last round in black, so that it shows on any land
  PixelBox box{corner.x - gap - width, corner.y - gap - width, corner.x + scale.mark - 1 + gap + width,
               corner.y + scale.mark - 1 + gap + width};
  // Must come before the loop, which shrinks the box from its outermost size.
  AddCellsUnder(view, box, scale, cells);
  // Rounds go from the outside in. With a gap of 1, a ring of 1 and a mark starting at x 100,
  // black falls on x 97, the colour on 98, and 99 keeps what it showed.
  for (int round = 0; round < width; ++round) {
    const Rgb ink = round == 0 ? kBlack : colour;
    DrawLine(surface, box.left, box.top, box.right, box.top, ink);
    DrawLine(surface, box.left, box.bottom, box.right, box.bottom, ink);
    DrawLine(surface, box.left, box.top, box.left, box.bottom, ink);
    DrawLine(surface, box.right, box.top, box.right, box.bottom, ink);
    box = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  }
}

void Stroke(Raster& surface, View view, Point a, Point b, Rgb colour, std::vector<MapCell>& cells) {
  const ViewScale scale = ScaleOf(surface);
  const int width = scale.line;
  // Copies shifted right thicken steep lines and copies shifted down thicken flat ones, so the
  // slope needs no test.
  for (int d = 0; d < width; ++d) {
    DrawLine(surface, a.x + d, a.y, b.x + d, b.y, colour);
    DrawLine(surface, a.x, a.y + d, b.x, b.y + d, colour);
  }
  // The cells along the line, a step of at most half a cell at a time.
  const int length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  // At least one step, so that the divisions below never divide by zero when both ends meet. A
  // length of 30 at 3 pixels a cell gives 20 steps of 1.5 pixels.
  const int steps = std::max(1, 2 * length / std::max(1, scale.cell));
  for (int i = 0; i <= steps; ++i) {
    const int x = a.x + (b.x - a.x) * i / steps;
    const int y = a.y + (b.y - a.y) * i / steps;
    AddCellsUnder(view, {x, y, x + width, y + width}, scale, cells);
  }
}

template <typename Draw>
std::vector<MapCell> InBothViews(Raster& north, Raster* south, Draw draw) {
  std::vector<MapCell> cells;
  draw(north, View::North, cells);
  if (south != nullptr) draw(*south, View::South, cells);
  return cells;
}

}  // namespace

std::vector<MapCell> CellsUnderMark(Position p, int cellPixels) {
  const ViewScale scale = ScaleOf(cellPixels);
  const MarkCorner corner = ObjectMarkCorner(p.x, p.y, scale);
  std::vector<MapCell> cells;
  AddCellsUnder(View::North, {corner.x, corner.y, corner.x + scale.mark - 1, corner.y + scale.mark - 1}, scale, cells);
  return cells;
}

std::vector<MapCell> DrawObjectOutline(Raster& north, Raster* south, Position p, ObjectOutline kind) {
  const Rgb colour = kind == ObjectOutline::Selected ? kSelectedWhite : kCopyYellow;
  return InBothViews(north, south, [&](Raster& surface, View view, std::vector<MapCell>& cells) {
    Ring(surface, view, view == View::South ? InSouth(p) : p, colour, cells);
  });
}

std::vector<MapCell> DrawLinkLine(Raster& north, Raster* south, Position from, Position to) {
  return InBothViews(north, south, [&](Raster& surface, View view, std::vector<MapCell>& cells) {
    const ViewScale scale = ScaleOf(surface);
    const bool inSouth = view == View::South;
    // Each end moves on its own, so x 120 and 136, close together in the north, become 248 and 8
    // in the south, and the line there spans nearly the whole view.
    Stroke(surface, view, MarkCentre(inSouth ? InSouth(from) : from, scale),
           MarkCentre(inSouth ? InSouth(to) : to, scale), kLinkOrange, cells);
  });
}

std::vector<MapCell> DrawLinkStub(Raster& north, Raster* south, Position from) {
  return InBothViews(north, south, [&](Raster& surface, View view, std::vector<MapCell>& cells) {
    const ViewScale scale = ScaleOf(surface);
    const Point a = MarkCentre(view == View::South ? InSouth(from) : from, scale);
    const int reach = 2 * scale.mark + 2;
    // The minimum of 2 keeps the cross recognisable at small scales. A mark of 4 pixels gives a
    // reach of 10 and arms of 2.
    const int cross = std::max(2, scale.mark / 2);
    const Point end{a.x + reach, a.y - reach};
    Stroke(surface, view, a, end, kLinkOrange, cells);
    Stroke(surface, view, {end.x - cross, end.y - cross}, {end.x + cross, end.y + cross}, kLinkOrange, cells);
    Stroke(surface, view, {end.x - cross, end.y + cross}, {end.x + cross, end.y - cross}, kLinkOrange, cells);
  });
}

}  // namespace tellurin
