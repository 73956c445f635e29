/*
 * Shifts random levels with MoveLevel and compares the result with a second, plainly written model
 * of the same shift. FromCell says which old cell a new one must show, and MovedCoordinate says
 * what an object's coordinate must become; land counts in 128 cells and objects in 256 units, so
 * one cell is two units. Further tests need no model, since they compare whole images after moves
 * that cancel or go full circle.
 */
#include "adjust/Move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "AdjustTestLevels.h"

namespace tellurin {
namespace {

using test::DiffersOnlyWhere;
using test::IsRecordByte;
using test::PutObject;
using test::RandomLevel;

constexpr MoveDirection kDirections[] = {MoveDirection::Up, MoveDirection::Down, MoveDirection::Left,
                                         MoveDirection::Right};
// Each step divides 128, which the full-lap test needs: 128 / s moves must add up to exactly one
// lap.
constexpr int kSteps[] = {1, 2, 4, 8, 16, 32, 64};

const char* Name(MoveDirection d) {
  switch (d) {
    case MoveDirection::Up:
      return "up";
    case MoveDirection::Down:
      return "down";
    case MoveDirection::Left:
      return "left";
    case MoveDirection::Right:
      return "right";
  }
  return "?";
}

MoveDirection Opposite(MoveDirection d) {
  switch (d) {
    case MoveDirection::Up:
      return MoveDirection::Down;
    case MoveDirection::Down:
      return MoveDirection::Up;
    case MoveDirection::Left:
      return MoveDirection::Right;
    case MoveDirection::Right:
      return MoveDirection::Left;
  }
  return d;
}

bool Vertical(MoveDirection d) { return d == MoveDirection::Up || d == MoveDirection::Down; }

// Where the new cell (r, c) comes from, and what a coordinate becomes.
struct Expected {
  int fromRow;
  int fromColumn;
};
// Row 0 is the bottom, so Down fills row r from row r + s. Up adds 128 before subtracting, because
// % keeps the sign of a negative number: r = 3, s = 16 gives 115, not -13.
Expected FromCell(MoveDirection d, int s, int r, int c) {
  switch (d) {
    case MoveDirection::Down:
      return {(r + s) % 128, c};
    case MoveDirection::Up:
      return {(r + 128 - s) % 128, c};
    case MoveDirection::Left:
      return {r, (c + s) % 128};
    case MoveDirection::Right:
      return {r, (c + 128 - s) % 128};
  }
  return {r, c};
}
// Moving back by 2 * s is written as adding 256 - 2 * s, so the sum stays positive. Down by 16
// turns 10 into 10 + 224 = 234, and 40 into 264, which wraps to 8.
int MovedCoordinate(MoveDirection d, int s, int v) {
  const bool backwards = d == MoveDirection::Down || d == MoveDirection::Left;
  return (v + (backwards ? 2 * (128 - s) : 2 * s)) % 256;
}

TEST(MoveLevel, ShiftsLandAndObjectsInEveryDirectionByEveryStep) {
  const LevelImage before = RandomLevel(1);
  for (MoveDirection d : kDirections) {
    const std::size_t coordinate = Vertical(d) ? field::PosY : field::PosX;
    for (int s : kSteps) {
      LevelImage map = before;
      MoveLevel(map, d, s);
      for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) {
          const Expected from = FromCell(d, s, r, c);
          ASSERT_EQ(map.height(r, c), before.height(from.fromRow, from.fromColumn))
              << Name(d) << " " << s << " cell " << r << "," << c;
        }
      for (int i = 0; i < kSlotCount; ++i) {
        const ConstObjectRecord old = before.slot(i);
        const int expected = old.isEmpty() ? old.bytes()[coordinate] : MovedCoordinate(d, s, old.bytes()[coordinate]);
        ASSERT_EQ(std::as_const(map).slot(i).bytes()[coordinate], expected) << Name(d) << " " << s << " slot " << i;
      }
      // Besides the land, just the coordinate along the move may differ; the other coordinate and
      // the remaining bytes of the image must be untouched.
      EXPECT_TRUE(DiffersOnlyWhere(
          before, map, [coordinate](std::size_t i) { return i < kHeightMapSize || IsRecordByte(i, coordinate); }))
          << Name(d) << " " << s;
    }
  }
}

TEST(MoveLevel, DownBySixteen) {
  LevelImage map = RandomLevel(2);
  PutObject(map, 1, 1, 77, 10);
  PutObject(map, 2, 1, 77, 40);
  const LevelImage before = map;
  MoveLevel(map, MoveDirection::Down, 16);
  const auto row = [](const LevelImage& m, int r) {
    return m.heightMap().subspan(kRowBytes * static_cast<std::size_t>(r), kRowBytes);
  };
  EXPECT_TRUE(std::ranges::equal(row(map, 0), row(before, 16)));
  for (int r = 0; r < 16; ++r) EXPECT_TRUE(std::ranges::equal(row(map, 112 + r), row(before, r))) << r;
  EXPECT_EQ(map.slot(1).PosY(), 234);
  EXPECT_EQ(map.slot(2).PosY(), 8);
  EXPECT_EQ(map.slot(1).PosX(), 77);
}

// Column 127 wraps to column 0 along with its objects: x = 255 plus 2 units is 257, which becomes
// 1.
TEST(MoveLevel, RightByOne) {
  LevelImage map = RandomLevel(3);
  PutObject(map, 1, 1, 255, 33);
  const LevelImage before = map;
  MoveLevel(map, MoveDirection::Right, 1);
  for (int r = 0; r < 128; ++r) ASSERT_EQ(map.height(r, 0), before.height(r, 127)) << r;
  EXPECT_EQ(map.slot(1).PosX(), 1);
  EXPECT_EQ(map.slot(1).PosY(), 33);
}

TEST(MoveLevel, OppositeMovesCancel) {
  const LevelImage before = RandomLevel(4);
  for (MoveDirection d : kDirections)
    for (int s : kSteps) {
      LevelImage map = before;
      MoveLevel(map, d, s);
      MoveLevel(map, Opposite(d), s);
      EXPECT_TRUE(map == before) << Name(d) << " " << s;
    }
}

TEST(MoveLevel, AFullLapGivesBackTheImage) {
  const LevelImage before = RandomLevel(5);
  for (MoveDirection d : kDirections)
    for (int s : kSteps) {
      LevelImage map = before;
      for (int i = 1; i <= 128 / s; ++i) {
        MoveLevel(map, d, s);
        // Equality is expected at the last move and at no earlier one, so a MoveLevel that did
        // nothing would fail at the first move.
        ASSERT_EQ(map == before, i == 128 / s) << Name(d) << " " << s << " move " << i;
      }
    }
}

// 64 cells are 128 units, and adding or subtracting 128 gives the same value modulo 256. The check
// against the start shows that the level did move.
TEST(MoveLevel, HalfTheMapIsTheSameEitherWay) {
  const LevelImage before = RandomLevel(6);
  for (MoveDirection d : {MoveDirection::Up, MoveDirection::Left}) {
    LevelImage one = before;
    LevelImage other = before;
    MoveLevel(one, d, 64);
    MoveLevel(other, Opposite(d), 64);
    EXPECT_TRUE(one == other) << Name(d);
    EXPECT_FALSE(one == before) << Name(d);
  }
}

// Steps count modulo 128 and may be negative: 128 is a full lap, and Left by -3 is the same as
// Right by 3.
TEST(MoveLevel, AStepBeyondTheMapWrapsAround) {
  const LevelImage before = RandomLevel(7);
  LevelImage map = before;
  MoveLevel(map, MoveDirection::Up, 128);
  EXPECT_TRUE(map == before);
  LevelImage back = before;
  MoveLevel(back, MoveDirection::Left, -3);
  LevelImage right = before;
  MoveLevel(right, MoveDirection::Right, 3);
  EXPECT_TRUE(back == right);
}

}  // namespace
}  // namespace tellurin
