/*
 * Turns levels a quarter clockwise and checks land, object positions and facings, first each by
 * itself and then together through RotateLevel. Land is read from a separate image of the level
 * before the turn, which RotateOnce supplies, while objects are turned in place. Some tests
 * compare with worked values; others check which bytes may differ, or that four turns give back
 * the start.
 */
#include "adjust/Rotate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "AdjustTestLevels.h"

namespace tellurin {
namespace {

using test::DiffersOnlyWhere;
using test::IsRecordByte;
using test::PutObject;
using test::RandomLevel;

// One command: the land is read from the image as it was before it.
void RotateOnce(LevelImage& map, const RotateOptions& options = {}) {
  const LevelImage before = map;
  RotateLevel(map, before, options);
}

TEST(RotateObjects, TurnsFacingsAQuarterClockwise) {
  // A quarter turn adds 2 to facings 0 to 7 and wraps at 8, so 6 becomes 0 and 7 becomes 1. Values
  // from 8 up are no directions and stay as they are.
  const int expected[] = {2, 3, 4, 5, 6, 7, 0, 1, 8, 9, 200, 255};
  const int facings[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 255};
  for (std::size_t i = 0; i < std::size(facings); ++i) {
    for (const std::uint8_t type : {2, 5}) {
      LevelImage map;
      PutObject(map, 0, type, 10, 20).setFacing(static_cast<std::uint8_t>(facings[i]));
      RotateObjects(map);
      EXPECT_EQ(map.slot(0).Facing(), expected[i]) << "type " << +type << " facing " << facings[i];
    }
  }
}

// New cell (r, c) shows old cell (c, 127 - r); for example (10, 20) shows (20, 117).
TEST(RotateLand, TakesEachCellFromTheTurnedPosition) {
  const LevelImage before = RandomLevel(1);
  LevelImage map = before;
  RotateLand(map, before);
  for (int r = 0; r < 128; ++r)
    for (int c = 0; c < 128; ++c) ASSERT_EQ(map.height(r, c), before.height(c, 127 - r)) << r << "," << c;
  EXPECT_TRUE(DiffersOnlyWhere(before, map, [](std::size_t i) { return i < kHeightMapSize; }));
}

TEST(RotateLand, MovesTheCorners) {
  LevelImage before;
  // Four different heights tell the directions apart: a turn the other way would put 4, not 2, at
  // (0, 0).
  before.setHeight(0, 0, 1);
  before.setHeight(0, 127, 2);
  before.setHeight(127, 127, 3);
  before.setHeight(127, 0, 4);
  LevelImage map = before;
  RotateLand(map, before);
  EXPECT_EQ(map.height(0, 0), 2);    // from the bottom-right corner
  EXPECT_EQ(map.height(127, 0), 1);  // the old bottom-left corner, now top-left
  EXPECT_EQ(map.height(0, 127), 3);  // the old top-right corner, now bottom-right
  EXPECT_EQ(map.height(127, 127), 4);
}

// With one image as both source and target, writing cell by cell would overwrite heights still to
// be read, so RotateLand has to keep the old land aside.
TEST(RotateLand, ReadsTheOldLandWhenGivenTheSameImage) {
  const LevelImage before = RandomLevel(2);
  LevelImage expected = before;
  RotateLand(expected, before);
  LevelImage map = before;
  RotateLand(map, map);
  EXPECT_TRUE(map == expected);
}

TEST(RotateObjects, TurnsPositionsAndTheFacingOfTheirType) {
  struct Case {
    std::uint8_t type;
    std::uint8_t x, y;
    std::uint8_t byte8, byte11;
    std::uint8_t newX, newY;
    std::uint8_t newByte8, newByte11;
  };
  // A position (x, y) becomes (y, 255 - x), so (10, 20) goes to (20, 245). This agrees with the
  // land: cell row 10, column 5 moves to row 122, column 10. Type 2 turns just the first facing
  // byte and type 5 just the second, while types 1 and 3 turn neither, even when the bytes hold
  // values below 8.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, 255, 0, 0},     {1, 10, 20, 3, 3, 20, 245, 3, 3},    {2, 10, 20, 7, 7, 20, 245, 1, 7},
      {2, 255, 255, 9, 5, 255, 0, 9, 5}, {2, 128, 127, 6, 1, 127, 127, 0, 1}, {5, 10, 20, 7, 7, 20, 245, 7, 1},
      {5, 0, 255, 2, 9, 255, 255, 2, 9}, {3, 10, 20, 0, 0, 20, 245, 0, 0},
  };
  for (const Case& c : cases) {
    LevelImage map = RandomLevel(3);
    ObjectRecord record = PutObject(map, 17, c.type, c.x, c.y);
    record.bytes()[field::FacingType2] = c.byte8;
    record.bytes()[field::FacingType5] = c.byte11;
    const LevelImage before = map;
    RotateObjects(map);
    const ConstObjectRecord after = std::as_const(map).slot(17);
    EXPECT_EQ(after.PosX(), c.newX) << "type " << +c.type << " at " << +c.x << "," << +c.y;
    EXPECT_EQ(after.PosY(), c.newY) << "type " << +c.type << " at " << +c.x << "," << +c.y;
    EXPECT_EQ(after.bytes()[field::FacingType2], c.newByte8) << "type " << +c.type;
    EXPECT_EQ(after.bytes()[field::FacingType5], c.newByte11) << "type " << +c.type;
  }
}

TEST(RotateObjects, ChangesOnlyPositionAndFacingOfSlotsInUse) {
  const LevelImage before = RandomLevel(4);
  LevelImage map = before;
  RotateObjects(map);
  // A byte's offset in the object table gives its slot, and the record from before the turn
  // decides: empty slots may not change at all, and a facing byte may change only for a type that
  // has one.
  const auto mayChange = [&before](std::size_t i) {
    if (!(i >= kObjectTableStart && i < kObjectTableEnd)) return false;
    const int slot = static_cast<int>((i - kObjectTableStart) / kSlotSize);
    const ConstObjectRecord record = before.slot(slot);
    if (record.isEmpty()) return false;
    return IsRecordByte(i, field::PosX) || IsRecordByte(i, field::PosY) ||
           (record.hasFacing() && IsRecordByte(i, record.facingOffset()));
  };
  EXPECT_TRUE(DiffersOnlyWhere(before, map, mayChange));
}

TEST(RotateLevel, FourTurnsGiveBackTheImage) {
  // The pair with both options off is left out, because such a level would already equal the start
  // after the first turn.
  for (const RotateOptions options :
       {RotateOptions{true, true}, RotateOptions{true, false}, RotateOptions{false, true}}) {
    const LevelImage before = RandomLevel(5);
    LevelImage map = before;
    for (int turn = 1; turn <= 4; ++turn) {
      RotateOnce(map, options);
      EXPECT_EQ(map == before, turn == 4) << "turn " << turn;
    }
  }
}

TEST(RotateLevel, TurnsOnlyWhatTheOptionsAskFor) {
  struct Case {
    RotateOptions options;
    bool landTurns;
    bool objectsTurn;
  };
  const Case cases[] = {{{true, true}, true, true},
                        {{true, false}, true, false},
                        {{false, true}, false, true},
                        {{false, false}, false, false}};
  for (const Case& c : cases) {
    const LevelImage before = RandomLevel(6);
    LevelImage map = before;
    RotateOnce(map, c.options);
    EXPECT_EQ(!std::ranges::equal(map.heightMap(), before.heightMap()), c.landTurns);
    EXPECT_EQ(!std::ranges::equal(map.objectTable(), before.objectTable()), c.objectsTurn);
    // Whatever the options are, bytes outside the land and the object table must stay the same.
    EXPECT_TRUE(DiffersOnlyWhere(before, map, [](std::size_t i) {
      return i < kHeightMapSize || (i >= kObjectTableStart && i < kObjectTableEnd);
    }));
  }
}

}  // namespace
}  // namespace tellurin
