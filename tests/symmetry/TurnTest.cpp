// The turn family: copies made by quarter and half turns about the centre of
// the map, over source sectors that the turned copies cover exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "TestLevels.h"
#include "adjust/Rotate.h"
#include "symmetry/LandMirror.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/Transforms.h"

namespace tellurin {
namespace {

using test::ChangedBytes;
using test::ObjectSetup;
using test::PutObject;
using test::RandomLevel;

constexpr SymmetryFamily kTurn = SymmetryFamily::Turn;

// Runs MirrorLevel in place with the family fixed to Turn. Left at their defaults, the flags turn
// both land and objects. A run that does not fit reports ok as false and leaves the map as it was,
// so tests that build on the outcome assert ok first.
MirrorResult Turn(LevelImage& map, int mode, const OwnerMap& owners = kStartOwnerMap, bool land = true,
                  bool objects = true) {
  return MirrorLevel(map, {.mode = mode, .owners = owners, .land = land, .objects = objects, .family = kTurn});
}

std::string Named(int mode) { return std::string("mode ") + std::to_string(mode); }

// The parameter is the mode number; it must be one that FindSymmetryMode knows, because the tests
// dereference its result unchecked.
class TurnModes : public testing::TestWithParam<int> {};

// Every cell lies in the source sector or is the image of exactly one source
// cell under exactly one of the mode's turns.
TEST_P(TurnModes, SourceSectorAndItsTurnedCopiesCoverEveryCellOnce) {
  const int mode = GetParam();
  std::array<std::array<int, kMapCells>, kMapCells> covered{};
  int source = 0;
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      if (!FindSymmetryMode(mode)->inTurnLandSource({r, c})) continue;
      ++source;
      ++covered[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      for (const Transform t : FindSymmetryMode(mode)->transforms(kTurn)) {
        const MapCell to = TransformCell(t, {r, c});
        ++covered[static_cast<std::size_t>(to.row)][static_cast<std::size_t>(to.column)];
      }
    }
  }
  const int copies = 1 + static_cast<int>(FindSymmetryMode(mode)->transforms(kTurn).size());
  // Two-way modes need 8192 source cells and four-way modes 4096 to fill the 16384 of the map. The
  // total alone could hide one gap and one overlap that cancel out, hence the count per cell
  // below. A gap would keep old land, and an overlap would make the result depend on the order of
  // writing.
  EXPECT_EQ(source * copies, kMapCells * kMapCells);
  for (const auto& row : covered) EXPECT_TRUE(std::ranges::all_of(row, [](int n) { return n == 1; }));
}

TEST_P(TurnModes, SourceSectorAndItsTurnedCopiesCoverEveryPositionOnce) {
  const int mode = GetParam();
  std::vector<int> covered(256 * 256, 0);
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const Position p{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
      // Objects have a sector test of their own, on a grid of 256 by 256 positions instead of 128
      // by 128 cells, so the land test above does not cover it.
      if (!FindSymmetryMode(mode)->inObjectSource(kTurn, p)) continue;
      ++covered[static_cast<std::size_t>(x * 256 + y)];
      for (const Transform t : FindSymmetryMode(mode)->transforms(kTurn)) {
        const Position q = TransformPosition(t, p);
        ++covered[static_cast<std::size_t>(q.x * 256 + q.y)];
      }
    }
  }
  EXPECT_TRUE(std::ranges::all_of(covered, [](int n) { return n == 1; }));
}

// Each cell outside the sector holds the source cell that a turn carries onto
// it; the source cells and every byte outside the height map keep theirs.
TEST_P(TurnModes, LandOutsideTheSectorIsTheTurnedSource) {
  const int mode = GetParam();
  const LevelImage before = RandomLevel(7 + static_cast<std::uint32_t>(mode), 300);
  LevelImage map = before;
  SymmetrizeLand(map, SymmetryFamily::Turn, mode);
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      if (!FindSymmetryMode(mode)->inTurnLandSource({r, c})) continue;
      // Compared with the untouched image, since a source cell overwritten by a turn would
      // otherwise agree with its own wrong copies.
      ASSERT_EQ(map.height(r, c), before.height(r, c));
      for (const Transform t : FindSymmetryMode(mode)->transforms(kTurn)) {
        const MapCell to = TransformCell(t, {r, c});
        ASSERT_EQ(map.height(to.row, to.column), before.height(r, c)) << Named(mode) << " cell " << r << " " << c;
      }
    }
  }
  // The height map lies at the start of the image, so a changed index at or above its size would
  // be a byte of something else.
  for (const std::size_t i : ChangedBytes(before, map)) ASSERT_LT(i, kHeightMapSize);
}

// This holds only if no copy lands inside the source sector. The second run then drops the copies
// of the first, keeps the same originals in the same slots and writes the same copies again; a
// copy inside the sector would be kept as an original and copied in turn.
TEST_P(TurnModes, ASecondTurnChangesNothing) {
  const int mode = GetParam();
  LevelImage map = RandomLevel(40 + static_cast<std::uint32_t>(mode), 200);
  ASSERT_TRUE(Turn(map, mode).ok);
  const LevelImage once = map;
  ASSERT_TRUE(Turn(map, mode).ok);
  EXPECT_TRUE(map == once) << ChangedBytes(once, map).size() << " bytes changed";
}

TEST_P(TurnModes, WhatTurnWritesPassesTheTurnCheck) {
  const int mode = GetParam();
  LevelImage map = RandomLevel(90 + static_cast<std::uint32_t>(mode), 150);
  // Turn and CheckSymmetry must be given the same map, because the check works out the expected
  // owner of a copy from it.
  const OwnerMap owners{kOwnerYellow, kOwnerBlue, kOwnerGreen, kOwnerRed};
  ASSERT_TRUE(Turn(map, mode, owners).ok);
  const SymmetryReport report = CheckSymmetry(map, kTurn, mode, owners);
  EXPECT_TRUE(report.symmetrical()) << report.differingCells << " cells, " << report.missingCopies.size()
                                    << " missing, " << report.strayObjects.size() << " stray, "
                                    << report.unpairedLinks.size() << " links";
}

INSTANTIATE_TEST_SUITE_P(AllModes, TurnModes, testing::Range(0, kModeCount));

TEST(TurnTransforms, AreTheTurnsOfTheRotateCommand) {
  // Cell (r, c) goes to (127 - c, r) under a quarter turn; objects and facings follow.
  EXPECT_EQ(TransformCell(Transform::QuarterTurn, {0, 0}), (MapCell{127, 0}));
  EXPECT_EQ(TransformCell(Transform::QuarterTurn, {10, 20}), (MapCell{107, 10}));
  EXPECT_EQ(TransformCell(Transform::HalfTurn, {10, 20}), (MapCell{117, 107}));
  EXPECT_EQ(TransformCell(Transform::ThreeQuarterTurn, {10, 20}), (MapCell{20, 117}));
  // MapCell names the row first and Position names x first, so one turn reads differently in the
  // two. A quarter turn takes (x, y) to (y, 255 - x), here (10, 20) to (20, 245), and three
  // quarters take it to (255 - y, x).
  EXPECT_EQ(TransformPosition(Transform::QuarterTurn, {10, 20}), (Position{20, 245}));
  EXPECT_EQ(TransformPosition(Transform::ThreeQuarterTurn, {10, 20}), (Position{235, 10}));
  for (std::uint8_t f = 0; f < 8; ++f) {
    EXPECT_EQ(TransformFacing(Transform::QuarterTurn, f), (f + 2) % 8);
    // Adding 6 equals turning back by 2 but keeps the left side of % from going negative, as 0 - 2
    // would.
    EXPECT_EQ(TransformFacing(Transform::ThreeQuarterTurn, f), (f + 6) % 8);
  }
  EXPECT_EQ(TransformFacing(Transform::QuarterTurn, 8), 8);
  // The rows take in both edges and the two middle rows, 63 and 64, where an error of one in the
  // turn would show.
  for (int r : {0, 5, 63, 64, 127}) {
    for (int c : {0, 9, 64, 126}) {
      const MapCell cell{r, c};
      EXPECT_EQ(TransformCell(Transform::ThreeQuarterTurn, TransformCell(Transform::QuarterTurn, cell)), cell);
      EXPECT_EQ(TransformCell(Transform::QuarterTurn, TransformCell(Transform::QuarterTurn, cell)),
                TransformCell(Transform::HalfTurn, cell));
    }
  }
}

TEST(TurnObjects, FourWayCopiesAreQuarterHalfAndThreeQuarterTurns) {
  LevelImage map;
  PutObject(map, 0, {.subtype = 1, .type = 2, .owner = kOwnerBlue, .x = 10, .y = 20}).setFacing(1);
  const MirrorResult result = Turn(map, 2);
  ASSERT_TRUE(result.ok);
  // The count includes the original: one kept object and its three copies.
  EXPECT_EQ(result.written, 4);
  struct Expected {
    int slot;
    Position at;
    std::uint8_t facing;
    std::uint8_t owner;
  };
  // Slots are numbered from 1 here and lowered by one when read. From one row to the next the
  // object turns a further quarter, adds 2 to its facing (1, 3, 5, 7) and moves one step along the
  // owner map.
  const Expected expected[] = {{1, {10, 20}, 1, kOwnerBlue},
                               {2, {20, 245}, 3, kOwnerRed},
                               {3, {245, 235}, 5, kOwnerYellow},
                               {4, {235, 10}, 7, kOwnerGreen}};
  for (const Expected& e : expected) {
    const ConstObjectRecord record = std::as_const(map).slot(e.slot - 1);
    EXPECT_EQ((Position{record.PosX(), record.PosY()}), e.at) << "slot " << e.slot;
    EXPECT_EQ(record.Facing(), e.facing) << "slot " << e.slot;
    EXPECT_EQ(record.Owner(), e.owner) << "slot " << e.slot;
    EXPECT_EQ(record.Type(), 2);
  }
  EXPECT_TRUE(std::as_const(map).slot(4).isEmpty());
}

TEST(TurnObjects, KeepsOrDropsObjectsOnAndNextToTheSectorEdges) {
  struct Case {
    int mode;
    Position at;
    bool kept;
  };
  // On a line that a half turn maps onto itself, only one half may belong to the sector, or an
  // object and its image would both be kept. In mode 3, (200, 55) stays and its image (55, 200) is
  // dropped; in modes 4 and 5, (127, 127) stays and (128, 128) is dropped. The mirror family
  // differs on these lines: its mode 3 keeps (100, 155).
  const Case cases[] = {
      {0, {127, 200}, true},  {0, {128, 0}, false},   {1, {200, 127}, true},  {1, {0, 128}, false},
      {2, {127, 127}, true},  {2, {128, 5}, false},   {2, {5, 128}, false},   {3, {200, 55}, true},
      {3, {55, 200}, false},  {3, {128, 127}, true},  {3, {127, 128}, false}, {3, {200, 54}, true},
      {3, {100, 155}, false}, {3, {155, 100}, true},  {4, {10, 11}, true},    {4, {11, 10}, false},
      {4, {127, 127}, true},  {4, {128, 128}, false}, {5, {100, 100}, true},  {5, {127, 127}, true},
      {5, {128, 128}, false}, {5, {100, 101}, true},  {5, {101, 100}, false}, {5, {100, 155}, false},
  };
  for (const Case& c : cases) {
    LevelImage map;
    PutObject(map, 0, {.x = c.at.x, .y = c.at.y});
    const MirrorResult result = Turn(map, c.mode);
    EXPECT_EQ(result.kept, c.kept ? 1 : 0) << Named(c.mode) << " at " << +c.at.x << ", " << +c.at.y;
  }
}

TEST(TurnObjects, TwoWayCopyIsTheHalfTurn) {
  LevelImage map;
  PutObject(map, 0, {.subtype = 3, .type = 5, .owner = kOwnerGreen, .x = 200, .y = 55}).setFacing(6);
  // This is the very spot where the copy of the first object lands; keeping both would stack two
  // objects there.
  PutObject(map, 1, {.x = 55, .y = 200});  // outside the mode-3 sector: dropped
  const MirrorResult result = Turn(map, 3);
  ASSERT_EQ(result.kept, 1);
  const ConstObjectRecord copy = std::as_const(map).slot(1);
  EXPECT_EQ((Position{copy.PosX(), copy.PosY()}), (Position{55, 200}));
  EXPECT_EQ(copy.Facing(), 2);
  // Green is the last colour of the start map, so its next owner wraps round to blue.
  EXPECT_EQ(copy.Owner(), kOwnerBlue);
  EXPECT_TRUE(std::as_const(map).slot(2).isEmpty());
}

TEST(TurnObjects, LinksOfCopiesNameTheCopiesOfTheirTargets) {
  LevelImage map;
  PutObject(map, 0, {.x = 20, .y = 40});
  PutObject(map, 1, {.x = 200, .y = 40});  // dropped in mode 2
  ObjectRecord linked = PutObject(map, 2, {.subtype = 6, .type = 6, .owner = kOwnerYellow, .x = 30, .y = 30});
  // Link values count slots from 1, and 0 means no link. The dropped object leaves a gap that the
  // linked record closes, moving from slot index 2 to 1, so its link to itself has to change from
  // 3 to 2.
  linked.setLinks(0, 1);     // kept slot 1
  linked.setLinks(1, 2);     // the dropped object
  linked.setLinks(2, 3);     // itself, kept at place 2
  linked.setLinks(3, 2001);  // names no slot
  const MirrorResult result = Turn(map, 2);
  ASSERT_EQ(result.kept, 2);
  ASSERT_EQ(result.written, 8);
  for (int k = 0; k <= 3; ++k) {
    // With two kept objects, copy k of the linked record is at index 2k + 1. The link value 1 + 2k
    // looks the same but counts from 1, so it names index 2k, the same copy of the first object.
    // For k = 3 the record at index 7 holds links 7 and 8.
    const ConstObjectRecord record = std::as_const(map).slot(1 + 2 * k);
    ASSERT_TRUE(record.isLinked()) << k;
    EXPECT_EQ(record.Links(0), 1 + 2 * k) << k;
    EXPECT_EQ(record.Links(1), 0) << k;
    EXPECT_EQ(record.Links(2), 2 + 2 * k) << k;
    EXPECT_EQ(record.Links(3), 0) << k;
    EXPECT_EQ(record.Owner(), kOwnerYellow) << "linked records keep their owner";
  }
}

TEST(TurnLevel, RefusesTooManyObjectsAndChangesNothing) {
  struct Case {
    int mode;
    int kept;
    bool fits;
  };
  // The cases sit on both sides of a table of 2000 records: 1001 objects twice make 2002 and 501
  // four times make 2004, while 1000 twice and 500 four times fill it exactly.
  const Case cases[] = {{0, 1001, false}, {1, 1000, true}, {2, 501, false}, {5, 500, true}};
  for (const Case& c : cases) {
    LevelImage before = RandomLevel(3, 0);
    // Position (20, 100) lies in the source sector of all four modes used, so the number placed is
    // the number kept.
    for (int i = 0; i < c.kept; ++i) PutObject(before, i, {.x = 20, .y = 100});
    LevelImage map = before;
    const MirrorResult result = Turn(map, c.mode);
    EXPECT_EQ(result.ok, c.fits) << Named(c.mode);
    if (!c.fits) {
      EXPECT_EQ(result.error, TooManyObjectsMessage(c.kept, RecordsNeeded(c.mode, c.kept), SymmetryFamily::Turn));
      // The land must be unchanged too, so the count has to be checked before either half is
      // written.
      EXPECT_TRUE(map == before) << Named(c.mode);
    }
  }
}

TEST(TurnLevel, RotatingTheTurnedLandGivesItBack) {
  struct Case {
    int mode;
    int rotations;
  };
  // Four-way land repeats after one quarter turn. Two-way land repeats only after a half turn,
  // which takes two rotations.
  for (const Case c : {Case{2, 1}, Case{5, 1}, Case{0, 2}, Case{1, 2}, Case{3, 2}, Case{4, 2}}) {
    LevelImage map = RandomLevel(11, 0);
    Turn(map, c.mode);
    const LevelImage turned = map;
    for (int i = 0; i < c.rotations; ++i) {
      // A fresh copy on each pass makes the second rotation start from the result of the first.
      const LevelImage source = map;
      RotateLevel(map, source, {.land = true, .objects = false});
    }
    EXPECT_TRUE(std::ranges::equal(map.heightMap(), turned.heightMap())) << Named(c.mode);
  }
}

TEST(TurnLevel, RunsTheHalvesTheOptionsAskForAndLeavesMirrorAlone) {
  const LevelImage before = RandomLevel(5, 120);
  LevelImage landOnly = before;
  Turn(landOnly, 4, kStartOwnerMap, true, false);
  EXPECT_TRUE(std::ranges::equal(landOnly.objectTable(), before.objectTable()));
  LevelImage objectsOnly = before;
  Turn(objectsOnly, 4, kStartOwnerMap, false, true);
  EXPECT_TRUE(std::ranges::equal(objectsOnly.heightMap(), before.heightMap()));

  // The mirror family is untouched by the turn family's diagonal rule.
  LevelImage mirrored = before;
  LevelImage turned = before;
  MirrorLevel(mirrored, {.mode = 4});
  Turn(turned, 4);
  EXPECT_FALSE(mirrored == turned);
}

TEST(TurnCheck, FindsWhatBreaksATurnedLevel) {
  LevelImage map = RandomLevel(21, 60);
  ASSERT_TRUE(Turn(map, 2).ok);
  ASSERT_TRUE(CheckSymmetry(map, kTurn, 2, kStartOwnerMap).symmetrical());
  // A mirrored level is not turned, and the other way round.
  EXPECT_FALSE(CheckSymmetry(map, SymmetryFamily::Mirror, 2, kStartOwnerMap).symmetrical());

  LevelImage cell = map;
  // The cell lies outside the mode 2 source, so it alone is reported; changing a source cell would
  // make its three images differ instead. Adding 1 always gives another height, as 65535 wraps to
  // 0.
  cell.setHeight(100, 100, static_cast<std::uint16_t>(cell.height(100, 100) + 1));
  const SymmetryReport land = CheckSymmetry(cell, kTurn, 2, kStartOwnerMap);
  EXPECT_EQ(land.differingCellList, (std::vector<MapCell>{{100, 100}}));

  // Re-own the first copy (slot n + 1): its original misses that copy.
  const int kept = CountKeptObjects(map, kTurn, 2);
  // With nothing kept there would be no first copy to re-own. Otherwise the copies follow the
  // originals directly, so index kept holds copy 1 of the object in slot 0.
  ASSERT_GT(kept, 0);
  LevelImage owner = map;
  ObjectRecord copy = owner.slot(kept);
  // Choosing by the present owner makes sure that the byte really changes, even if the copy is
  // neutral already.
  copy.setOwner(static_cast<std::uint8_t>(copy.Owner() == kOwnerNeutral ? kOwnerBlue : kOwnerNeutral));
  const SymmetryReport objects = CheckSymmetry(owner, kTurn, 2, kStartOwnerMap);
  EXPECT_EQ(objects.differingCells, 0);
  EXPECT_FALSE(objects.symmetrical());
  // One changed record shows up twice: the original lacks its copy, and the copy no longer belongs
  // to an original.
  const std::vector<int> breaking = objects.objectsBreakingSymmetry();
  EXPECT_TRUE(std::ranges::find(breaking, 0) != breaking.end()) << "the original of the re-owned copy";
  EXPECT_TRUE(std::ranges::find(breaking, kept) != breaking.end()) << "the re-owned copy, now a stray";
}

}  // namespace
}  // namespace tellurin
