// Show Paths: the shortest walks between the players drawn on the north view.

#include "preview/WalkLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <set>
#include <utility>

#include "preview/Views.h"

namespace tellurin {
namespace {

using Pixel = std::pair<int, int>;  // x, y

constexpr ViewOptions kLand{.lines = false, .objects = false, .southView = false, .highlight = false};

// All land, blue on one cell and red on another.
LevelImage TwoPlayers(MapCell blue, MapCell red) {
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, 300);
  const auto put = [&level](int slot, MapCell cell, std::uint8_t owner) {
    ObjectRecord record = level.slot(slot);
    record.bytes()[field::Type] = 1;
    record.setOwner(owner);
    record.setPosX(static_cast<std::uint8_t>(2 * cell.column));
    record.setPosY(static_cast<std::uint8_t>(2 * cell.row));
  };
  put(0, blue, kOwnerBlue);
  put(1, red, kOwnerRed);
  return level;
}

Raster NorthView(const LevelImage& level, const ViewOptions& options) {
  Raster north;
  Raster south;
  RefreshViews(level, 2, options, north, south);
  return north;
}

std::set<Pixel> Row(int x1, int x2, int y) {
  std::set<Pixel> pixels;
  for (int x = x1; x <= x2; ++x) pixels.insert({x, y});
  return pixels;
}

std::set<Pixel> Column(int x, int y1, int y2) {
  std::set<Pixel> pixels;
  for (int y = y1; y <= y2; ++y) pixels.insert({x, y});
  return pixels;
}

std::set<Pixel> operator+(std::set<Pixel> a, const std::set<Pixel>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(WalkLines, TheWalkIsDrawnThroughCellCentresAndNothingElseChanges) {
  // Map row r shows at view rows 3 (127 - r) .. + 2; a cell's centre is its middle pixel.
  std::set<Pixel> diagonal;
  for (int k = 0; k <= 9; ++k) diagonal.insert({31 + k, 352 - k});
  struct Case {
    const char* name;
    MapCell blue;
    MapCell red;
    std::set<Pixel> drawn;
  };
  const Case cases[] = {
      {"along a row", {64, 10}, {64, 20}, Row(31, 61, 190)},
      // Leaves at the left edge, comes in at the right: cells 2, 1, 0 | 127, 126, 125.
      {"across the left edge", {64, 2}, {64, 125}, Row(0, 7, 190) + Row(376, 383, 190)},
      // Map rows 1, 0 at the bottom | 127, 126 at the top.
      {"across the bottom edge", {1, 64}, {126, 64}, Column(193, 379, 383) + Column(193, 0, 4)},
      {"diagonally", {10, 10}, {13, 13}, diagonal},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const LevelImage level = TwoPlayers(test.blue, test.red);
    ViewOptions withPaths = kLand;
    withPaths.paths = true;
    const Raster without = NorthView(level, kLand);
    const Raster with = NorthView(level, withPaths);
    // The line in cyan; beside it, and nowhere else, its dark edge.
    std::set<Pixel> cyan;
    std::set<Pixel> edge;
    for (int y = 0; y < Raster::kSize; ++y)
      for (int x = 0; x < Raster::kSize; ++x) {
        if (with.pixel(x, y) == without.pixel(x, y)) continue;
        if (with.pixel(x, y) == kWalkCyan) {
          cyan.insert({x, y});
        } else {
          EXPECT_EQ(with.pixel(x, y), kWalkEdge) << x << ", " << y;
          edge.insert({x, y});
        }
      }
    EXPECT_EQ(cyan, test.drawn);
    for (const Pixel& p : edge) {
      const bool beside = std::any_of(test.drawn.begin(), test.drawn.end(), [&](const Pixel& line) {
        return std::abs(line.first - p.first) + std::abs(line.second - p.second) == 1;
      });
      EXPECT_TRUE(beside) << p.first << ", " << p.second;
    }
    EXPECT_GE(edge.size(), test.drawn.size()) << "an edge on either side";
  }
}

// Over a walk, the readout names the two players it joins and its length.
TEST(WalkLines, TheReadoutNamesTheWalkUnderTheCursor) {
  const LevelImage level = TwoPlayers({64, 10}, {64, 20});
  const std::vector<PlayerWalk> walks = ShortestPlayerWalks(level);
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(WalkThrough(walks, {64, 15}), "blue \xE2\x86\x94 red: 10.0 cells");
  EXPECT_EQ(WalkThrough(walks, {65, 15}), "");
}

TEST(WalkLines, PathsAreOffByDefaultAndDrawnUnderTheObjects) {
  const LevelImage level = TwoPlayers({64, 10}, {64, 20});
  EXPECT_FALSE(ViewOptions{}.paths);
  ViewOptions withPaths;
  withPaths.paths = true;
  const Raster with = NorthView(level, withPaths);
  const Raster without = NorthView(level, ViewOptions{});
  // Blue's mark (view units 30..33 across, 190..193 down) covers its end of the walk; past it the walk shows.
  for (int y = 190; y <= 193; ++y)
    for (int x = 30; x <= 33; ++x) EXPECT_EQ(with.pixel(x, y), without.pixel(x, y)) << x << ", " << y;
  EXPECT_EQ(with.pixel(40, 190), kWalkCyan);
}

}  // namespace
}  // namespace tellurin
