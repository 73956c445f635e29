#include "preview/Raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tellurin {

namespace {

std::size_t Offset(const Raster& surface, int x, int y) {
  return static_cast<std::size_t>(y) * surface.rowBytes() + 3 * static_cast<std::size_t>(x);
}

void PutPixel(std::uint8_t* p, Rgb colour) {
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

// Paints pixels x1..x2 (already clipped, x1 <= x2) of row y. Each pixel but
// the last is stored as four bytes, the fourth landing on the next pixel,
// which is painted right after it.
void FillRun(Raster& surface, int x1, int x2, int y, Rgb colour) {
  const std::uint8_t four[4] = {colour.r, colour.g, colour.b, 0};
  std::uint32_t word;
  std::memcpy(&word, four, sizeof word);
  std::uint8_t* p = surface.bytes().data() + Offset(surface, x1, y);
  for (int x = x1; x < x2; ++x, p += 3) std::memcpy(p, &word, sizeof word);
  PutPixel(p, colour);
}

// Paints pixels y1..y2 (already clipped, y1 <= y2) of column x.
void FillColumn(Raster& surface, int x, int y1, int y2, Rgb colour) {
  std::uint8_t* p = surface.bytes().data() + Offset(surface, x, y1);
  for (int y = y1; y <= y2; ++y, p += surface.rowBytes()) PutPixel(p, colour);
}

}  // namespace

// A fresh surface is white, like an empty picture box.
Raster::Raster(int side)
    : side_(std::max(side, 1)), data_(3 * static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_), 255) {}

void Raster::resize(int side) {
  side_ = std::max(side, 1);
  data_.resize(3 * static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_));
}

Rgb Raster::pixel(int x, int y) const {
  if (!inside(x, y)) return {};
  const std::uint8_t* p = data_.data() + Offset(*this, x, y);
  return {p[0], p[1], p[2]};
}

void Raster::setPixel(int x, int y, Rgb colour) {
  if (!inside(x, y)) return;
  std::uint8_t* p = data_.data() + Offset(*this, x, y);
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

void FillBox(Raster& surface, int x1, int y1, int x2, int y2, Rgb outline, Rgb fill) {
  const int side = surface.side();
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2);

  const int cl = std::max(left, 0);
  const int cr = std::min(right, side - 1);
  const int ct = std::max(top, 0);
  const int cb = std::min(bottom, side - 1);
  if (cl > cr || ct > cb) return;

  // Inside rows: the fill between the edges, the outline only where the box's
  // own left and right edges are visible.
  const int il = std::max(left + 1, 0);
  const int ir = std::min(right - 1, side - 1);
  const int it = std::max(top + 1, ct);
  const int ib = std::min(bottom - 1, cb);
  if (top >= 0) FillRun(surface, cl, cr, top, outline);
  if (it <= ib) {
    if (il <= ir)
      for (int y = it; y <= ib; ++y) FillRun(surface, il, ir, y, fill);
    if (left >= 0) FillColumn(surface, left, it, ib, outline);
    if (right < side) FillColumn(surface, right, it, ib, outline);
  }
  if (bottom < side && bottom != top) FillRun(surface, cl, cr, bottom, outline);
}

void DrawLine(Raster& surface, int x1, int y1, int x2, int y2, Rgb colour) {
  const int side = surface.side();
  // Level and upright lines, the common ones, are runs of pixels clipped to the surface.
  if (y1 == y2) {
    const int from = std::max(std::min(x1, x2), 0);
    const int to = std::min(std::max(x1, x2), side - 1);
    if (y1 >= 0 && y1 < side && from <= to) FillRun(surface, from, to, y1, colour);
    return;
  }
  if (x1 == x2) {
    const int from = std::max(std::min(y1, y2), 0);
    const int to = std::min(std::max(y1, y2), side - 1);
    if (x1 >= 0 && x1 < side && from <= to) FillColumn(surface, x1, from, to, colour);
    return;
  }
  // Bresenham: exact for 45-degree lines too, both ends drawn.
  using Wide = long long;
  const Wide dx = std::llabs(Wide{x2} - x1);
  const Wide dy = -std::llabs(Wide{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  Wide err = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    surface.setPixel(x, y, colour);
    if (x == x2 && y == y2) break;
    const Wide e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void CopyRegion(const Raster& source, int sx, int sy, int w, int h, Raster& destination, int dx, int dy) {
  // Trim the region so that both its source and its destination lie on the surfaces;
  // 64-bit arithmetic keeps far-off arguments from overflowing.
  using Wide = long long;
  auto trim = [&](Wide& s, Wide& d, Wide& len) {
    const Wide cut = std::max({Wide{0}, -s, -d});
    s += cut;
    d += cut;
    len = std::min({len - cut, Wide{source.side()} - s, Wide{destination.side()} - d});
  };
  Wide x0 = sx, y0 = sy, x1 = dx, y1 = dy, width = w, height = h;
  trim(x0, x1, width);
  trim(y0, y1, height);
  if (width <= 0 || height <= 0) return;
  sx = static_cast<int>(x0);
  sy = static_cast<int>(y0);
  dx = static_cast<int>(x1);
  dy = static_cast<int>(y1);
  w = static_cast<int>(width);
  h = static_cast<int>(height);

  const std::size_t rowLength = 3 * static_cast<std::size_t>(w);
  if (&source == &destination) {
    // Copying within one surface: take the region out first so overlaps copy cleanly.
    std::vector<std::uint8_t> region(rowLength * static_cast<std::size_t>(h));
    const std::uint8_t* from = source.bytes().data();
    for (int row = 0; row < h; ++row)
      std::memcpy(region.data() + rowLength * static_cast<std::size_t>(row), from + Offset(source, sx, sy + row),
                  rowLength);
    std::uint8_t* to = destination.bytes().data();
    for (int row = 0; row < h; ++row)
      std::memcpy(to + Offset(destination, dx, dy + row), region.data() + rowLength * static_cast<std::size_t>(row),
                  rowLength);
    return;
  }
  const std::uint8_t* from = source.bytes().data();
  std::uint8_t* to = destination.bytes().data();
  for (int row = 0; row < h; ++row)
    std::memcpy(to + Offset(destination, dx, dy + row), from + Offset(source, sx, sy + row), rowLength);
}

}  // namespace tellurin
