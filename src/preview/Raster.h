#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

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

// A picture surface: 384 x 384 pixels of RGB, one pixel per view unit, origin
// top left, x to the right, y downward. Pixels are stored row by row, three
// bytes each (R, G, B), so a row is 1152 bytes.
class Raster {
 public:
  static constexpr int kSize = 384;
  static constexpr std::size_t kRowBytes = 3 * kSize;
  static constexpr std::size_t kBytes = kRowBytes * kSize;

  Raster();
  Raster(const Raster& other);
  Raster& operator=(const Raster& other);

  Rgb pixel(int x, int y) const;  // outside the surface: black
  void setPixel(int x, int y, Rgb colour);  // outside the surface: ignored

  std::span<std::uint8_t, kBytes> bytes() { return *data_; }
  std::span<const std::uint8_t, kBytes> bytes() const { return *data_; }

  bool operator==(const Raster& other) const { return *data_ == *other.data_; }

 private:
  std::unique_ptr<std::array<std::uint8_t, kBytes>> data_;
};

// Box with corners (x1, y1) and (x2, y2), both edges included: a one-pixel
// outline in `outline`, the inside in `fill`; clipped at the surface's edges.
void FillBox(Raster& surface, int x1, int y1, int x2, int y2, Rgb outline, Rgb fill);
// Line including both end points; horizontal, vertical or 45-degree lines.
void DrawLine(Raster& surface, int x1, int y1, int x2, int y2, Rgb colour);
// Plain unscaled copy of a w x h region; parts outside either surface are skipped.
void CopyRegion(const Raster& source, int sx, int sy, int w, int h, Raster& destination, int dx, int dy);

}  // namespace tellurin
