// The land is painted as 3 x 3 blocks for speed. This compares it with the
// plain way of painting it: one 4 x 4 box per cell, column by column, each
// column from the top, every later box painting over the shared edges.
#include <gtest/gtest.h>

#include <random>

#include "preview/HslToRgb.h"
#include "preview/Views.h"
#include "PreviewTestSupport.h"

namespace tellurin {
namespace {

Raster SlowLand(const LevelImage& map, int mode, bool highlight) {
  Raster surface = FilledRaster(Rgb{9, 9, 9});
  const auto bytes = map.bytes();
  for (int c = 0; c < 128; ++c)
    for (int r = 0; r < 128; ++r) {
      const std::size_t at = static_cast<std::size_t>(127 - r) * 256 + 2 * static_cast<std::size_t>(c);
      const auto h = static_cast<std::uint16_t>(bytes[at] + 256 * bytes[at + 1]);
      const int a = highlight && InHighlightedSector(mode, c, r) ? 50 : 0;
      const Rgb base = HeightColour(h);
      const Rgb colour = ClampedRgb(base.r + a, base.g + a, base.b + a);
      FillBox(surface, 3 * c, 3 * r, 3 * c + 3, 3 * r + 3, colour, colour);
    }
  return surface;
}

LevelImage RandomHeights(unsigned seed) {
  LevelImage map;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> band(0, 3);
  std::uniform_int_distribution<int> small(0, 1100);
  std::uniform_int_distribution<int> any(0, 65535);
  for (int row = 0; row < kMapCells; ++row)
    for (int column = 0; column < kMapCells; ++column) {
      // Mostly heights whose colours differ, with water and huge heights mixed in.
      const int kind = band(random);
      const int h = kind == 0 ? 0 : (kind == 3 ? any(random) : small(random));
      map.setHeight(row, column, static_cast<std::uint16_t>(h));
    }
  return map;
}

class LandAgainstBoxes : public ::testing::TestWithParam<int> {};

TEST_P(LandAgainstBoxes, GivesTheSamePixelsAsOneBoxPerCell) {
  const int mode = GetParam();
  const LevelImage map = RandomHeights(1234u + static_cast<unsigned>(mode));
  for (bool highlight : {true, false}) {
    // Start from a surface full of marks that the land must cover.
    Raster fast = FilledRaster(Rgb{200, 0, 200});
    DrawSymmetryLines(fast, 5);
    DrawNorthView(map, mode, ViewOptions{.objects = false, .highlight = highlight}, fast);
    const Raster slow = SlowLand(map, mode, highlight);
    for (int y = 0; y < Raster::kSize; ++y)
      for (int x = 0; x < Raster::kSize; ++x)
        ASSERT_EQ(fast.pixel(x, y), slow.pixel(x, y))
            << "mode " << mode << " highlight " << highlight << " at " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LandAgainstBoxes, ::testing::Range(0, 6));

}  // namespace
}  // namespace tellurin
