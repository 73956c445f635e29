/*
 * Checks how a level becomes the north and south views: land colours, the lightened source sector,
 * object marks and symmetry lines, and the partial redraw of changed cells. The fixture tests edit
 * a level, refresh both surfaces and compare pixels with rules written out here. Painting order
 * matters throughout: land first, then marks in slot order, then lines on top. Three coordinate
 * systems meet: map rows count from the bottom, display rows from the top, and the south view
 * shifts both axes by half a view. Outside the redraw tests a cell is three pixels wide.
 */
#include "preview/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>

#include "preview/HslToRgb.h"
#include "PreviewTestSupport.h"

namespace tellurin {
namespace {

constexpr Rgb kLightWater{185, 206, 255};
constexpr Rgb kStale{1, 2, 3};  // what a surface held before the refresh
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

// Relies on the defaults of ViewOptions: the tests using it expect lines, objects, the south view
// and the highlight to be on.
constexpr ViewOptions kAllOn{};
constexpr ViewOptions kLandOnly{.lines = false, .objects = false, .southView = false, .highlight = false};

// Pixel in the middle of display cell (c, r).
Rgb CellPixel(const Raster& raster, int c, int r) { return raster.pixel(3 * c + 1, 3 * r + 1); }

// GoogleTest builds a new fixture for each test, so each starts from an unedited level and two
// surfaces filled with the stale colour. A pixel that a refresh fails to paint keeps that colour
// and breaks the comparison.
class ViewsTest : public ::testing::Test {
 protected:
  void Refresh(int mode, const ViewOptions& options) { RefreshViews(map, mode, options, north, south); }

  // Every pixel of the surface against a rule.
  static void ExpectEveryPixel(const Raster& raster, const std::function<Rgb(int, int)>& expected) {
    // ASSERT_EQ leaves only this helper at the first wrong pixel; the calling test carries on with
    // its next statement.
    for (int y = 0; y < Raster::kSize; ++y)
      for (int x = 0; x < Raster::kSize; ++x) ASSERT_EQ(raster.pixel(x, y), expected(x, y)) << "at " << x << ", " << y;
  }

  void PlaceObject(int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner, std::uint8_t posX,
                   std::uint8_t posY) {
    // Byte 0 holds the subtype and byte 1 the type, the order of the parameters. The tests depend
    // on writes through bytes() and the setters landing in the map itself. Calling this again for
    // a slot replaces its object, and two zero bytes leave the slot empty whatever owner and
    // position say.
    auto bytes = map.slot(slot).bytes();
    bytes[0] = subtype;
    bytes[1] = type;
    map.slot(slot).setOwner(owner);
    map.slot(slot).setPosX(posX);
    map.slot(slot).setPosY(posY);
  }

  LevelImage map;
  Raster north = FilledRaster(kStale);
  Raster south = FilledRaster(kStale);
};

bool OnModeTwoLine(int x, int y) {
  // The view has an even width, so its middle falls between pixels 191 and 192; the one-pixel line
  // takes 191. Three such positions on each axis make the six lines.
  auto edge = [](int v) { return v == 0 || v == 191 || v == 383; };
  return edge(x) || edge(y);
}

TEST_F(ViewsTest, EmptyLevelInModeTwoIsWaterWithLightBottomLeftAndSixLines) {
  Refresh(2, kAllOn);
  ExpectEveryPixel(north, [](int x, int y) {
    if (OnModeTwoLine(x, y)) return kBlack;
    return x < 192 && y >= 192 ? kLightWater : kWater;
  });
  // The south view shows the light quadrant at the top right, with its own lines on top.
  ExpectEveryPixel(south, [](int x, int y) {
    if (OnModeTwoLine(x, y)) return kBlack;
    return x >= 192 && y < 192 ? kLightWater : kWater;
  });
}

TEST_F(ViewsTest, SouthViewIsTheNorthViewWithQuadrantsExchanged) {
  for (int row = 0; row < kMapCells; ++row)
    for (int column = 0; column < kMapCells; ++column)
      map.setHeight(row, column, static_cast<std::uint16_t>((row * 37 + column * 11) % 1100));
  PlaceObject(0, 1, 1, 1, 10, 20);
  PlaceObject(1, 1, 1, 2, 200, 240);
  // Lines stay off because they are drawn on each view at the same places and would break the
  // exchange rule. Shifting by 192 modulo 384 is its own inverse, so the same formula serves in
  // both directions.
  Refresh(2, {.lines = false, .objects = true, .southView = true, .highlight = true});
  ExpectEveryPixel(south, [this](int x, int y) { return north.pixel((x + 192) % 384, (y + 192) % 384); });
}

TEST_F(ViewsTest, MapRowZeroIsAtTheBottomAndColumnZeroAtTheLeft) {
  map.setHeight(0, 0, 1024);
  map.setHeight(127, 127, 500);
  map.setHeight(0, 127, 5);
  // Three corners get different heights and the fourth stays water, so a flipped or swapped axis
  // changes at least one of the four checks.
  Refresh(2, kLandOnly);
  EXPECT_EQ(CellPixel(north, 0, 127), HeightColour(1024));
  EXPECT_EQ(CellPixel(north, 127, 0), HeightColour(500));
  EXPECT_EQ(CellPixel(north, 127, 127), HeightColour(5));
  EXPECT_EQ(CellPixel(north, 0, 0), kWater);
}

TEST_F(ViewsTest, HeightsAreReadLowByteFirstAndUnsigned) {
  auto bytes = map.bytes();
  // Map row 127 is display row 0: cell (c, 0) is at offset 127 x 256 + 2c.
  const std::size_t rowStart = 127 * 256;
  bytes[rowStart + 0] = 0x00;
  bytes[rowStart + 1] = 0x04;  // 1024
  bytes[rowStart + 2] = 0x04;
  bytes[rowStart + 3] = 0x00;  // 4
  bytes[rowStart + 4] = 0xFF;
  bytes[rowStart + 5] = 0xFF;  // 65535
  bytes[rowStart + 6] = 0x0C;
  bytes[rowStart + 7] = 0x00;  // 12
  Refresh(2, kLandOnly);
  // The first two cells hold the same two bytes in opposite order, so a high-byte-first read would
  // swap their colours. The third would be -1 if read as signed; it has to get the same colour as
  // 1024.
  EXPECT_EQ(CellPixel(north, 0, 0), (Rgb{82, 50, 2}));
  EXPECT_EQ(CellPixel(north, 1, 0), (Rgb{252, 221, 174}));
  EXPECT_EQ(CellPixel(north, 2, 0), (Rgb{82, 50, 2}));
  EXPECT_EQ(CellPixel(north, 3, 0), HslToRgb(24, 224, 176));
}

TEST_F(ViewsTest, HighlightLightensEveryBandAndStopsAtWhite) {
  // Bottom-left cells lie in the source sector of mode 2.
  map.setHeight(0, 0, 0);
  map.setHeight(0, 1, 3);
  map.setHeight(0, 2, 2000);
  map.setHeight(0, 3, 100);
  Refresh(2, {.lines = false, .objects = false, .southView = false, .highlight = true});
  EXPECT_EQ(CellPixel(north, 0, 127), kLightWater);
  // Each channel gains 50 and stops at 255. From (252, 221, 174), the colour the test above
  // expects for height 4, red and green would reach 302 and 271, while blue ends at 224.
  EXPECT_EQ(CellPixel(north, 1, 127), (Rgb{255, 255, 224}));
  EXPECT_EQ(CellPixel(north, 2, 127), (Rgb{132, 100, 52}));
  const Rgb plain = HeightColour(100);
  EXPECT_EQ(CellPixel(north, 3, 127), ClampedRgb(plain.r + 50, plain.g + 50, plain.b + 50));
}

// The source sector of each mode in map terms, as the Mirror command keeps it.
bool SourceCell(int mode, int mapColumn, int mapRow) {
  // Kept apart from InHighlightedSector, in map terms, so the two can be checked against each
  // other. The diagonal comparisons are strict: cells on the axis belong to neither half. With r =
  // 127 - mapRow, mode 3 becomes c < r and mode 4 becomes c + r < 127. Display cell (5, 6) is map
  // row 121, and 5 + 121 = 126 is just inside mode 3.
  switch (mode) {
    case 0:
      return mapColumn <= 63;
    case 1:
      return mapRow <= 63;
    case 2:
      return mapColumn <= 63 && mapRow <= 63;
    case 3:
      return mapColumn + mapRow <= 126;
    case 4:
      return mapColumn < mapRow;
    case 5:
      return mapColumn + mapRow <= 126 && mapColumn < mapRow;
    default:
      return false;
  }
}

// Uses WithParamInterface because ViewsTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class HighlightSectors : public ViewsTest, public ::testing::WithParamInterface<int> {};

TEST_P(HighlightSectors, LightenExactlyTheSourceCells) {
  const int mode = GetParam();
  Refresh(mode, {.lines = false, .objects = false, .southView = false, .highlight = true});
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) {
      // Turns the display row into a map row. The predicate and the painted pixel are both
      // checked, so the drawing cannot disagree with the function.
      const bool source = SourceCell(mode, c, 127 - r);
      ASSERT_EQ(InHighlightedSector(mode, c, r), source) << "cell " << c << ", " << r;
      ASSERT_EQ(CellPixel(north, c, r), source ? kLightWater : kWater) << "cell " << c << ", " << r;
    }
}

TEST_P(HighlightSectors, NothingIsLighterWithHighlightOff) {
  Refresh(GetParam(), {.lines = false, .objects = false, .southView = false, .highlight = false});
  ExpectEveryPixel(north, [](int, int) { return kWater; });
}

// Range leaves out its end, so this runs modes 0 to 5.
INSTANTIATE_TEST_SUITE_P(Modes, HighlightSectors, ::testing::Range(0, 6));

// Cells are in display terms, with r = 0 at the top.
struct SectorCase {
  int mode, c, r;
  bool highlighted;
};

class SectorBorders : public ::testing::TestWithParam<SectorCase> {};

TEST_P(SectorBorders, HighlightStopsAtTheSectorBorder) {
  const SectorCase s = GetParam();
  EXPECT_EQ(InHighlightedSector(s.mode, s.c, s.r), s.highlighted)
      << "mode " << s.mode << " cell " << s.c << ", " << s.r;
}

// Pairs of cells on either side of a border pin it to the exact cell. In mode 2, (63, 64) is map
// row 63 and still inside, while (63, 63) is map row 64 and outside. Mode 5 needs both diagonal
// rules: (62, 64) has column 62 below row 63, but (63, 64) has 63 and 63 and drops out.
INSTANTIATE_TEST_SUITE_P(Borders, SectorBorders,
                         ::testing::Values(SectorCase{0, 63, 0, true}, SectorCase{0, 64, 127, false},
                                           SectorCase{1, 0, 63, false}, SectorCase{1, 127, 64, true},
                                           SectorCase{2, 63, 64, true}, SectorCase{2, 64, 64, false},
                                           SectorCase{2, 63, 63, false}, SectorCase{3, 5, 6, true},
                                           SectorCase{3, 6, 6, false},  // diagonal c = r stays plain
                                           SectorCase{3, 7, 6, false}, SectorCase{4, 63, 63, true},
                                           SectorCase{4, 64, 63, false},  // c + r = 127 stays plain
                                           SectorCase{4, 0, 127, false}, SectorCase{5, 0, 1, true},
                                           SectorCase{5, 0, 0, false}, SectorCase{5, 0, 127, false},
                                           SectorCase{5, 62, 64, true}, SectorCase{5, 63, 64, false}));

TEST(SectorBorders, ANumberThatNamesNoModeIsRefused) {
  // These are the numbers next to the valid range on each side; they must throw instead of quietly
  // reporting an unlit cell.
  for (const int mode : {6, -1}) EXPECT_THROW(InHighlightedSector(mode, 0, 127), std::out_of_range) << mode;
}

// Objects: land is plain water so every mark stands out.
class ObjectMarks : public ViewsTest {
 protected:
  static constexpr ViewOptions kObjectsOnly{.lines = false, .objects = true, .southView = false, .highlight = false};
};

// A slot counts as empty only when type and subtype are both zero, so slots 1 and 2, with one of
// them set, must appear. Slot 1 at position (20, 200) has its mark's corner at x = 30 and y = 3 x
// 55 / 2 = 82.5, rounded to 82, which puts (30, 83) on the outline and (31, 84) inside.
TEST_F(ObjectMarks, EmptySlotIsNeverDrawnButAnyOtherPairIs) {
  PlaceObject(0, 0, 0, 1, 100, 100);  // owner and position set, but the slot is empty
  PlaceObject(1, 0, 1, 1, 20, 200);
  PlaceObject(2, 1, 0, 2, 40, 200);
  Refresh(0, kObjectsOnly);
  EXPECT_EQ(north.pixel(151, 234), kWater);  // where slot 0 would have been drawn
  EXPECT_EQ(north.pixel(30, 83), kBlack);
  EXPECT_EQ(north.pixel(31, 84), kRed);
  EXPECT_EQ(north.pixel(61, 84), kYellow);
}

struct OwnerCase {
  std::uint8_t owner;
  Rgb colour;
};

class OwnerColours : public ObjectMarks, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerColours, FillTheMarkInsideABlackOutline) {
  const OwnerCase o = GetParam();
  EXPECT_EQ(OwnerColour(o.owner), o.colour);
  PlaceObject(0, 2, 3, o.owner, 100, 155);  // mark at (150, 150) to (153, 153)
  Refresh(0, kObjectsOnly);
  ExpectEveryPixel(north, [&](int x, int y) {
    if (x < 150 || x > 153 || y < 150 || y > 153) return kWater;
    if (x == 150 || x == 153 || y == 150 || y == 153) return kBlack;
    return o.colour;
  });
}

// Owners 0 to 3 have colours of their own; 4 and the largest byte value, 255, are both white.
INSTANTIATE_TEST_SUITE_P(Owners, OwnerColours,
                         ::testing::Values(OwnerCase{0, kBlue}, OwnerCase{1, kRed}, OwnerCase{2, kYellow},
                                           OwnerCase{3, kGreen}, OwnerCase{4, kWhite}, OwnerCase{255, kWhite}));

struct PositionCase {
  std::uint8_t posX, posY;
  int x, y;
};

class ObjectPositions : public ObjectMarks, public ::testing::WithParamInterface<PositionCase> {};

// Positions count half cells, so at three pixels a cell the corner is at 3 x posX / 2 and 3 x (255
// - posY) / 2. Odd products end in a half, and ties go to the even pixel, so 1.5 rises to 2 while
// 4.5 falls to 4.
TEST_P(ObjectPositions, RoundHalfUnitsToEven) {
  const PositionCase p = GetParam();
  PlaceObject(0, 1, 1, 3, p.posX, p.posY);
  Refresh(0, kObjectsOnly);
  // The rule keeps the unclipped corner. For a corner at x = 382 only the outline column 382 and
  // the green column 383 are visible, with no outline added at the surface edge.
  ExpectEveryPixel(north, [&](int x, int y) {
    if (x < p.x || x > p.x + 3 || y < p.y || y > p.y + 3) return kWater;
    if (x == p.x || x == p.x + 3 || y == p.y || y == p.y + 3) return kBlack;
    return kGreen;
  });
}

INSTANTIATE_TEST_SUITE_P(Positions, ObjectPositions,
                         ::testing::Values(PositionCase{0, 128, 0, 190},      // 3 x 127 / 2 = 190.5 -> 190
                                           PositionCase{1, 128, 2, 190},      // 1.5 -> 2
                                           PositionCase{3, 128, 4, 190},      // 4.5 -> 4
                                           PositionCase{128, 0, 192, 382},    // 382.5 -> 382
                                           PositionCase{128, 254, 192, 2},    // 1.5 -> 2
                                           PositionCase{128, 126, 192, 194},  // 193.5 -> 194
                                           PositionCase{255, 255, 382, 0},    // x reaches 385, clipped
                                           PositionCase{255, 0, 382, 382},    // both reach 385, clipped
                                           PositionCase{0, 255, 0, 0}));

TEST_F(ObjectMarks, LaterSlotsPaintOverEarlierOnes) {
  PlaceObject(0, 1, 1, 1, 100, 155);  // (150, 150) to (153, 153), red
  PlaceObject(1, 1, 1, 0, 101, 154);  // (152, 152) to (155, 155), blue, on top
  Refresh(0, kObjectsOnly);
  EXPECT_EQ(north.pixel(151, 151), kRed);
  // This pixel was inside the red mark; the later mark's black corner replaces it, so a mark
  // covers with its outline as well as its fill.
  EXPECT_EQ(north.pixel(152, 152), kBlack);
  EXPECT_EQ(north.pixel(153, 153), kBlue);
  EXPECT_EQ(north.pixel(153, 151), kBlack);  // the red mark's own outline, not covered
}

TEST_F(ObjectMarks, LastSlotIsDrawnToo) {
  PlaceObject(kSlotCount - 1, 1, 1, 2, 100, 155);
  Refresh(0, kObjectsOnly);
  EXPECT_EQ(north.pixel(151, 151), kYellow);
}

TEST_F(ObjectMarks, HiddenObjectsLeaveOnlyTheLand) {
  PlaceObject(0, 1, 1, 1, 100, 155);
  Refresh(0, kLandOnly);
  ExpectEveryPixel(north, [](int, int) { return kWater; });
}

TEST_F(ViewsTest, RepaintCoversMarksAndLinesOfThePreviousRefresh) {
  PlaceObject(0, 1, 1, 1, 100, 155);
  Refresh(2, kAllOn);
  // Zeroing both bytes empties the slot while its owner and position stay behind. The second
  // refresh must then repaint all the land, or traces of the old mark and lines would remain.
  map.slot(0).bytes()[1] = 0;
  map.slot(0).bytes()[0] = 0;
  Refresh(2, kLandOnly);
  ExpectEveryPixel(north, [](int, int) { return kWater; });
}

TEST_F(ViewsTest, WithoutLinesNoPixelIsBlack) {
  Refresh(2, {.lines = false, .objects = true, .southView = true, .highlight = true});
  ExpectEveryPixel(north, [](int x, int y) { return x < 192 && y >= 192 ? kLightWater : kWater; });
  ExpectEveryPixel(south, [](int x, int y) { return x >= 192 && y < 192 ? kLightWater : kWater; });
}

TEST_F(ViewsTest, HiddenSouthViewIsLeftUntouchedAndGetsNoLines) {
  const Raster before = south;
  Refresh(2, {.lines = true, .objects = true, .southView = false, .highlight = true});
  // The surface still holds the stale fill, so equality shows that neither land nor lines reached
  // it, while the north view did get its lines.
  EXPECT_EQ(south, before);
  EXPECT_EQ(north.pixel(191, 10), kBlack);
}

TEST_F(ViewsTest, ShowingTheSouthViewAgainCopiesTheNorthLinesInExchangedQuadrants) {
  Refresh(0, {.lines = true, .objects = true, .southView = false, .highlight = true});
  // Copies the finished north pixels, lines included, so the lines move with their quadrants:
  // column 0 goes to 192, 191 to 383 and 383 to 191. South column 0 takes north column 192, which
  // has no line.
  DrawSouthView(north, south);
  for (int y = 0; y < Raster::kSize; ++y) {
    EXPECT_EQ(south.pixel(192, y), kBlack) << y;
    EXPECT_EQ(south.pixel(383, y), kBlack) << y;
    EXPECT_EQ(south.pixel(191, y), kBlack) << y;
    EXPECT_NE(south.pixel(0, y), kBlack) << y;
  }
  // The next refresh brings back the lines of the mode.
  Refresh(0, kAllOn);
  // A full refresh draws the lines on the south view at its own edges and middle, so column 192 is
  // land again and column 0 is black.
  for (int y = 0; y < Raster::kSize; ++y) {
    EXPECT_EQ(south.pixel(0, y), kBlack) << y;
    EXPECT_EQ(south.pixel(191, y), kBlack) << y;
    EXPECT_EQ(south.pixel(383, y), kBlack) << y;
    EXPECT_NE(south.pixel(192, y), kBlack) << y;
  }
}

TEST_F(ViewsTest, LandInTheMiddleAppearsInTheFourCornersOfTheSouthView) {
  for (int row = 60; row < 68; ++row)
    for (int column = 60; column < 68; ++column) map.setHeight(row, column, 500);
  Refresh(2, {.lines = false, .objects = false, .southView = true, .highlight = false});
  const Rgb land = HeightColour(500);
  // North: cells 60..67 cover units 180..203.
  EXPECT_EQ(north.pixel(192, 192), land);
  EXPECT_EQ(north.pixel(0, 0), kWater);
  // South: the block is split into four 12-unit corners.
  ExpectEveryPixel(south, [&](int x, int y) {
    // Units 192 to 203 of the north view move to 0 to 11 and units 180 to 191 to 372 to 383, on
    // both axes.
    const bool nearX = x < 12 || x >= 372;
    const bool nearY = y < 12 || y >= 372;
    return nearX && nearY ? land : kWater;
  });
}

// One rule serves both views because the lines keep their places instead of following the
// exchanged quadrants. This shows in modes 0 to 2 only: the exchange would carry a line at 0 to
// 192, whereas both diagonals map onto themselves.
bool OnLineOfMode(int mode, int x, int y) {
  auto edge = [](int v) { return v == 0 || v == 191 || v == 383; };
  switch (mode) {
    case 0:
      return edge(x);
    case 1:
      return edge(y);
    case 2:
      return edge(x) || edge(y);
    case 3:
      return x == y;
    case 4:
      return x + y == 383;
    case 5:
      return x == y || x + y == 383;
    default:
      return false;
  }
}

class SymmetryLines : public ViewsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SymmetryLines, AreDrawnOnBothViewsInBlack) {
  const int mode = GetParam();
  Refresh(mode, {.lines = true, .objects = false, .southView = true, .highlight = false});
  ExpectEveryPixel(north, [mode](int x, int y) { return OnLineOfMode(mode, x, y) ? kBlack : kWater; });
  ExpectEveryPixel(south, [mode](int x, int y) { return OnLineOfMode(mode, x, y) ? kBlack : kWater; });
}

INSTANTIATE_TEST_SUITE_P(Modes, SymmetryLines, ::testing::Range(0, 6));

TEST_F(ViewsTest, LinesCoverObjectsAndLand) {
  // Pixels (191, 192) and (192, 191) lie inside the mark and would be red if lines were painted
  // first; (192, 192) is on no line and keeps the owner's colour.
  PlaceObject(0, 1, 1, 1, 127, 128);  // mark at (190, 190) to (193, 193), across both middle lines
  Refresh(2, kAllOn);
  EXPECT_EQ(north.pixel(191, 192), kBlack);
  EXPECT_EQ(north.pixel(192, 191), kBlack);
  EXPECT_EQ(north.pixel(192, 192), kRed);
}

}  // namespace
}  // namespace tellurin

namespace tellurin {
namespace {

// Drawing the views anew in the cells that changed gives the pixels a whole
// redraw gives, at every zoom, with the grid, the lines, the objects and the
// south view, and wherever the cells lie (on the lines, under marks, at the edges).
TEST(RedrawCells, GivesTheSamePixelsAsAWholeRedraw) {
  // A fixed seed gives the same random sequence on every run with a given standard library, so a
  // failure can be repeated.
  std::mt19937 random(17);
  for (const int k : {1, 3, 8, 16}) {
    // Mode 2 brings in the edge and middle lines and mode 5 both diagonals, the two kinds a
    // partial redraw has to restore over changed cells.
    for (const int mode : {2, 5}) {
      LevelImage map;
      for (int r = 0; r < kMapCells; ++r)
        for (int c = 0; c < kMapCells; ++c)
          map.setHeight(r, c, static_cast<std::uint16_t>(std::uniform_int_distribution(0, 1100)(random)));
      for (int slot = 0; slot < 300; ++slot) {
        auto record = map.slot(slot);
        record.bytes()[0] = 1;
        record.bytes()[1] = 2;
        record.setOwner(static_cast<std::uint8_t>(slot % 6));
        // The cast keeps the low eight bits, so marks can land anywhere from 0 to 255, including
        // where the view's edge clips them or where they overlap each other.
        record.setPosX(static_cast<std::uint8_t>(random()));
        record.setPosY(static_cast<std::uint8_t>(random()));
      }
      ViewOptions options;
      options.grid = true;
      Raster north = ViewRaster(k), south = ViewRaster(k);
      RefreshViews(map, mode, options, north, south);
      std::vector<MapCell> changed;
      // Cells are drawn with repetition and in no order, so the list given to RedrawCells may name
      // a cell twice; the map then holds the last height written.
      for (int i = 0; i < 400; ++i) {
        const MapCell cell{std::uniform_int_distribution(0, 127)(random),
                           std::uniform_int_distribution(0, 127)(random)};
        map.setHeight(cell.row, cell.column,
                      static_cast<std::uint16_t>(std::uniform_int_distribution(0, 1100)(random)));
        changed.push_back(cell);
      }
      // Two opposite corners and two cells beside the middle are added by hand, so edge and centre
      // lines are covered whatever the random cells were.
      for (const MapCell cell : {MapCell{0, 0}, MapCell{127, 127}, MapCell{63, 64}, MapCell{64, 63}}) {
        map.setHeight(cell.row, cell.column, 900);
        changed.push_back(cell);
      }
      // Must follow the height changes, since it reads the new heights from the map. Its surfaces
      // have to hold the earlier refresh, because only the listed cells are passed for redrawing.
      RedrawCells(map, mode, options, north, south, changed);
      Raster wholeNorth = ViewRaster(k), wholeSouth = ViewRaster(k);
      RefreshViews(map, mode, options, wholeNorth, wholeSouth);
      EXPECT_TRUE(north == wholeNorth) << k << " pixels a cell, mode " << mode;
      EXPECT_TRUE(south == wholeSouth) << k << " pixels a cell, mode " << mode;
    }
  }
}

TEST(RedrawCells, RunsCoverTheCellsAlongTheirRowsAndSplitAtTheSouthViewsMiddle) {
  const ViewScale scale = ScaleOf(4);
  const std::vector<MapCell> cells{{0, 60}, {0, 61}, {0, 62}, {0, 63}, {0, 64}, {0, 65}, {5, 0}};
  // Boxes include both ends. Columns 60 to 65 at four pixels each span 240 to 263, and map row 0
  // is the bottom band, 508 to 511. Comparing vectors fixes the order of the runs too.
  EXPECT_EQ(CellRunPixels(View::North, cells, scale), (std::vector<PixelBox>{{240, 508, 263, 511}, {0, 488, 3, 491}}));
  // In the south view columns 64 on come first: the run is cut where the map's edge shows.
  EXPECT_EQ(CellRunPixels(View::South, cells, scale).size(), 3u);
}

}  // namespace
}  // namespace tellurin
