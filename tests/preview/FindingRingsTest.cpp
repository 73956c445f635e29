// Rings around cells and objects that break the symmetry, and the current
// finding drawn stronger, pixel by pixel.

#include "preview/FindingRings.h"

#include <gtest/gtest.h>

#include "PreviewTestSupport.h"
#include "preview/Views.h"

namespace tellurin {
namespace {

constexpr ViewOptions kNoLines{.lines = false, .objects = true, .southView = true, .highlight = false};
constexpr Rgb kRed{255, 0, 0};

// Map cell (64, 64) is the 3 x 3 square at x 192..194, y 189..191.
constexpr AsymmetryMarks::CellBox kSingleCell{64, 64, 64, 64};

class FindingRings : public ::testing::Test {
 protected:
  void Refresh() { RefreshViews(map, 2, kNoLines, north, south, &marks); }

  LevelImage map;
  AsymmetryMarks marks;
  Raster north;
  Raster south;
};

TEST_F(FindingRings, SingleCellGetsAMagentaRingWithBevelledCorners) {
  marks.cells = {{64, 64}};
  marks.cellGroups = {kSingleCell};
  Refresh();
  EXPECT_EQ(north.pixel(193, 190), TintedRed(kWater));  // the cell
  // One unit clear of the cell, two units wide, on all four sides.
  for (const int d : {1, 2}) {
    EXPECT_EQ(north.pixel(193, 189 - d), kCellRingMagenta) << d;
    EXPECT_EQ(north.pixel(193, 191 + d), kCellRingMagenta) << d;
    EXPECT_EQ(north.pixel(192 - d, 190), kCellRingMagenta) << d;
    EXPECT_EQ(north.pixel(194 + d, 190), kCellRingMagenta) << d;
  }
  EXPECT_EQ(north.pixel(193, 186), kWater);  // outside the ring
  // Corners: the inner line is one unit short, the outer two.
  EXPECT_EQ(north.pixel(191, 188), kWater);
  EXPECT_EQ(north.pixel(192, 188), kCellRingMagenta);
  EXPECT_EQ(north.pixel(191, 187), kWater);
  EXPECT_EQ(north.pixel(192, 187), kCellRingMagenta);
  EXPECT_EQ(north.pixel(190, 188), kWater);
  // The south view shows the ring with the quadrants exchanged.
  EXPECT_EQ(south.pixel((193 + 192) % 384, (188 + 192) % 384), kCellRingMagenta);
}

TEST_F(FindingRings, ObjectRingsStayRedAndSquare) {
  ObjectRecord record = map.slot(0);
  record.bytes()[field::Type] = 1;
  record.setPosX(100);
  record.setPosY(100);
  marks.objects = {{100, 100}};
  Refresh();
  const MarkCorner corner = ObjectMarkCorner(100, 100);
  EXPECT_EQ(north.pixel(corner.x - 2, corner.y - 2), kRed);  // a square corner
  EXPECT_EQ(north.pixel(corner.x - 3, corner.y - 3), kRed);
  EXPECT_EQ(north.pixel(corner.x + 1, corner.y - 4), kWater);
}

TEST_F(FindingRings, CurrentCellGroupIsThickerWithAWhiteAndABlackEdge) {
  marks.cells = {{64, 64}};
  marks.cellGroups = {kSingleCell};
  marks.current = AsymmetryMarks::Current{kSingleCell, std::nullopt, std::nullopt};
  Refresh();
  EXPECT_EQ(north.pixel(193, 186), kCellRingMagenta);
  EXPECT_EQ(north.pixel(193, 185), kEdgeWhite);
  EXPECT_EQ(north.pixel(193, 184), kBlack);
  EXPECT_EQ(north.pixel(193, 183), kWater);
  EXPECT_EQ(north.pixel(199, 190), kBlack);
}

TEST_F(FindingRings, CurrentMissingCopyAlsoMarksWhereTheCopyBelongs) {
  ObjectRecord record = map.slot(0);
  record.bytes()[field::Type] = 1;
  record.setPosX(10);
  record.setPosY(20);
  marks.objects = {{10, 20}};
  marks.current = AsymmetryMarks::Current{std::nullopt, AsymmetryMarks::Object{10, 20}, AsymmetryMarks::Object{245, 235}};
  Refresh();
  const MarkCorner object = ObjectMarkCorner(10, 20);
  EXPECT_EQ(north.pixel(object.x + 1, object.y - 4), kRed);  // three units of ring
  EXPECT_EQ(north.pixel(object.x + 1, object.y - 5), kEdgeWhite);
  EXPECT_EQ(north.pixel(object.x + 1, object.y - 6), kBlack);
  const MarkCorner expected = ObjectMarkCorner(245, 235);
  EXPECT_EQ(north.pixel(expected.x + 1, expected.y - 2), kEdgeWhite);
  EXPECT_EQ(north.pixel(expected.x + 1, expected.y - 3), kBlack);
  EXPECT_EQ(north.pixel(expected.x + 1, expected.y + 1), kWater);  // nothing stands there
}

}  // namespace
}  // namespace tellurin
