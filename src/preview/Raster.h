#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tellurin {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// Channels above 255 count as 255.
constexpr Rgb ClampedRgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return {c(r), c(g), c(b)};
}

// A rectangle of pixels, both edges included.
struct PixelBox {
  int left, top, right, bottom;
  bool operator==(const PixelBox&) const = default;
};

// A square picture surface of RGB pixels, origin top left, x to the right, y
// downward: a view at some number of pixels a map cell. Pixels are stored row
// by row, three bytes each (R, G, B). The standard view, the one pictures are
// saved at, is 384 x 384: three pixels a cell.
class Raster {
 public:
  static constexpr int kSize = 384;  // the standard view's side

  explicit Raster(int side = kSize);

  int side() const { return side_; }
  // Makes the surface `side` pixels square; what it held is left undefined.
  // Its memory is kept for when it grows back, so that zooming in and out
  // does not allocate and touch fresh memory each time.
  void resize(int side);
  std::size_t rowBytes() const { return 3 * static_cast<std::size_t>(side_); }

  Rgb pixel(int x, int y) const;            // outside the surface: black
  void setPixel(int x, int y, Rgb colour);  // outside the surface: ignored
  bool inside(int x, int y) const { return x >= 0 && x < side_ && y >= 0 && y < side_; }

  std::span<std::uint8_t> bytes() { return data_; }
  std::span<const std::uint8_t> bytes() const { return data_; }

  bool operator==(const Raster& other) const = default;

 private:
  int side_;
  std::vector<std::uint8_t> data_;
};

// Box with corners (x1, y1) and (x2, y2), both edges included: a one-pixel
// outline in `outline`, the inside in `fill`; clipped at the surface's edges.
void FillBox(Raster& surface, int x1, int y1, int x2, int y2, Rgb outline, Rgb fill);
// Line including both end points; horizontal, vertical or 45-degree lines.
void DrawLine(Raster& surface, int x1, int y1, int x2, int y2, Rgb colour);
// Plain unscaled copy of a w x h region; parts outside either surface are skipped.
void CopyRegion(const Raster& source, int sx, int sy, int w, int h, Raster& destination, int dx, int dy);

}  // namespace tellurin
