#include <gtest/gtest.h>

#include "TestLevels.h"
#include "symmetry/LandMirror.h"

namespace tellurin {
namespace {

using test::RandomLevel;

// The turn family's source sectors, cell by cell, as the table defines them.
bool InSource(int mode, int r, int c) {
  switch (mode) {
    case 0: return c <= 63;
    case 1: return r <= 63;
    case 2: return r <= 63 && c <= 63;
    case 3: return r + c < 127 || (r + c == 127 && r <= 63);
    case 4: return c < r || (c == r && r <= 63);
    default: return c <= r && r + c < 127;
  }
}

// Every source cell, one at a time, to each place its turns carry it to:
// the half turn in every mode, and one and three quarter turns in modes 2 and 5.
void TurnByCell(LevelImage& map, int mode) {
  const LevelImage before = map;
  for (int r = 0; r <= 127; ++r) {
    for (int c = 0; c <= 127; ++c) {
      if (!InSource(mode, r, c)) continue;
      const std::uint16_t h = before.height(r, c);
      map.setHeight(127 - r, 127 - c, h);
      if (mode == 2 || mode == 5) {
        map.setHeight(127 - c, r, h);
        map.setHeight(c, 127 - r, h);
      }
    }
  }
}

class TurnLandModes : public testing::TestWithParam<int> {};

// TurnLand works a row of the source sector at a time; the cell-by-cell
// definition must give the same bytes, the rest of the image included.
TEST_P(TurnLandModes, WritesTheSameBytesAsTheCellByCellDefinition) {
  const int mode = GetParam();
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    LevelImage expected = RandomLevel(seed, 300);
    LevelImage actual = expected;
    TurnByCell(expected, mode);
    TurnLand(actual, mode);
    ASSERT_TRUE(actual == expected) << "mode " << mode << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, TurnLandModes, testing::Range(0, 6));

TEST(TurnLand, LeavesTheLevelAloneForAnUnknownMode) {
  for (int mode : {-1, 6, 7}) {
    const LevelImage before = RandomLevel(4, 300);
    LevelImage map = before;
    TurnLand(map, mode);
    EXPECT_TRUE(map == before) << "mode " << mode;
  }
}

}  // namespace
}  // namespace tellurin
