/*
 * Checks SymmetrizeLand in the Mirror family against two references worked out separately: copy
 * passes run cell by cell, and a closed form that names the old cell each new one comes from. The
 * parameterized tests run in modes 0 to 5 and also check that a second run changes nothing and
 * that no byte outside the height map is touched. The plain tests pin corners, cells beside the
 * mirror lines, whole rows, an empty level and refused mode numbers. SymmetrizeLand works in
 * place, so the tests that need the old heights keep a copy from before the call.
 */
#include "symmetry/LandMirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "TestLevels.h"

namespace tellurin {
namespace {

using test::ChangedBytes;
using test::RandomLevel;

// Modes count from 0, so 6 is also the first number that the last test expects to be refused. A
// new mode needs a case in CopyPassesByCell and in SourceCell too.
constexpr int kModes = 6;

// The copy passes written out cell by cell, loops in the order of the table
// that defines them, as a reference for the optimised version.
void CopyPassesByCell(LevelImage& map, int mode) {
  // Reads and writes the same map, so a later pass copies what an earlier one has written.
  const auto copy = [&map](int r2, int c2, int r1, int c1) { map.setHeight(r2, c2, map.height(r1, c1)); };
  // Mode 0 needs all 128 rows; mode 2 needs only rows 0 to 63, as the horizontal pass then fills
  // the rest.
  const auto vertical = [&](int lastRow) {
    for (int r = 0; r <= lastRow; ++r)
      for (int c = 0; c <= 63; ++c) copy(r, 127 - c, r, c);
  };
  const auto horizontal = [&] {
    for (int r = 0; r <= 63; ++r)
      for (int c = 0; c <= 127; ++c) copy(127 - r, c, r, c);
  };
  // A target's row and column add up to 254 - (r + c), which is 127 or more, so no cell still to
  // be read is overwritten. Cells with r + c = 127 are copied onto themselves.
  const auto backslash = [&] {
    for (int r = 0; r <= 127; ++r)
      for (int c = 0; c <= 127; ++c)
        if (r + c <= 127) copy(127 - c, 127 - r, r, c);
  };
  const auto slash = [&] {
    for (int r = 0; r <= 127; ++r)
      for (int c = 0; c <= r; ++c) copy(c, r, r, c);
  };
  switch (mode) {
    case 0:
      vertical(127);
      break;
    case 1:
      horizontal();
      break;
    case 2:
      // This order matters: the horizontal pass copies whole rows, so their right halves must be
      // mirrored first. The height of (0, 0) goes to (0, 127) and from there to (127, 127).
      vertical(63);
      horizontal();
      break;
    case 3:
      backslash();
      break;
    case 4:
      slash();
      break;
    case 5:
      backslash();
      slash();
      break;
  }
}

// The closed form of each mode's result: the old cell that new (r, c) comes from.
struct Cell {
  int r;
  int c;
};
Cell SourceCell(int mode, int r, int c) {
  // Folds the far half onto the near one: 64 becomes 63 and 127 becomes 0.
  const auto m = [](int x) { return x <= 63 ? x : 127 - x; };
  switch (mode) {
    case 0:
      return {r, m(c)};
    case 1:
      return {m(r), c};
    case 2:
      return {m(r), m(c)};
    case 3:
      return r + c <= 127 ? Cell{r, c} : Cell{127 - c, 127 - r};
    case 4:
      return c <= r ? Cell{r, c} : Cell{c, r};
    default:
      if (c <= r) return r + c <= 127 ? Cell{r, c} : Cell{127 - c, 127 - r};
      // Here both passes had a part: (64, 127) is copied from (127, 64), which was copied from
      // (63, 0), and 127 - 64 = 63, 127 - 127 = 0.
      return r + c <= 127 ? Cell{c, r} : Cell{127 - r, 127 - c};
  }
}

class MirrorLandModes : public testing::TestWithParam<int> {};

TEST_P(MirrorLandModes, WritesTheSameBytesAsTheCellByCellPasses) {
  const int mode = GetParam();
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    LevelImage expected = RandomLevel(seed, 300);
    // Copied before the reference passes run, so both sides start from the same bytes.
    LevelImage actual = expected;
    CopyPassesByCell(expected, mode);
    SymmetrizeLand(actual, SymmetryFamily::Mirror, mode);
    ASSERT_TRUE(actual == expected) << "mode " << mode << " seed " << seed;
  }
}

TEST_P(MirrorLandModes, MatchesTheClosedFormOfTheResult) {
  const int mode = GetParam();
  // Kept unchanged, because SourceCell names cells of the level as it was before the call.
  const LevelImage before = RandomLevel(7, 0);
  LevelImage after = before;
  SymmetrizeLand(after, SymmetryFamily::Mirror, mode);
  for (int r = 0; r < 128; ++r)
    for (int c = 0; c < 128; ++c) {
      const Cell from = SourceCell(mode, r, c);
      ASSERT_EQ(after.height(r, c), before.height(from.r, from.c)) << "mode " << mode << " cell " << r << "," << c;
    }
}

TEST_P(MirrorLandModes, ChangesNothingTheSecondTime) {
  const int mode = GetParam();
  LevelImage once = RandomLevel(11, 300);
  SymmetrizeLand(once, SymmetryFamily::Mirror, mode);
  LevelImage twice = once;
  SymmetrizeLand(twice, SymmetryFamily::Mirror, mode);
  EXPECT_TRUE(twice == once);
}

TEST_P(MirrorLandModes, TouchesOnlyTheHeightMap) {
  const LevelImage before = RandomLevel(5, 500);
  LevelImage after = before;
  SymmetrizeLand(after, SymmetryFamily::Mirror, GetParam());
  const auto changed = ChangedBytes(before, after);
  // Also guards the next line, since back() on an empty vector is undefined.
  ASSERT_FALSE(changed.empty());
  // Relies on the offsets being in rising order and on the height map standing first in the image:
  // then the last offset speaks for all of them.
  EXPECT_LT(changed.back(), kHeightMapSize);
}

// The end of the range is left out, so this runs modes 0 to 5.
INSTANTIATE_TEST_SUITE_P(AllModes, MirrorLandModes, testing::Range(0, kModes));

// Heights that differ per cell, so any wrong source cell shows.
LevelImage NumberedCells() {
  LevelImage map;
  // Heights run from 1 to 127 * 128 + 127 + 1 = 16384, which fits 16 bits, and none is 0, so a
  // cell left blank shows as well.
  for (int r = 0; r < 128; ++r)
    for (int c = 0; c < 128; ++c) map.setHeight(r, c, static_cast<std::uint16_t>(r * 128 + c + 1));
  return map;
}

TEST(MirrorLand, CornersAndMirrorLinesOfEachMode) {
  struct Case {
    int mode;
    Cell target;
    Cell from;  // the cell whose old height the target ends up with
  };
  // With 128 rows and columns no middle one exists: 64 is copied from 63. On the diagonals cells
  // do stay in place, such as (0, 127) in mode 3 and (0, 0) in mode 4.
  const Case cases[] = {
      {0, {0, 64}, {0, 63}},   {0, {0, 127}, {0, 0}},   {0, {90, 64}, {90, 63}},     {0, {127, 127}, {127, 0}},
      {1, {64, 0}, {63, 0}},   {1, {127, 5}, {0, 5}},   {1, {64, 127}, {63, 127}},   {1, {127, 127}, {0, 127}},
      {2, {127, 127}, {0, 0}}, {2, {0, 127}, {0, 0}},   {2, {127, 0}, {0, 0}},       {2, {64, 64}, {63, 63}},
      {3, {127, 127}, {0, 0}}, {3, {0, 127}, {0, 127}}, {3, {127, 0}, {127, 0}},     {3, {64, 64}, {63, 63}},
      {4, {0, 127}, {127, 0}}, {4, {0, 0}, {0, 0}},     {4, {127, 127}, {127, 127}}, {4, {0, 1}, {1, 0}},
      {5, {127, 127}, {0, 0}}, {5, {0, 127}, {127, 0}}, {5, {127, 0}, {127, 0}},     {5, {0, 0}, {0, 0}},
      {5, {64, 64}, {63, 63}}, {5, {127, 64}, {63, 0}}, {5, {0, 64}, {64, 0}},
  };
  for (const Case& c : cases) {
    const LevelImage before = NumberedCells();
    LevelImage after = before;
    SymmetrizeLand(after, SymmetryFamily::Mirror, c.mode);
    EXPECT_EQ(after.height(c.target.r, c.target.c), before.height(c.from.r, c.from.c))
        << "mode " << c.mode << " cell " << c.target.r << "," << c.target.c;
  }
}

TEST(MirrorLand, WholeRowsOfTheHorizontalAxis) {
  const LevelImage before = RandomLevel(3, 0);
  LevelImage after = before;
  SymmetrizeLand(after, SymmetryFamily::Mirror, 1);
  // Returns a view into the level, not a copy, so the level must outlive it.
  const auto row = [](const LevelImage& map, int r) {
    return map.heightMap().subspan(kRowBytes * static_cast<std::size_t>(r), kRowBytes);
  };
  EXPECT_TRUE(std::ranges::equal(row(after, 64), row(before, 63)));
  EXPECT_TRUE(std::ranges::equal(row(after, 127), row(before, 0)));
  // Rows 0 to 63 are the source and must keep every byte.
  for (int r = 0; r < 64; ++r) EXPECT_TRUE(std::ranges::equal(row(after, r), row(before, r))) << r;
}

// A number that names no mode is refused before anything is touched.
TEST(MirrorLand, LeavesAnEmptyLevelEmptyAndAnUnknownModeAlone) {
  LevelImage empty;
  // One level serves all modes, as each must leave it equal to a new one.
  for (int mode = 0; mode < kModes; ++mode) {
    SymmetrizeLand(empty, SymmetryFamily::Mirror, mode);
    EXPECT_TRUE(empty == LevelImage()) << mode;
  }
  const LevelImage before = RandomLevel(4, 100);
  // Just below the range, just above it and far outside.
  for (int mode : {-1, 6, 99}) {
    LevelImage after = before;
    EXPECT_THROW(SymmetrizeLand(after, SymmetryFamily::Mirror, mode), std::out_of_range) << mode;
    EXPECT_TRUE(after == before) << mode;
  }
}

}  // namespace
}  // namespace tellurin
