/*
 * Checks MirrorLevel as a whole by snapshot: a test keeps a copy of the level, runs the mirror on
 * another, and compares the two, or compares the result with land put through SymmetrizeLand
 * alone. A refused run must report an error and leave the level equal to its snapshot. A
 * successful run may change only the height map and the object table, and only the halves the
 * options ask for.
 */
#include "symmetry/Mirror.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestLevels.h"
#include "symmetry/LandMirror.h"
#include "symmetry/Transforms.h"

namespace tellurin {
namespace {

using test::ChangedBytes;
using test::PutObject;
using test::RandomLevel;

// A level whose source sector holds `count` objects in every mode.
LevelImage WithObjectsInSourceSector(int count) {
  LevelImage map = RandomLevel(31, 0);
  // All objects share one cell, (10, 100), which lies in the source sector of every mode, so the
  // kept count equals `count`.
  for (int i = 0; i < count; ++i) PutObject(map, i, {.x = 10, .y = 100});
  return map;
}

TEST(TooManyObjectsMessage, NamesBothCountsWithoutSeparators) {
  EXPECT_EQ(
      TooManyObjectsMessage(1001, 2002),
      "Too many objects to mirror: 1001 objects in the source sector would need 2002 slots, and a level has 2000.");
  EXPECT_EQ(
      TooManyObjectsMessage(501, 2004),
      "Too many objects to mirror: 501 objects in the source sector would need 2004 slots, and a level has 2000.");
}

TEST(MirrorLevel, RefusesTooManyObjectsBeforeTouchingTheLand) {
  struct Case {
    int mode;
    int kept;
    bool fits;
  };
  // Modes 0, 1 and 3 need two records per kept object, modes 2 and 5 four: 1000 * 2 and 500 * 4
  // fill the 2000 slots exactly, while 501 * 4 = 2004 is refused.
  const Case cases[] = {{0, 1001, false}, {1, 1000, true}, {2, 501, false}, {5, 500, true}, {3, 2000, false}};
  for (const Case& c : cases) {
    const LevelImage before = WithObjectsInSourceSector(c.kept);
    LevelImage map = before;
    const MirrorResult result = MirrorLevel(map, {.mode = c.mode});
    const int needed = RecordsNeeded(c.mode, c.kept);
    EXPECT_EQ(result.ok, c.fits) << "mode " << c.mode << " kept " << c.kept;
    EXPECT_EQ(result.kept, c.kept);
    if (c.fits) {
      EXPECT_TRUE(result.error.empty());
      EXPECT_EQ(result.written, needed);
      LevelImage landOnly = before;
      SymmetrizeLand(landOnly, SymmetryFamily::Mirror, c.mode);
      // Only the height maps are compared, because the object table has changed as well.
      EXPECT_TRUE(std::ranges::equal(map.heightMap(), landOnly.heightMap()));
    } else {
      EXPECT_EQ(result.error, TooManyObjectsMessage(c.kept, needed));
      EXPECT_EQ(result.written, 0);
      // Comparing the whole image shows that the count is checked before any land is written.
      EXPECT_TRUE(map == before) << "mode " << c.mode;
    }
  }
}

TEST(MirrorLevel, AppliesNoObjectLimitWhenObjectsAreLeftOut) {
  const LevelImage before = WithObjectsInSourceSector(1500);
  LevelImage map = before;
  // With objects, 1500 kept in mode 2 would need 6000 slots.
  const MirrorResult result = MirrorLevel(map, {.mode = 2, .objects = false});
  EXPECT_TRUE(result.ok);
  LevelImage expected = before;
  SymmetrizeLand(expected, SymmetryFamily::Mirror, 2);
  EXPECT_TRUE(map == expected);
}

TEST(MirrorLevel, RunsTheHalvesTheOptionsAskFor) {
  struct Case {
    bool land;
    bool objects;
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    const LevelImage before = RandomLevel(41, 400);
    LevelImage map = before;
    const MirrorResult result = MirrorLevel(map, {.mode = 2, .land = c.land, .objects = c.objects});
    ASSERT_TRUE(result.ok);
    const auto heightMap = [](const LevelImage& m) { return m.heightMap(); };
    const auto table = [](const LevelImage& m) { return m.objectTable(); };
    // This relies on the random level not being symmetrical already, so a half that runs must
    // change bytes.
    EXPECT_EQ(!std::ranges::equal(heightMap(map), heightMap(before)), c.land) << c.land << c.objects;
    EXPECT_EQ(!std::ranges::equal(table(map), table(before)), c.objects) << c.land << c.objects;
    if (c.objects) {
      EXPECT_GT(result.kept, 0);
      EXPECT_EQ(result.written, 4 * result.kept);
    }
  }
}

TEST(MirrorLevel, NeverChangesTheBytesOutsideTheTwoRegions) {
  LevelImage map = RandomLevel(51, 300);
  const LevelImage before = map;
  // Each mode works on the output of the one before it.
  for (int round = 0; round < 2; ++round)
    for (int mode = 0; mode < kModeCount; ++mode) ASSERT_TRUE(MirrorLevel(map, {.mode = mode}).ok);
  for (std::size_t i : ChangedBytes(before, map)) {
    const bool inHeightMap = i < kHeightMapSize;
    const bool inTable = i >= kObjectTableStart && i < kObjectTableEnd;
    ASSERT_TRUE(inHeightMap || inTable) << i;
  }
}

TEST(MirrorLevel, RefusesAnUnknownMode) {
  const LevelImage before = RandomLevel(61, 100);
  LevelImage map = before;
  // An unknown mode comes back as a failed result, whereas MirrorObjects throws std::out_of_range
  // for it.
  const MirrorResult result = MirrorLevel(map, {.mode = 6});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(map == before);
}

}  // namespace
}  // namespace tellurin
