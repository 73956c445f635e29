/*
 * Exercises the pixel surface and the calls that draw on it (boxes, lines and region copies) by
 * painting a surface and reading it back. Expected results come from rules or pixel sets worked
 * out in the tests themselves. Box and clipped-copy cases are compared over the whole surface, so
 * a stray write fails as surely as a missing one. Coordinates may lie off the surface, and the
 * drawing calls must clip them rather than wrap or move the shape.
 */
#include "preview/Raster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "PreviewTestSupport.h"

namespace tellurin {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};

TEST(Raster, PixelsOutsideTheSurfaceReadBlackAndIgnoreWrites) {
  Raster raster = FilledRaster(kWhite);
  const Raster before = raster;
  // Valid coordinates run from 0 to 383, so these points lie one step past each edge and
  // diagonally past the far corner. A write that wrapped into a neighbouring row would show in the
  // comparison with the copy.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {384, 0}, {0, 384}, {384, 384}}) {
    EXPECT_EQ(raster.pixel(x, y), (Rgb{0, 0, 0}));
    raster.setPixel(x, y, kRed);
  }
  EXPECT_EQ(raster, before);
}

TEST(Raster, StoresRowsOfThreeBytesFromTheTopLeft) {
  Raster raster = FilledRaster(kWhite);
  raster.setPixel(2, 1, Rgb{10, 20, 30});
  // Row 1 starts one stride in and pixel 2 six bytes after that. Taking the stride from rowBytes()
  // keeps the test independent of any padding at the row ends.
  const std::size_t at = raster.rowBytes() * 1 + 3 * 2;
  EXPECT_EQ(raster.bytes()[at], 10);
  EXPECT_EQ(raster.bytes()[at + 1], 20);
  EXPECT_EQ(raster.bytes()[at + 2], 30);
}

TEST(Raster, CopiesAreIndependent) {
  Raster a = FilledRaster(kWhite);
  Raster b = a;
  b.setPixel(5, 5, kRed);
  EXPECT_EQ(a.pixel(5, 5), kWhite);
  // Assignment is checked apart from construction: a must take over the red pixel at (5, 5) yet
  // miss the later write to b.
  a = b;
  b.setPixel(6, 6, kRed);
  EXPECT_EQ(a.pixel(5, 5), kRed);
  EXPECT_EQ(a.pixel(6, 6), kWhite);
}

// Expected colour of a pixel for a box with the given (ordered) corners.
Rgb BoxPixel(int x, int y, int left, int top, int right, int bottom) {
  if (x < left || x > right || y < top || y > bottom) return kWhite;
  // The outline wins over the fill, so a box one or two pixels wide has no blue at all. It follows
  // the box's real corners, not the surface edge: for PastTopLeft, -2 to 1, pixel (1, 0) is red
  // but (0, 0) is blue.
  if (x == left || x == right || y == top || y == bottom) return kRed;
  return kBlue;
}

struct BoxCase {
  const char* name;
  int x1, y1, x2, y2;
};

class FillBoxCases : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FillBoxCases, PaintsOutlineRingAndInsideBothEdgesIncludedAndClipped) {
  const BoxCase box = GetParam();
  Raster raster = FilledRaster(kWhite);
  FillBox(raster, box.x1, box.y1, box.x2, box.y2, kRed, kBlue);
  // FillBox gets the corners as given, while BoxPixel needs them ordered; CornersSwapped must
  // therefore paint the same box as Square4.
  const int left = std::min(box.x1, box.x2), right = std::max(box.x1, box.x2);
  const int top = std::min(box.y1, box.y2), bottom = std::max(box.y1, box.y2);
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x)
      ASSERT_EQ(raster.pixel(x, y), BoxPixel(x, y, left, top, right, bottom)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FillBoxCases,
    ::testing::Values(BoxCase{"Square4", 10, 20, 13, 23}, BoxCase{"CornersSwapped", 13, 23, 10, 20},
                      BoxCase{"OnePixel", 7, 7, 7, 7}, BoxCase{"TwoWideAllOutline", 5, 5, 6, 9},
                      BoxCase{"PastTopLeft", -2, -2, 1, 1}, BoxCase{"PastBottomRight", 382, 382, 385, 385},
                      BoxCase{"WiderThanSurface", -5, 100, 400, 104}, BoxCase{"EntirelyOutside", 390, 10, 400, 20},
                      BoxCase{"WholeSurface", 0, 0, 383, 383}),
    [](const auto& info) { return std::string(info.param.name); });

// Returning a set drops painting order and repeated writes, so two lines are equal when they cover
// the same pixels.
std::set<std::pair<int, int>> RedPixels(const Raster& raster) {
  std::set<std::pair<int, int>> found;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x)
      if (raster.pixel(x, y) == kRed) found.insert({x, y});
  return found;
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::set<std::pair<int, int>> pixels;
};

class DrawLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLineCases, PaintsBothEndsAndEveryPixelBetween) {
  const LineCase& line = GetParam();
  Raster forward = FilledRaster(kWhite);
  DrawLine(forward, line.x1, line.y1, line.x2, line.y2, kRed);
  EXPECT_EQ(RedPixels(forward), line.pixels);
  // Drawing from the other end must give the identical pixels, so a line may not depend on which
  // end is named first.
  Raster backward = FilledRaster(kWhite);
  DrawLine(backward, line.x2, line.y2, line.x1, line.y1, kRed);
  EXPECT_EQ(RedPixels(backward), line.pixels);
}

INSTANTIATE_TEST_SUITE_P(Lines, DrawLineCases,
                         ::testing::Values(LineCase{"Point", 4, 4, 4, 4, {{4, 4}}},
                                           LineCase{"Horizontal", 2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                                           LineCase{"Vertical", 7, 1, 7, 3, {{7, 1}, {7, 2}, {7, 3}}},
                                           LineCase{"Falling", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                                           LineCase{"Rising", 0, 383, 2, 381, {{0, 383}, {1, 382}, {2, 381}}},
                                           LineCase{"ClippedAtEdge", 381, 5, 386, 5, {{381, 5}, {382, 5}, {383, 5}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLine, SteepLineIsUnbrokenWithOnePixelPerRow) {
  Raster raster = FilledRaster(kWhite);
  DrawLine(raster, 10, 10, 13, 20, kRed);
  const auto pixels = RedPixels(raster);
  // Rows 10 to 20 are eleven, so eleven pixels together with eleven distinct rows, checked at the
  // end, prove exactly one pixel in each.
  ASSERT_EQ(pixels.size(), 11u);
  EXPECT_TRUE(pixels.count({10, 10}));
  EXPECT_TRUE(pixels.count({13, 20}));
  std::set<int> rows;
  for (auto [x, y] : pixels) {
    rows.insert(y);
    if (y > 10) {
      const bool linked = pixels.count({x, y - 1}) || pixels.count({x - 1, y - 1}) || pixels.count({x + 1, y - 1});
      EXPECT_TRUE(linked) << "gap above " << x << ", " << y;
    }
  }
  EXPECT_EQ(rows.size(), 11u);
}

// Gives pixels colours that tell their position. The casts keep the low eight bits, so the colours
// repeat every 256 pixels, and a copy displaced by less than that is noticed. Pure green never
// occurs: red 0 with green 255 forces blue to 255, so the kGreen background cannot be mistaken for
// copied pixels.
Raster Pattern() {
  Raster raster;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x)
      raster.setPixel(
          x, y, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)});
  return raster;
}

TEST(CopyRegion, CopiesTheRegionUnscaledAndNothingElse) {
  const Raster source = Pattern();
  Raster target = FilledRaster(kGreen);
  CopyRegion(source, 10, 20, 5, 3, target, 100, 200);
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x) {
      const bool inside = x >= 100 && x < 105 && y >= 200 && y < 203;
      ASSERT_EQ(target.pixel(x, y), inside ? source.pixel(x - 90, y - 180) : kGreen) << x << ", " << y;
    }
}

struct ClipCase {
  const char* name;
  int sx, sy, w, h, dx, dy;
};

class CopyRegionClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(CopyRegionClipping, CopiesOnlyPixelsOnBothSurfaces) {
  const ClipCase c = GetParam();
  const Raster source = Pattern();
  Raster target = FilledRaster(kGreen);
  CopyRegion(source, c.sx, c.sy, c.w, c.h, target, c.dx, c.dy);
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x) {
      // Walks back from a target pixel to its source. For DestinationBeforeEdge, target column 0
      // comes from 0 + 3 + 5 = 8, and columns 0 to 6 are filled.
      const int fromX = x - c.dx + c.sx;
      const int fromY = y - c.dy + c.sy;
      const bool copied = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h && fromX >= 0 &&
                          fromX < Raster::kSize && fromY >= 0 && fromY < Raster::kSize;
      ASSERT_EQ(target.pixel(x, y), copied ? source.pixel(fromX, fromY) : kGreen) << x << ", " << y;
    }
}

// Clipping one surface must shift the other to match: in SourceBeforeEdge the first six columns
// have no source, so copying starts at target column 56, not 50. In FarAway the source start plus
// the width is 4000000000, more than a 32-bit int holds, and nothing may be copied.
INSTANTIATE_TEST_SUITE_P(Regions, CopyRegionClipping,
                         ::testing::Values(ClipCase{"DestinationPastEdge", 0, 0, 10, 10, 380, 378},
                                           ClipCase{"DestinationBeforeEdge", 5, 5, 10, 10, -3, -4},
                                           ClipCase{"SourcePastEdge", 378, 380, 10, 10, 50, 60},
                                           ClipCase{"SourceBeforeEdge", -6, -2, 10, 10, 50, 60},
                                           ClipCase{"EmptyRegion", 0, 0, 0, 10, 0, 0},
                                           ClipCase{"FarAway", 2000000000, 0, 2000000000, 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyRegion, OverlappingCopyWithinOneSurfaceTakesTheOriginalPixels) {
  const Raster original = Pattern();
  Raster raster = original;
  // Source and target overlap, so a plain copy from the top left would read pixels it had already
  // replaced. Target (30, 20) needs the original (20, 15), which is itself a target pixel.
  CopyRegion(raster, 10, 10, 50, 50, raster, 20, 15);
  for (int y = 15; y < 65; ++y)
    for (int x = 20; x < 70; ++x) ASSERT_EQ(raster.pixel(x, y), original.pixel(x - 10, y - 5)) << x << ", " << y;
  EXPECT_EQ(raster.pixel(10, 10), original.pixel(10, 10));
}

}  // namespace
}  // namespace tellurin
