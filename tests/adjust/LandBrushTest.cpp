/*
 * Paints brush dabs and strokes on flat or random levels and checks the heights, the changed cells
 * and the symmetry that result. Helpers build the level, ApplyDab paints it, and a test then reads
 * single cells, the changed list of the DabResult, or the count of cells that differ from their
 * images. DabCopies decides whether a dab is repeated at its images; kAlone turns that off. Levels
 * are local to each test, so the tests can run in any order.
 */
#include "adjust/LandBrush.h"

#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "symmetry/LandMirror.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

LevelImage FlatLevel(std::uint16_t height) {
  LevelImage map;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) map.setHeight(r, c, height);
  return map;
}

// Random land below the ceiling, made symmetrical in the family and mode; no objects.
LevelImage SymmetricalLand(std::uint32_t seed, SymmetryFamily family, KnownMode mode) {
  std::mt19937 random(seed);
  // Heights run to 1100, so some cells can lie above 1024, where Raise stops and leaves higher
  // land alone; the symmetry tests can meet both cases.
  std::uniform_int_distribution<int> height(0, 1100);
  LevelImage map;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) map.setHeight(r, c, static_cast<std::uint16_t>(height(random)));
  SymmetrizeLand(map, family, mode);
  return map;
}

int DifferingCells(const LevelImage& map, SymmetryFamily family, KnownMode mode) {
  return CheckSymmetry(map, family, mode, kStartOwnerMap).differingCells;
}

// A set drops order and duplicates, so equal sets show that the same cells are covered, not that
// each was listed once.
std::set<std::pair<int, int>> Cells(const std::vector<MapCell>& cells) {
  std::set<std::pair<int, int>> set;
  for (const MapCell cell : cells) set.insert({cell.row, cell.column});
  return set;
}

const DabCopies kAlone{.symmetric = false};

TEST(LandBrush, FootprintIsRoundAndWrapsRoundTheEdges) {
  const struct {
    int radius;
    std::size_t cells;
  } cases[] = {{1, 1}, {2, 9}, {3, 21}, {8, 177}};
  for (const auto& c : cases)
    EXPECT_EQ(BrushFootprint(Brush{.radius = c.radius}, {60, 60}).size(), c.cells) << "radius " << c.radius;

  // The centre is a corner of the map, so the 3 x 3 brush covers rows 127, 0, 1 and columns 126,
  // 127, 0; without wrapping, fewer than 9 cells would be left.
  const auto corner = Cells(BrushFootprint(Brush{.radius = 2}, {0, 127}));
  EXPECT_EQ(corner.size(), 9u);
  EXPECT_TRUE(corner.contains({127, 0}));
  EXPECT_TRUE(corner.contains({1, 126}));
  // Beyond the largest radius the brush is the largest.
  EXPECT_EQ(BrushFootprint(Brush{.radius = 99}, {0, 0}).size(), BrushFootprint(Brush{.radius = 32}, {0, 0}).size());
}

// Each case is one dab without fading, so all nine cells get the full effect. Flatten and
// SetHeight reach the target at once despite a strength of 24, SetHeight even above 1024, while
// the other tools get a target of 0 that does not show in the expected heights.
TEST(LandBrush, EachToolOnAFlatLevel) {
  const struct {
    LandTool tool;
    std::uint16_t start;
    std::uint16_t target;
    std::uint16_t centre;  // the centre cell after one hard dab of strength 24
  } cases[] = {
      {LandTool::Raise, 100, 0, 124},     {LandTool::Raise, 1010, 0, 1024},  // stops at the ceiling
      {LandTool::Raise, 2000, 0, 2000},                                      // higher already: left alone
      {LandTool::Lower, 100, 0, 76},      {LandTool::Lower, 10, 0, 0},       // stops at water
      {LandTool::Flatten, 100, 300, 300}, {LandTool::SetHeight, 100, 65535, 65535},
      {LandTool::Smooth, 100, 0, 100},
  };
  for (const auto& c : cases) {
    LevelImage map = FlatLevel(c.start);
    const DabResult result =
        ApplyDab(map, c.tool, Brush{.radius = 2, .strength = 24, .softEdge = false}, {40, 40}, c.target, kAlone);
    SCOPED_TRACE(LandToolName(c.tool));
    EXPECT_EQ(map.height(40, 40), c.centre);
    EXPECT_EQ(map.height(41, 41), c.centre);  // the corner of the 3 x 3 brush too
    EXPECT_EQ(map.height(42, 40), c.start);   // outside it nothing
    // Cells whose height stays the same are not reported: Raise at 2000 and Smooth on flat land
    // give an empty list.
    EXPECT_EQ(result.changed.size(), c.centre == c.start ? 0u : 9u);
  }
}

TEST(LandBrush, SoftEdgeFadesAndSmoothTakesTheMean) {
  LevelImage map = FlatLevel(0);
  ApplyDab(map, LandTool::Raise, Brush{.radius = 8, .strength = 100}, {64, 64}, 0, kAlone);
  EXPECT_EQ(map.height(64, 64), 100);
  EXPECT_GT(map.height(64, 68), 0);
  EXPECT_LT(map.height(64, 68), map.height(64, 66));
  EXPECT_LT(map.height(64, 71), 10);

  // The nine cells under the brush all have the spike in their own 3 x 3 neighbourhood, so each
  // mean is 900 / 9 = 100. Both checks hold only if the means come from the land before the dab:
  // were (10, 10) written first, (11, 11) would average 100 and eight zeros and get 11.
  LevelImage spike = FlatLevel(0);
  spike.setHeight(10, 10, 900);
  ApplyDab(spike, LandTool::Smooth, Brush{.radius = 2, .strength = 100, .softEdge = false}, {10, 10}, 0, kAlone);
  EXPECT_EQ(spike.height(10, 10), 100);  // the mean of 900 and eight zeros
  EXPECT_EQ(spike.height(11, 11), 100);
}

TEST(LandBrush, AloneChangesOnlyTheCellsUnderTheBrush) {
  LevelImage map = FlatLevel(50);
  const Brush brush{.radius = 3, .softEdge = false};
  const DabResult result = ApplyDab(map, LandTool::Raise, brush, {5, 120}, 0, kAlone);
  EXPECT_EQ(Cells(result.changed), Cells(BrushFootprint(brush, {5, 120})));
}

// Centres on every line of every mode, at its ends, at the centre of the map
// and beside the lines, so that a footprint overlaps its own images.
const MapCell kCentres[] = {{63, 63}, {64, 64},  {63, 64}, {0, 0},   {127, 127}, {0, 127}, {127, 0},
                            {20, 20}, {20, 107}, {64, 10}, {10, 63}, {100, 64},  {5, 90},  {31, 96}};

// One level takes the dabs at all the centres in turn before it is checked. A left-right mirror
// sends column 63 to 127 - 63 = 64, so a brush there overlaps its own copy, and painting the two
// one after the other could change the shared cells twice.
TEST(LandBrush, ADabOnASymmetricalLevelKeepsItSymmetricalInEveryModeAndFamily) {
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn})
    for (int mode = 0; mode < kModeCount; ++mode) {
      const DabCopies copies{.family = family, .mode = mode};
      for (const LandTool tool :
           {LandTool::Raise, LandTool::Lower, LandTool::Flatten, LandTool::Smooth, LandTool::SetHeight}) {
        LevelImage map = SymmetricalLand(static_cast<std::uint32_t>(mode), family, mode);
        for (const MapCell centre : kCentres)
          ApplyDab(map, tool, Brush{.radius = 9, .strength = 60}, centre, 333, copies);
        EXPECT_EQ(DifferingCells(map, family, mode), 0)
            << FamilyName(family) << " mode " << mode << " " << LandToolName(tool);
      }
    }
}

TEST(LandBrush, RandomStrokesOnRandomSymmetricalLevelsStaySymmetrical) {
  std::mt19937 random(2027);
  for (int trial = 0; trial < 60; ++trial) {
    const auto family = trial % 2 == 0 ? SymmetryFamily::Mirror : SymmetryFamily::Turn;
    const int mode = trial % kModeCount;
    LevelImage map = SymmetricalLand(static_cast<std::uint32_t>(trial), family, mode);
    const DabCopies copies{.family = family, .mode = mode};
    const Brush brush{.radius = std::uniform_int_distribution(1, 32)(random),
                      .strength = std::uniform_int_distribution(1, 100)(random),
                      .softEdge = trial % 3 != 0};
    const auto tool = static_cast<LandTool>(trial % 5);
    MapCell at{std::uniform_int_distribution(0, 127)(random), std::uniform_int_distribution(0, 127)(random)};
    for (int dab = 0; dab < 6; ++dab) {
      const MapCell to{std::uniform_int_distribution(0, 127)(random), std::uniform_int_distribution(0, 127)(random)};
      // StrokeSteps leaves out its starting cell, so where one stroke joins the next the shared
      // cell is not dabbed a second time.
      for (const MapCell step : StrokeSteps(at, to)) ApplyDab(map, tool, brush, step, 500, copies);
      at = to;
    }
    ASSERT_EQ(DifferingCells(map, family, mode), 0) << "trial " << trial;
  }
}

TEST(LandBrush, OnALevelThatIsNotSymmetricalWhatWasPaintedIs) {
  std::mt19937 random(7);
  LevelImage map;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      map.setHeight(r, c, static_cast<std::uint16_t>(std::uniform_int_distribution(0, 1000)(random)));
  for (int mode = 0; mode < kModeCount; ++mode) {
    // The start heights end at 1000, so 2000 is new to every cell and the changed list must be the
    // whole footprint with its images. The copy gives each mode the same unpainted level.
    LevelImage painted = map;
    const DabCopies copies{.mode = mode};
    const DabResult result =
        ApplyDab(painted, LandTool::SetHeight, Brush{.radius = 6, .softEdge = false}, {30, 90}, 2000, copies);
    for (const MapCell cell : result.changed) EXPECT_EQ(painted.height(cell.row, cell.column), 2000);
    // Every cell under the brush and each of its images.
    EXPECT_EQ(Cells(result.changed), Cells(DabFootprint(Brush{.radius = 6}, {30, 90}, copies))) << "mode " << mode;
  }
}

TEST(LandBrush, WithARegionOnlyItAndItsImagesChange) {
  LevelImage map = FlatLevel(10);
  // The dab at (30, 30) lies close to the region's edge, so part of the brush falls outside and
  // must be cut off. The image of row 30 is row 127 - 30 = 97.
  const MapRegion region{0, 0, 31, 31};
  const DabCopies copies{.mode = 2, .area = AffectedArea(region, SymmetryFamily::Mirror, 2)};
  const DabResult result = ApplyDab(map, LandTool::Raise, Brush{.radius = 10}, {30, 30}, 0, copies);
  ASSERT_FALSE(result.changed.empty());
  for (const MapCell cell : result.changed) EXPECT_TRUE(copies.area.contains(cell));
  EXPECT_EQ(map.height(35, 30), 10);                  // under the brush, outside the region
  EXPECT_EQ(map.height(97, 30), map.height(30, 30));  // the region's image
  EXPECT_EQ(DifferingCells(map, SymmetryFamily::Mirror, 2), 0);
}

TEST(LandBrush, CopyCentresAreTheCentresImagesEachOnce) {
  EXPECT_EQ(BrushCopyCentres({10, 20}, DabCopies{.mode = 2}).size(), 4u);
  EXPECT_EQ(BrushCopyCentres({10, 20}, DabCopies{.mode = 0}).size(), 2u);
  EXPECT_EQ(BrushCopyCentres({10, 20}, kAlone).size(), 1u);
  // On the / diagonal a mirror keeps the centre where it is.
  EXPECT_EQ(BrushCopyCentres({20, 20}, DabCopies{.mode = 4}).size(), 1u);
}

TEST(LandBrush, StrokeStepsLeaveNoGaps) {
  // The longer side sets the number of steps: 6 columns against 3 rows give 6 cells, the start
  // left out and the end included.
  const std::vector<MapCell> steps = StrokeSteps({0, 0}, {3, 6});
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps.back(), (MapCell{3, 6}));
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_LE(std::abs(steps[i].row - steps[i - 1].row), 1);
    EXPECT_EQ(steps[i].column - steps[i - 1].column, 1);
  }
  EXPECT_TRUE(StrokeSteps({5, 5}, {5, 5}).empty());
}

}  // namespace
}  // namespace tellurin
