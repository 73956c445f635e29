#include <gtest/gtest.h>

#include <stdexcept>

#include "TestLevels.h"
#include "symmetry/LandMirror.h"

namespace tellurin {
namespace {

using test::RandomLevel;

// Every cell of the mode's source sector, one at a time, to each place its
// turns carry it to, as the turns are defined: the half turn in every mode,
// and one and three quarter turns in modes 2 and 5.
void TurnByCell(LevelImage& map, int mode) {
  const LevelImage before = map;
  const SymmetryMode& row = *FindSymmetryMode(mode);
  for (int r = 0; r <= 127; ++r) {
    for (int c = 0; c <= 127; ++c) {
      if (!row.inTurnLandSource({r, c})) continue;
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

// The land is turned a row of the source sector at a time; the cell-by-cell
// definition must give the same bytes, the rest of the image included.
TEST_P(TurnLandModes, WritesTheSameBytesAsTheCellByCellDefinition) {
  const int mode = GetParam();
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    LevelImage expected = RandomLevel(seed, 300);
    LevelImage actual = expected;
    TurnByCell(expected, mode);
    SymmetrizeLand(actual, SymmetryFamily::Turn, mode);
    ASSERT_TRUE(actual == expected) << "mode " << mode << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, TurnLandModes, testing::Range(0, 6));

TEST(TurnLand, LeavesTheLevelAloneForAnUnknownMode) {
  for (int mode : {-1, 6, 7}) {
    const LevelImage before = RandomLevel(4, 300);
    LevelImage map = before;
    EXPECT_THROW(SymmetrizeLand(map, SymmetryFamily::Turn, mode), std::out_of_range);
    EXPECT_TRUE(map == before) << "mode " << mode;
  }
}

}  // namespace
}  // namespace tellurin
