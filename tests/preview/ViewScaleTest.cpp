// The views at 1, 3, 8 and 16 pixels a cell: every size drawn sharp by the
// same code, each mark where the one cell mapping says.

#include <gtest/gtest.h>

#include "PreviewTestSupport.h"
#include "preview/AsymmetryMarks.h"
#include "preview/FindingRings.h"
#include "preview/Readout.h"
#include "preview/SelectionOutline.h"
#include "preview/ViewScale.h"
#include "preview/Views.h"
#include "preview/WalkLines.h"

namespace tellurin {
namespace {

constexpr int kSizes[] = {1, 3, 8, 16};
constexpr ViewOptions kLandOnly{.lines = false, .objects = false, .southView = true, .highlight = false};

LevelImage Hills() {
  LevelImage map;
  for (int row = 0; row < kMapCells; ++row)
    for (int column = 0; column < kMapCells; ++column)
      map.setHeight(row, column, static_cast<std::uint16_t>((row * 37 + column * 11) % 1100));
  return map;
}

// Every pixel of a view at `k` against a rule.
template <typename Rule>
void ExpectEveryPixel(const Raster& raster, Rule expected) {
  for (int y = 0; y < raster.side(); ++y)
    for (int x = 0; x < raster.side(); ++x) ASSERT_EQ(raster.pixel(x, y), expected(x, y)) << "at " << x << ", " << y;
}

TEST(ViewScale, TheStandardSizesAreTheStandardViewsAndGrowSlowerThanTheCells) {
  const ViewScale standard = ScaleOf(kStandardCellPixels);
  EXPECT_EQ(standard.side(), Raster::kSize);
  EXPECT_EQ((std::array{standard.line, standard.mark, standard.ringGap, standard.ring, standard.ovalGap}),
            (std::array{1, 4, 2, 2, 1}));
  for (int k = kMinCellPixels; k <= kMaxCellPixels; ++k) {
    const ViewScale scale = ScaleOf(k);
    EXPECT_EQ(scale.side(), 128 * k);
    EXPECT_GE(scale.line, 1);
    EXPECT_LE(scale.line, (k + 3) / 4) << k;  // a line never hides a quarter of a cell
    EXPECT_EQ(scale.mark, k + 1);             // a mark stays about a cell
    EXPECT_EQ(scale.markOutlined(), k >= 3);
  }
  EXPECT_EQ(ScaleOf(0).cell, 1);
  EXPECT_EQ(ScaleOf(40).cell, 16);
}

TEST(ViewScale, EachCellIsAKByKBlockOfItsColourAndTheSouthViewItsQuartersExchanged) {
  const LevelImage map = Hills();
  Raster oneNorth = ViewRaster(1), oneSouth = ViewRaster(1);
  RefreshViews(map, 2, kLandOnly, oneNorth, oneSouth);
  for (const int k : kSizes) {
    SCOPED_TRACE(k);
    Raster north = ViewRaster(k), south = ViewRaster(1);  // the south view takes the north one's size
    RefreshViews(map, 2, kLandOnly, north, south);
    ASSERT_EQ(south.side(), 128 * k);
    ExpectEveryPixel(north, [&](int x, int y) { return oneNorth.pixel(x / k, y / k); });
    ExpectEveryPixel(south, [&](int x, int y) { return oneSouth.pixel(x / k, y / k); });
  }
}

TEST(ViewScale, LinesLieOnTheMiddleAndEdgesAtEverySize) {
  struct Case {
    int k;
    std::vector<int> columns;  // the black columns of mode 0
  };
  const Case cases[] = {
      {1, {0, 63, 127}},
      {3, {0, 191, 383}},
      {8, {0, 1, 511, 512, 1022, 1023}},
      {16, {0, 1, 2, 3, 1022, 1023, 1024, 1025, 2044, 2045, 2046, 2047}},
  };
  const LevelImage map;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Raster north = ViewRaster(c.k), south = ViewRaster(c.k);
    RefreshViews(map, 0, {.objects = false, .highlight = false}, north, south);
    for (int x = 0; x < north.side(); ++x) {
      const bool line = std::find(c.columns.begin(), c.columns.end(), x) != c.columns.end();
      EXPECT_EQ(north.pixel(x, 40), line ? kBlack : kWater) << x;
    }
    // Mode 3's diagonal as wide as the lines, through the corners.
    RefreshViews(map, 3, {.objects = false, .highlight = false}, north, south);
    const int width = ScaleOf(c.k).line;
    const int side = north.side();
    for (const int at : {0, side / 2, side - 1}) {
      for (int d = -(width - 1) / 2; d <= width / 2; ++d) {
        if (at + d >= 0 && at + d < side) {
          EXPECT_EQ(north.pixel(at + d, at), kBlack) << at << " " << d;
        }
      }
      if (at + width / 2 + 1 < side) {
        EXPECT_EQ(north.pixel(at + width / 2 + 1, at), kWater) << at;
      }
    }
  }
}

TEST(ViewScale, ObjectMarksSitOnTheirHalfCellsAtEverySize) {
  LevelImage map;
  ObjectRecord slot = map.slot(0);
  slot.bytes()[1] = 1;
  slot.setOwner(kOwnerRed);
  slot.setPosX(41);   // half way into cell 20
  slot.setPosY(200);  // the start of cell 100
  // k times the position over two, ties to the even pixel.
  const MarkCorner corners[] = {{20, 28}, {62, 82}, {164, 220}, {328, 440}};
  for (std::size_t i = 0; i < std::size(kSizes); ++i) {
    const int k = kSizes[i];
    SCOPED_TRACE(k);
    const ViewScale scale = ScaleOf(k);
    Raster north = ViewRaster(k), south = ViewRaster(k);
    RefreshViews(map, 2, {.lines = false, .highlight = false}, north, south);
    const MarkCorner corner = ObjectMarkCorner(41, 200, scale);
    EXPECT_EQ(corner.x, corners[i].x);
    EXPECT_EQ(corner.y, corners[i].y);
    const int last = scale.mark - 1;
    // Outlined in black where there is room for both; all red where not.
    const Rgb edge = scale.markOutlined() ? kBlack : OwnerColour(kOwnerRed);
    EXPECT_EQ(north.pixel(corner.x, corner.y), edge);
    EXPECT_EQ(north.pixel(corner.x + last, corner.y + last), edge);
    EXPECT_EQ(north.pixel(corner.x + last / 2, corner.y + last / 2), OwnerColour(kOwnerRed));
    EXPECT_EQ(north.pixel(corner.x + scale.mark, corner.y), kWater);
    EXPECT_EQ(north.pixel(corner.x - 1, corner.y), kWater);
    // The readout finds the object on every pixel of its mark and nowhere beside it.
    const ViewPlace place{k, 0, 0};
    EXPECT_TRUE(ReadAt(map, View::North, corner.x + last, corner.y, true, place).object);
    EXPECT_FALSE(ReadAt(map, View::North, corner.x + scale.mark, corner.y, true, place).object);
  }
}

TEST(ViewScale, MarksRingsPathsAndOutlinesCoverTheCellsTheMappingNames) {
  for (const int k : kSizes) {
    SCOPED_TRACE(k);
    const ViewScale scale = ScaleOf(k);
    const Raster water = [k] {
      Raster raster = ViewRaster(k);
      FillBox(raster, 0, 0, raster.side() - 1, raster.side() - 1, kWater, kWater);
      return raster;
    }();
    // A tinted cell: its whole block, nothing beside it. Map row 0 is the bottom row.
    Raster tinted = water;
    TintCells(tinted, {{0, 5}});
    const int bottom = tinted.side() - 1;
    EXPECT_EQ(tinted.pixel(5 * k, bottom), TintedRed(kWater));
    EXPECT_EQ(tinted.pixel(6 * k - 1, bottom - (k - 1)), TintedRed(kWater));
    EXPECT_EQ(tinted.pixel(6 * k, bottom), kWater);
    EXPECT_EQ(tinted.pixel(5 * k, bottom - k), kWater);

    // An object's ring: ringGap clear of its mark, ring wide.
    Raster ringed = water;
    RingObjects(ringed, {{100, 100}});
    const MarkCorner corner = ObjectMarkCorner(100, 100, scale);
    const int inner = corner.x - scale.ringGap;
    EXPECT_EQ(ringed.pixel(inner, corner.y), kMarkRed);
    EXPECT_EQ(ringed.pixel(inner - scale.ring + 1, corner.y), kMarkRed);
    EXPECT_EQ(ringed.pixel(inner + 1, corner.y), kWater);
    EXPECT_EQ(ringed.pixel(inner - scale.ring, corner.y), kWater);

    // A walk along a row: cyan through the cells' middles, from the first cell to the last.
    Raster walked = water;
    const PlayerWalk walk{0, 1, {{10, 20}, {10, 21}, {10, 22}}, 2};
    DrawWalks(walked, std::span(&walk, 1));
    const int y = k * (127 - 10) + k / 2;
    EXPECT_EQ(walked.pixel(20 * k + k / 2, y), kWalkCyan);
    EXPECT_EQ(walked.pixel(22 * k + k / 2, y), kWalkCyan);
    // Across the line: its width in cyan, one edge pixel each side.
    const int low = y - (scale.line - 1) / 2;
    const int high = y + scale.line / 2;
    EXPECT_EQ(walked.pixel(21 * k, low), kWalkCyan);
    EXPECT_EQ(walked.pixel(21 * k, high), kWalkCyan);
    EXPECT_EQ(walked.pixel(21 * k, low - 1), kWalkEdge);
    EXPECT_EQ(walked.pixel(21 * k, high + 1), kWalkEdge);
    EXPECT_EQ(walked.pixel(21 * k, high + 2), kWater);

    // A selected region's outline on the edge cells' outer pixels, the region's own twice as wide.
    Raster north = water, south = water;
    DrawSelection(north, &south, AffectedArea(MapRegion{10, 10, 20, 20}, SymmetryFamily::Mirror, 2));
    const int left = 10 * k;
    const int top = k * (127 - 20);
    EXPECT_NE(north.pixel(left, top + 1), kWater);
    EXPECT_NE(north.pixel(left + 2 * scale.line - 1, top + 2 * scale.line + 1), kWater);
    EXPECT_EQ(north.pixel(left + 2 * scale.line, top + 2 * scale.line + 1), kWater);
    EXPECT_EQ(north.pixel(left - 1, top + 1), kWater);
    // The south view has the same outline with its quarters exchanged.
    const int half = north.side() / 2;
    EXPECT_EQ(south.pixel((left + half) % north.side(), (top + 1 + half) % north.side()), north.pixel(left, top + 1));
  }
}

TEST(ViewScale, TheCurrentFindingsBoundsHoldItsRings) {
  for (const int k : kSizes) {
    SCOPED_TRACE(k);
    const AsymmetryMarks::Current current{AsymmetryMarks::CellBox{40, 44, 60, 61}, std::nullopt, std::nullopt};
    Raster drawn = ViewRaster(k);
    const Raster blank = drawn;
    MarkCurrentFinding(drawn, current);
    const std::optional<PixelBox> bounds = CurrentFindingBounds(current, ScaleOf(k));
    ASSERT_TRUE(bounds);
    for (int y = 0; y < drawn.side(); ++y)
      for (int x = 0; x < drawn.side(); ++x)
        if (drawn.pixel(x, y) != blank.pixel(x, y)) {
          ASSERT_TRUE(x >= bounds->left && x <= bounds->right && y >= bounds->top && y <= bounds->bottom)
              << x << "," << y;
        }
    // The cells themselves lie inside.
    EXPECT_LE(bounds->left, 60 * k);
    EXPECT_GE(bounds->right, 62 * k - 1);
  }
  EXPECT_FALSE(CurrentFindingBounds({}, ScaleOf(3)));
}

TEST(CellAtPixel, MapsABoxPixelAtAnyZoomScrollAndMargin) {
  struct Case {
    View view;
    ViewPlace place;
    int x, y;
    MapCell cell;
  };
  const Case cases[] = {
      {View::North, {3, 0, 0}, 0, 383, {0, 0}},
      {View::North, {3, 0, 0}, 383, 0, {127, 127}},
      {View::North, {1, 10, 10}, 10, 137, {0, 0}},            // a margin of ten pixels round the picture
      {View::North, {1, 10, 10}, 0, 0, {127, 0}},             // in the margin: the nearest cell
      {View::North, {8, -800, -240}, 0, 0, {127 - 30, 100}},  // scrolled to column 100, row 97
      {View::North, {8, -800, -240}, 7, 7, {127 - 30, 100}},
      {View::North, {8, -800, -240}, 8, 8, {127 - 31, 101}},
      {View::North, {16, -2000, 0}, 1000, 5000, {0, 127}},  // past the picture: its edge
      {View::South, {3, 0, 0}, 191, 191, {0, 127}},
      {View::South, {8, -512, -512}, 0, 0, {127, 0}},  // the south view's middle is the north one's corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellAtPixel(c.view, c.x, c.y, c.place), c.cell) << c.place.cellPixels << " " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace tellurin
