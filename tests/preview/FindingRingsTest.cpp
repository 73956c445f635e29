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

// The ellipse through the corners of the cell's square has a radius of 2.12
// units about (193.5, 190.5); the ring runs from 1 to 3 units outside it,
// taking the pixels whose centres lie 3.12 to 5.12 units from there.
TEST_F(FindingRings, SingleCellGetsAMagentaOval) {
  marks.cells = {{64, 64}};
  marks.cellGroups = {kSingleCell};
  Refresh();
  EXPECT_EQ(north.pixel(193, 190), TintedRed(kWater));  // the cell
  for (const int d : {4, 5}) {
    EXPECT_EQ(north.pixel(193, 190 - d), kCellRingMagenta) << d;
    EXPECT_EQ(north.pixel(193, 190 + d), kCellRingMagenta) << d;
    EXPECT_EQ(north.pixel(193 - d, 190), kCellRingMagenta) << d;
    EXPECT_EQ(north.pixel(193 + d, 190), kCellRingMagenta) << d;
  }
  EXPECT_EQ(north.pixel(193, 187), kWater);  // between the cell and the ring
  EXPECT_EQ(north.pixel(193, 184), kWater);  // outside the ring
  // Round at the corners: 4.24 units out on the diagonal is on the ring, and
  // the corner of a square ring of the same reach is not.
  EXPECT_EQ(north.pixel(190, 187), kCellRingMagenta);
  EXPECT_EQ(north.pixel(188, 185), kWater);
  // The south view shows the ring with the quadrants exchanged.
  EXPECT_EQ(south.pixel(193 + 192 - 384, 186 + 192), kCellRingMagenta);
}

// The map wraps, and so do the rings: a cell in the bottom-left corner is
// ringed at all four corners of the view, as it is on the single cell in the
// middle; a group as wide as the map is not drawn again across.
TEST_F(FindingRings, RingsWrapAroundTheEdgesAsTheMapDoes) {
  marks.cells = {{0, 0}};
  marks.cellGroups = {{0, 0, 0, 0}};  // x 0..2, y 381..383: centre (1.5, 382.5)
  Refresh();
  EXPECT_EQ(north.pixel(1, 382 - 4), kCellRingMagenta);        // above it, in the view
  EXPECT_EQ(north.pixel(1 + 4, 382), kCellRingMagenta);        // right of it
  EXPECT_EQ(north.pixel(1, 382 + 4 - 384), kCellRingMagenta);  // below it: the top edge
  EXPECT_EQ(north.pixel(1 - 4 + 384, 382), kCellRingMagenta);  // left of it: the right edge
  EXPECT_EQ(north.pixel(382, 1), kCellRingMagenta);            // the far corner gets its arc too

  marks.cells.clear();
  marks.cellGroups = {{0, 127, 0, 127}};  // the whole map: only the part inside shows
  Refresh();
  EXPECT_EQ(north.pixel(302, 191), kWater);  // where a copy a view's width over would pass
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
  // Three units of magenta, one of white, one of black: 3.12 to 8.12 units out.
  EXPECT_EQ(north.pixel(193, 184), kCellRingMagenta);
  EXPECT_EQ(north.pixel(193, 183), kEdgeWhite);
  EXPECT_EQ(north.pixel(193, 182), kBlack);
  EXPECT_EQ(north.pixel(193, 181), kWater);
  EXPECT_EQ(north.pixel(201, 190), kBlack);
}

TEST_F(FindingRings, CurrentMissingCopyAlsoMarksWhereTheCopyBelongs) {
  ObjectRecord record = map.slot(0);
  record.bytes()[field::Type] = 1;
  record.setPosX(10);
  record.setPosY(20);
  marks.objects = {{10, 20}};
  marks.current =
      AsymmetryMarks::Current{std::nullopt, AsymmetryMarks::Object{10, 20}, AsymmetryMarks::Object{245, 235}};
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
