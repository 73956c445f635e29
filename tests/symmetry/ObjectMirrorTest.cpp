#include "symmetry/ObjectMirror.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestLevels.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/Transforms.h"

namespace tellurin {
namespace {

using test::ChangedBytes;
using test::ObjectSetup;
using test::PutObject;
using test::RandomLevel;

Position PositionOf(const LevelImage& map, int slot) { return {map.slot(slot).PosX(), map.slot(slot).PosY()}; }

// Stricter than an empty slot, which needs just its first two bytes to be zero, so leftover bytes
// further on are caught too.
bool SlotIsAllZero(const LevelImage& map, int slot) {
  for (std::uint8_t b : map.slot(slot).bytes())
    if (b != 0) return false;
  return true;
}

TEST(TwoChars, AreLittleEndianBothWays) {
  struct Case {
    std::uint16_t value;
    std::uint8_t low;
    std::uint8_t high;
  };
  const Case cases[] = {{0, 0, 0},          {1, 1, 0},           {255, 255, 0},      {256, 0, 1},
                        {2000, 0xD0, 0x07}, {32767, 0xFF, 0x7F}, {65535, 0xFF, 0xFF}};
  for (const Case& c : cases) {
    const std::uint8_t stored[2] = {c.low, c.high};
    EXPECT_EQ(TwoCharsToInt(stored), c.value);
    std::uint8_t written[2] = {0xAA, 0xAA};
    IntToTwoChars(c.value, written);
    EXPECT_EQ(written[0], c.low) << c.value;
    EXPECT_EQ(written[1], c.high) << c.value;
  }
}

TEST(OwnerFor, ReownsTheFourColoursAndPassesOthersThrough) {
  struct Case {
    OwnerMap owners;
    std::int16_t owner;
    std::int16_t expected;
  };
  const Case cases[] = {
      {kStartOwnerMap, 0, 1},
      {kStartOwnerMap, 1, 2},
      {kStartOwnerMap, 2, 3},
      {kStartOwnerMap, 3, 0},
      {kStartOwnerMap, 4, 4},
      {kStartOwnerMap, 7, 7},
      {kStartOwnerMap, 254, 254},
      {kStartOwnerMap, 255, 255},
      {kStartOwnerMap, -1, -1},
      {{0, 0, 0, 0}, 3, 0},
      // An entry outside 0..3 is a group with no choice: the owner stays.
      {{9, 1, 2, 3}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnerFor(c.owners, c.owner), c.expected) << c.owner;
}

TEST(MirrorObjects, EmptyLevelStaysEmpty) {
  for (int mode = 0; mode < kModeCount; ++mode) {
    LevelImage map;
    const auto result = MirrorObjects(map, mode, kStartOwnerMap);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.kept, 0);
    EXPECT_EQ(result.written, 0);
    EXPECT_TRUE(map == LevelImage()) << mode;
  }
}

TEST(MirrorObjects, NoObjectInTheSourceSectorClearsTheWholeTable) {
  LevelImage map = RandomLevel(21, 2000);
  // Position (200, 200) lies outside the quarter that mode 2 keeps, so n is 0 and the full table
  // has to be wiped instead of left alone.
  for (int i = 0; i < kSlotCount; ++i) PutObject(map, i, {.subtype = 1, .type = 1, .x = 200, .y = 200});
  const LevelImage before = map;
  const auto result = MirrorObjects(map, 2, kStartOwnerMap);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.kept, 0);
  for (int i = 0; i < kSlotCount; ++i) ASSERT_TRUE(SlotIsAllZero(map, i)) << i;
  const auto changed = ChangedBytes(before, map);
  EXPECT_GE(changed.front(), kObjectTableStart);
  EXPECT_LT(changed.back(), kObjectTableEnd);
}

TEST(MirrorObjects, EmptyMeansBothFirstBytesZero) {
  LevelImage map;
  // Junk after two zero bytes is still an empty slot; Subtype 0 with Type 1 is an object.
  ObjectRecord junk = PutObject(map, 0, {.subtype = 0, .type = 0, .x = 10, .y = 10});
  junk.bytes()[30] = 99;
  PutObject(map, 1, {.subtype = 0, .type = 1, .x = 11, .y = 12});
  PutObject(map, 2, {.subtype = 1, .type = 0, .x = 13, .y = 14});
  const auto result = MirrorObjects(map, 0, kStartOwnerMap);
  // The two objects close up over the empty slot 0, so n = 2 and their copies start at slot 2.
  // Mode 0 takes x to 255 - x: 11 becomes 244 and 13 becomes 242.
  EXPECT_EQ(result.kept, 2);
  EXPECT_EQ(result.written, 4);
  EXPECT_EQ(PositionOf(map, 0), (Position{11, 12}));
  EXPECT_EQ(PositionOf(map, 1), (Position{13, 14}));
  EXPECT_EQ(PositionOf(map, 2), (Position{244, 12}));
  EXPECT_EQ(PositionOf(map, 3), (Position{242, 14}));
  EXPECT_TRUE(SlotIsAllZero(map, 4));
}

TEST(MirrorObjects, KeepsOrDropsObjectsOnAndNextToEachMirrorLine) {
  struct Case {
    int mode;
    Position at;
    std::vector<Position> copies;  // empty when the object is dropped
  };
  const std::vector<Case> cases{
      {0, {127, 50}, {{128, 50}}},
      {0, {128, 50}, {}},
      {1, {50, 127}, {{50, 128}}},
      {1, {50, 128}, {}},
      {2, {10, 20}, {{10, 235}, {245, 235}, {245, 20}}},
      {2, {127, 127}, {{127, 128}, {128, 128}, {128, 127}}},
      {2, {128, 20}, {}},
      {3, {0, 0}, {{255, 255}}},
      {3, {100, 156}, {}},
      {4, {3, 200}, {{200, 3}}},
      {4, {77, 77}, {}},
      {5, {10, 100}, {{155, 245}, {245, 155}, {100, 10}}},
      {5, {100, 100}, {}},
      {5, {100, 156}, {}},
  };
  for (const Case& c : cases) {
    LevelImage map;
    PutObject(map, 40, {.x = c.at.x, .y = c.at.y});
    const auto result = MirrorObjects(map, c.mode, kStartOwnerMap);
    const std::string where =
        "mode " + std::to_string(c.mode) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y);
    ASSERT_TRUE(result.ok) << where;
    if (c.copies.empty()) {
      EXPECT_EQ(result.kept, 0) << where;
      EXPECT_TRUE(SlotIsAllZero(map, 0)) << where;
      continue;
    }
    EXPECT_EQ(result.kept, 1) << where;
    EXPECT_EQ(result.written, 1 + static_cast<int>(c.copies.size())) << where;
    EXPECT_EQ(PositionOf(map, 0), c.at) << where;
    for (std::size_t k = 0; k < c.copies.size(); ++k)
      EXPECT_EQ(PositionOf(map, static_cast<int>(k) + 1), c.copies[k]) << where << " copy " << k + 1;
    EXPECT_TRUE(SlotIsAllZero(map, result.written)) << where;
  }
}

// Copies turn the facing of types 2 and 5 only, through the byte of their type.
TEST(MirrorObjects, TurnsFacingsOfTypesTwoAndFive) {
  for (int mode = 0; mode < kModeCount; ++mode) {
    const auto transforms = FindSymmetryMode(mode)->transforms(SymmetryFamily::Mirror);
    for (std::uint8_t type : {2, 5, 3}) {
      for (int f = 0; f <= 9; ++f) {
        LevelImage map;
        ObjectRecord r = PutObject(map, 0, {.subtype = 1, .type = type, .x = 10, .y = 100});
        r.bytes()[field::FacingType2] = static_cast<std::uint8_t>(f);
        // The two facing bytes get f and 9 - f, which are never equal for a whole f, so a pass
        // that reads or turns the wrong byte is noticed.
        r.bytes()[field::FacingType5] = static_cast<std::uint8_t>(9 - f);
        MirrorObjects(map, mode, kStartOwnerMap);
        for (std::size_t k = 0; k < transforms.size(); ++k) {
          const auto copy = map.slot(static_cast<int>(k) + 1).bytes();
          const auto turned = [&](int v) { return TransformFacing(transforms[k], static_cast<std::uint8_t>(v)); };
          // Type 2 turns the first byte alone and type 5 the second alone. Type 3 stands for the
          // types whose copies carry both bytes over unchanged.
          const int expected8 = type == 2 ? turned(f) : f;
          const int expected11 = type == 5 ? turned(9 - f) : 9 - f;
          EXPECT_EQ(copy[field::FacingType2], expected8) << "mode " << mode << " type " << +type << " f " << f;
          EXPECT_EQ(copy[field::FacingType5], expected11) << "mode " << mode << " type " << +type << " f " << f;
        }
        // The kept record itself keeps its facing.
        EXPECT_EQ(map.slot(0).bytes()[field::FacingType2], f);
      }
    }
  }
}

TEST(MirrorObjects, FacingZeroInTheAxisModesAndNineEverywhere) {
  struct Case {
    int mode;
    int facing;
    int copyFacing;
  };
  // Literal results are needed here because the test above takes its expected values from
  // TransformFacing and would follow an error in it.
  const Case cases[] = {{0, 0, 0}, {1, 0, 4}, {0, 9, 9}, {1, 9, 9}, {2, 9, 9}, {3, 9, 9}, {4, 9, 9}, {5, 9, 9}};
  for (const Case& c : cases) {
    LevelImage map;
    PutObject(map, 0, {.type = 2, .x = 10, .y = 100}).bytes()[field::FacingType2] = static_cast<std::uint8_t>(c.facing);
    MirrorObjects(map, c.mode, kStartOwnerMap);
    EXPECT_EQ(map.slot(1).bytes()[field::FacingType2], c.copyFacing) << "mode " << c.mode << " facing " << c.facing;
  }
}

TEST(MirrorObjects, OwnsCopiesThroughTheOwnerMap) {
  constexpr OwnerMap kAllBlue{0, 0, 0, 0};
  struct Case {
    int mode;
    OwnerMap owners;
    ObjectSetup object;
    std::vector<int> copyOwners;
  };
  // Copy k has the map applied k times, so in mode 2 owner 1 gives 2, 3 and 0. With a map that
  // sends everything to 0, each copy ends at 0 whatever the owner was.
  const std::vector<Case> cases{
      {0, kStartOwnerMap, {.owner = 0}, {1}},
      {0, kStartOwnerMap, {.owner = 1}, {2}},
      {0, kStartOwnerMap, {.owner = 2}, {3}},
      {0, kStartOwnerMap, {.owner = 3}, {0}},
      {2, kStartOwnerMap, {.owner = 0}, {1, 2, 3}},
      {2, kStartOwnerMap, {.owner = 1}, {2, 3, 0}},
      {5, kStartOwnerMap, {.owner = 2}, {3, 0, 1}},
      {5, kStartOwnerMap, {.owner = 3}, {0, 1, 2}},
      {2, kStartOwnerMap, {.owner = 7}, {7, 7, 7}},
      {2, kStartOwnerMap, {.owner = 255}, {255, 255, 255}},
      {3, kStartOwnerMap, {.owner = 255}, {255}},
      // Linked records keep their owner, whatever it is.
      {2, kStartOwnerMap, {.subtype = 6, .type = 6, .owner = 0}, {0, 0, 0}},
      {0, kStartOwnerMap, {.subtype = 6, .type = 6, .owner = 3}, {3}},
      {2, kAllBlue, {.owner = 2}, {0, 0, 0}},
      {4, kAllBlue, {.owner = 1}, {0}},
      // Only a record with both markers is linked.
      {0, kStartOwnerMap, {.subtype = 6, .type = 5, .owner = 0}, {1}},
  };
  for (const Case& c : cases) {
    LevelImage map;
    // The case is const, so a copy takes the position. (10, 100) is in the source sector of each
    // mode and off the mirror lines, so every copy is written and stands at slot k + 1.
    ObjectSetup setup = c.object;
    setup.x = 10;
    setup.y = 100;
    PutObject(map, 0, setup);
    MirrorObjects(map, c.mode, c.owners);
    EXPECT_EQ(map.slot(0).Owner(), c.object.owner);
    for (std::size_t k = 0; k < c.copyOwners.size(); ++k)
      EXPECT_EQ(map.slot(static_cast<int>(k) + 1).Owner(), c.copyOwners[k])
          << "mode " << c.mode << " owner " << +c.object.owner << " copy " << k + 1;
  }
}

// Five kept objects in slots 1, 4, 7, 9 and 2000 (numbered from 1), so slot 7
// is kept at place 3 and slot 2000 at place 5; slot 2 lies outside the sector
// and slot 3 is empty.
class LinkRenumbering : public testing::Test {
 protected:
  void SetUp() override {
    for (int slotNumber : {1, 4, 7, 9}) PutObject(map, slotNumber - 1, {.x = 20, .y = 40});
    PutObject(map, 1, {.x = 200, .y = 40});
    // Replaces the plain object the loop put in slot 9. The returned record writes through to the
    // map, so links set later by a test reach the table that is mirrored.
    linked = PutObject(map, 8, {.subtype = 6, .type = 6, .owner = 2, .x = 20, .y = 40});
    // On the slash line, so modes 4 and 5 would drop it. The place numbers of this fixture hold
    // for modes 0 and 2, which the tests below use.
    PutObject(map, 1999, {.x = 30, .y = 30});
  }
  LevelImage map;
  // Must stay declared after map: members are initialised in declaration order, and this
  // initialiser reads the map.
  ObjectRecord linked{map.slot(8)};
};

TEST_F(LinkRenumbering, FollowsKeptTargetsAndClearsTheRest) {
  struct Entry {
    std::uint16_t before;
    std::uint16_t kept;
    std::uint16_t copy;
    const char* what;
  };
  const Entry entries[field::LinkCount] = {
      {7, 3, 8, "kept slot 7"},
      {0, 0, 0, "no link"},
      {2, 0, 0, "slot outside the sector"},
      {3, 0, 0, "empty slot"},
      {9, 4, 9, "the record itself"},
      {2000, 5, 10, "last slot"},
      {2001, 0, 0, "just above the table"},
      {32767, 0, 0, "largest positive"},
      {40000, 0, 0, "high bit set"},
      {65535, 0, 0, "all bits set"},
  };
  for (int e = 0; e < field::LinkCount; ++e) linked.setLinks(e, entries[e].before);
  const auto result = MirrorObjects(map, 0, kStartOwnerMap);
  ASSERT_EQ(result.kept, 5);
  const ConstObjectRecord kept = std::as_const(map).slot(3);  // place 4
  const ConstObjectRecord copy = std::as_const(map).slot(8);  // place 4 + n
  ASSERT_TRUE(kept.isLinked());
  ASSERT_TRUE(copy.isLinked());
  for (int e = 0; e < field::LinkCount; ++e) {
    EXPECT_EQ(kept.Links(e), entries[e].kept) << entries[e].what;
    EXPECT_EQ(copy.Links(e), entries[e].copy) << entries[e].what;
  }
  EXPECT_EQ(copy.Owner(), 2);
}

TEST_F(LinkRenumbering, CopiesOfFourWayModesNameTheCopiesOfTheirTargets) {
  linked.setLinks(0, 7);
  linked.setLinks(9, 2000);
  const auto result = MirrorObjects(map, 2, kStartOwnerMap);
  ASSERT_EQ(result.kept, 5);
  ASSERT_EQ(result.written, 20);
  for (int k = 0; k <= 3; ++k) {
    // The index counts from 0 and reaches the linked record at place 4 of group k. The same
    // expression in the next check is a link, counted from 1, that names the target at place 3.
    // For k = 2 the links are 13 and 15.
    const ConstObjectRecord record = std::as_const(map).slot(3 + 5 * k);
    EXPECT_EQ(record.Links(0), 3 + 5 * k) << k;
    EXPECT_EQ(record.Links(9), 5 + 5 * k) << k;
    // Entry 1 was never set, and no link must stay 0 in the copies instead of becoming 5 * k.
    EXPECT_EQ(record.Links(1), 0) << k;
  }
}

TEST_F(LinkRenumbering, LeavesLinkBytesOfOtherRecordsAlone) {
  // Takes over slot 7, so the record stands at place 3 and its copy at place 8. Type 5 lacks the
  // second marker, so even 2001, which a linked record would lose, has to survive.
  ObjectRecord other = PutObject(map, 6, {.subtype = 6, .type = 5, .x = 20, .y = 40});
  other.setLinks(0, 7);
  other.setLinks(1, 2001);
  MirrorObjects(map, 0, kStartOwnerMap);
  for (int place : {3, 8}) {
    EXPECT_EQ(std::as_const(map).slot(place - 1).Links(0), 7) << place;
    EXPECT_EQ(std::as_const(map).slot(place - 1).Links(1), 2001) << place;
  }
}

// Every copy equals its kept record except in the fields the transform sets,
// and the table is laid out as kept records, then the copies of each transform.
TEST(MirrorObjects, CopiesCarryEveryOtherByteOfTheirRecord) {
  for (int mode = 0; mode < kModeCount; ++mode) {
    const LevelImage before = RandomLevel(100 + static_cast<std::uint32_t>(mode), 600);
    LevelImage map = before;
    const auto result = MirrorObjects(map, mode, kStartOwnerMap);
    ASSERT_TRUE(result.ok) << mode;
    const int n = result.kept;
    ASSERT_GT(n, 20) << mode;

    std::vector<int> keptSlots;
    for (int i = 0; i < kSlotCount; ++i) {
      const ConstObjectRecord r = before.slot(i);
      if (!r.isEmpty() && FindSymmetryMode(mode)->inObjectSource(SymmetryFamily::Mirror, {r.PosX(), r.PosY()}))
        keptSlots.push_back(i);
    }
    ASSERT_EQ(static_cast<int>(keptSlots.size()), n);

    const int places = RecordsNeeded(mode, n);
    for (int place = 0; place < n; ++place) {
      const auto original = before.slot(keptSlots[static_cast<std::size_t>(place)]).bytes();
      const bool linked = original[0] == 6 && original[1] == 6;
      for (int k = 0; k < places / n; ++k) {
        if (k > 0 && SlotIsAllZero(map, k * n + place)) {  // a copy that would stand on its record
          const Position at = PositionOf(map, place);
          EXPECT_GE(WrittenAtTheSameSpot(at, FindSymmetryMode(mode)->transforms(SymmetryFamily::Mirror), k), 0);
          continue;
        }
        const auto written = std::as_const(map).slot(k * n + place).bytes();
        for (std::size_t b = 0; b < kSlotSize; ++b) {
          const bool isLink = linked && b >= field::Links && b < field::Links + 20;
          const bool isFacing =
              (b == field::FacingType2 && original[1] == 2) || (b == field::FacingType5 && original[1] == 5);
          const bool transformed = k > 0 && (b == field::Owner || b == field::PosX || b == field::PosY || isFacing);
          if (isLink || transformed) continue;
          ASSERT_EQ(written[b], original[b]) << "mode " << mode << " place " << place << " copy " << k << " byte " << b;
        }
      }
    }
    for (int i = places; i < kSlotCount; ++i) ASSERT_TRUE(SlotIsAllZero(map, i)) << i;
    const auto changed = ChangedBytes(before, map);
    EXPECT_GE(changed.front(), kObjectTableStart);
    EXPECT_LT(changed.back(), kObjectTableEnd);
  }
}

// Objects on both diagonal lines, on both axes and at the corners of the
// middle, each owned, neutral or linked, with random objects around them.
LevelImage WithObjectsOnEveryLine(std::uint32_t seed) {
  LevelImage map = RandomLevel(seed, 300);
  const Position onLines[] = {{100, 155}, {0, 255},  {127, 128}, {40, 40},  {127, 127}, {128, 128},
                              {127, 60},  {60, 127}, {128, 60},  {60, 128}, {0, 0},     {255, 255}};
  int slot = 1500;
  for (const Position p : onLines) {
    for (const std::uint8_t owner : {kOwnerBlue, kOwnerGreen, kOwnerNeutral}) {
      PutObject(map, slot++, {.subtype = 3, .type = 2, .owner = owner, .x = p.x, .y = p.y}).setFacing(owner);
    }
    ObjectRecord linked = PutObject(map, slot++, {.subtype = 6, .type = 6, .owner = kOwnerRed, .x = p.x, .y = p.y});
    linked.setLinks(0, 1501);                                  // the first object on the backslash line
    linked.setLinks(1, static_cast<std::uint16_t>(slot - 1));  // itself
  }
  return map;
}

// For this to hold, the second run must select exactly the records the first one kept, in the same
// order, and no copy may lie in the source sector. Links must also renumber to the places they
// already name, including those redirected from copies that were not written.
TEST(MirrorObjects, ASecondRunChangesNothingInEveryModeAndFamily) {
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn}) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(std::string(FamilyName(family)) + " mode " + std::to_string(mode));
      LevelImage once = WithObjectsOnEveryLine(200 + static_cast<std::uint32_t>(mode));
      ASSERT_TRUE(ReplicateObjects(once, family, mode, kStartOwnerMap).ok);
      LevelImage twice = once;
      ASSERT_TRUE(ReplicateObjects(twice, family, mode, kStartOwnerMap).ok);
      // Comparing the count, not the levels, makes a failure print how many bytes differ.
      EXPECT_EQ(ChangedBytes(once, twice).size(), 0u);
    }
  }
}

// On the backslash line the mirror maps an object onto itself: no copy is
// written there, its place stays empty, and in mode 5 the slash copy, which
// falls on the half-turn copy, is not written either.
TEST(MirrorObjects, WritesNoCopyOntoARecordAlreadyThere) {
  struct Case {
    int mode;
    std::vector<std::optional<Position>> slots;  // the table from slot 0; nullopt: empty
    int written;
  };
  // (100, 155) maps to (255 - 155, 255 - 100), which is itself, so slot 1 stays empty. In mode 5
  // the half turn and the slash mirror both give (155, 100): the first is written to slot 2 and
  // the second leaves slot 3 empty.
  const Case cases[] = {
      {3, {Position{100, 155}, std::nullopt}, 1},
      {5, {Position{100, 155}, std::nullopt, Position{155, 100}, std::nullopt}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    LevelImage map;
    PutObject(map, 7, {.owner = kOwnerBlue, .x = 100, .y = 155});
    const auto result = MirrorObjects(map, c.mode, kStartOwnerMap);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.kept, 1);
    EXPECT_EQ(result.written, c.written);
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      if (!c.slots[i]) {
        EXPECT_TRUE(SlotIsAllZero(map, static_cast<int>(i))) << i;
        continue;
      }
      EXPECT_EQ(PositionOf(map, static_cast<int>(i)), *c.slots[i]) << i;
    }
    EXPECT_EQ(map.slot(0).Owner(), kOwnerBlue);
    // The start map is applied twice for copy 2, even though copy 1 was never written.
    if (c.mode == 5) {
      EXPECT_EQ(map.slot(2).Owner(), kOwnerYellow);  // copy 2 keeps its owner of the sequence
    }
  }
}

// A link to a copy that is not written names the record on that spot: the
// kept record itself, or in mode 5 the half-turn copy for the slash copy.
TEST(MirrorObjects, LinksToACopyNotWrittenNameTheRecordOnItsSpot) {
  LevelImage map;
  PutObject(map, 0, {.x = 100, .y = 155});                                                // on the line: place 1
  ObjectRecord linked = PutObject(map, 1, {.subtype = 6, .type = 6, .x = 10, .y = 100});  // place 2
  linked.setLinks(0, 1);
  linked.setLinks(1, 2);
  struct Case {
    int mode;
    std::vector<std::uint16_t> copyLinks;  // entries 0 and 1 of the linked record's copies 1..3
  };
  const Case cases[] = {
      {3, {1, 4}},
      // n = 2: copy 1 (place 4) names place 1; copy 2 (place 6) names 5; copy 3 (place 8) names 5 too.
      {5, {1, 4, 5, 6, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    LevelImage level = map;
    ASSERT_TRUE(MirrorObjects(level, c.mode, kStartOwnerMap).ok);
    for (std::size_t k = 0; k < c.copyLinks.size() / 2; ++k) {
      const ConstObjectRecord copy = std::as_const(level).slot(2 * static_cast<int>(k + 1) + 1);
      ASSERT_TRUE(copy.isLinked()) << k + 1;
      EXPECT_EQ(copy.Links(0), c.copyLinks[2 * k]) << "copy " << k + 1;
      EXPECT_EQ(copy.Links(1), c.copyLinks[2 * k + 1]) << "copy " << k + 1;
    }
  }
}

// The turn's centre lies between cells: no position is turned onto itself or
// onto another of its turns, so every copy is written.
TEST(TurnObjects, NoCopyEverFallsOnItsRecordOrAnotherCopy) {
  for (int mode = 0; mode < kModeCount; ++mode) {
    // A half turn takes x to 255 - x, which equals x for no whole number. The loops try all 65536
    // positions in each mode, and -1 means that no earlier record shares the spot.
    const std::span<const Transform> turns = FindSymmetryMode(mode)->transforms(SymmetryFamily::Turn);
    for (int x = 0; x < 256; ++x)
      for (int y = 0; y < 256; ++y)
        for (int k = 1; k <= static_cast<int>(turns.size()); ++k)
          ASSERT_EQ(WrittenAtTheSameSpot({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)}, turns, k), -1)
              << mode << " " << x << "," << y;
  }
}

// Fills `count` slots from slot 0 with objects inside the mode's source sector.
LevelImage WithObjectsInSourceSector(int count) {
  LevelImage map = RandomLevel(77, 0);
  for (int i = 0; i < count; ++i) PutObject(map, i, {.x = 10, .y = 100});
  return map;
}

// Objects on a mirror line get no copy, so they need no room for one: a full
// table on the backslash line mirrors, and the places of the copies not written
// close up only when the table could not hold them.
TEST(MirrorObjects, CountsOnlyTheCopiesItWrites) {
  struct Case {
    int onLine;   // objects at (127, 128), on the backslash line
    int offLine;  // objects in the source sector, off the line
    bool fits;
  };
  // An object on the line needs one slot and one off it two: 1500 + 2 * 250 = 2000 still fits,
  // while 999 + 2 * 501 = 2001 is one too many. Doubling every kept object would refuse all four
  // cases.
  const Case cases[] = {{2000, 0, true}, {1500, 250, true}, {1000, 500, true}, {999, 501, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onLine) + " on the line, " + std::to_string(c.offLine) + " off it");
    LevelImage map;
    for (int i = 0; i < c.onLine; ++i) PutObject(map, i, {.owner = kOwnerBlue, .x = 127, .y = 128});
    for (int i = 0; i < c.offLine; ++i) PutObject(map, c.onLine + i, {.owner = kOwnerRed, .x = 10, .y = 200});
    const LevelImage before = map;
    const auto result = MirrorObjects(map, 3, kStartOwnerMap);
    EXPECT_EQ(result.ok, c.fits);
    // The number needed is reported for a refusal too.
    EXPECT_EQ(result.needed, c.onLine + 2 * c.offLine);
    if (!c.fits) {
      EXPECT_TRUE(map == before);
      continue;
    }
    EXPECT_EQ(result.written, result.needed);
    // With 1500 on the line and 250 off it, 1750 records are kept, and a layout with gaps would
    // run to place 3500. The places must close up, and the links and copies still have to form a
    // symmetrical level.
    EXPECT_TRUE(CheckSymmetry(map, 3, kStartOwnerMap).symmetrical());
    // All records are kept in their order and no copy is written, so a full table has to come out
    // byte for byte the same.
    if (c.onLine == 2000) {
      EXPECT_TRUE(map == before) << "a symmetrical full table changed";
    }
  }
}

TEST(MirrorObjects, RefusesWhenTheCopiesWouldNotFit) {
  struct Case {
    int mode;
    int kept;
    bool fits;
  };
  // Either side of the limit for both group sizes: 1000 * 2 and 500 * 4 give exactly 2000 records,
  // and one more object is refused.
  const Case cases[] = {
      {0, 1000, true}, {0, 1001, false}, {3, 1001, false}, {4, 1000, true},
      {2, 500, true},  {2, 501, false},  {5, 500, true},   {5, 501, false},
  };
  for (const Case& c : cases) {
    const LevelImage before = WithObjectsInSourceSector(c.kept);
    LevelImage map = before;
    const auto result = MirrorObjects(map, c.mode, kStartOwnerMap);
    EXPECT_EQ(result.ok, c.fits) << "mode " << c.mode << " kept " << c.kept;
    EXPECT_EQ(result.kept, c.kept);
    // Counting on the untouched level must agree with the pass, also when the pass refuses.
    EXPECT_EQ(CountKeptObjects(before, c.mode), c.kept);
    if (c.fits) {
      EXPECT_EQ(result.written, RecordsNeeded(c.mode, c.kept));
      // At an exact fit the last slot is in use, which shows that the limit itself is allowed.
      EXPECT_FALSE(SlotIsAllZero(map, kSlotCount - 1)) << "mode " << c.mode;
    } else {
      EXPECT_EQ(result.written, 0);
      EXPECT_TRUE(map == before) << "mode " << c.mode << " kept " << c.kept;
    }
  }
}

TEST(MirrorObjects, UnknownModeChangesNothing) {
  const LevelImage before = RandomLevel(9, 300);
  LevelImage map = before;
  // An unknown mode throws, while too many objects only give a result that is not ok; in both
  // cases the level must be left as it was.
  EXPECT_THROW(MirrorObjects(map, 6, kStartOwnerMap), std::out_of_range);
  EXPECT_TRUE(map == before);
}

// Mirror in a region keeps the links that reach out of it: a copy's link to
// an object outside follows to that object's image, a link from outside to a
// copy the region rewrites follows to the copy written at its place, and a
// link with nothing to follow is cut and said.
TEST(ReplicateObjectsInARegion, LinksAcrossItsEdgeFollowOrAreSaid) {
  const auto level = [](bool targetsCopy) {
    LevelImage map;
    PutObject(map, 0, {.subtype = 6, .type = 6, .owner = kOwnerBlue, .x = 20, .y = 10});   // in the region
    map.slot(0).setLinks(0, 2);                                                            // to slot 1
    PutObject(map, 1, {.subtype = 1, .type = 3, .owner = kOwnerBlue, .x = 20, .y = 200});  // outside it
    PutObject(map, 2, {.subtype = 1, .type = 3, .owner = kOwnerBlue, .x = 30, .y = 4});    // in the region
    EXPECT_TRUE(ReplicateObjects(map, SymmetryFamily::Mirror, 0, kStartOwnerMap).ok);
    // Slots 3..5 are the copies; slot 4 is slot 1's, at (235, 200).
    EXPECT_EQ(PositionOf(std::as_const(map).slot(4)), (Position{235, 200}));
    if (!targetsCopy) {
      std::fill(map.slot(4).bytes().begin(), map.slot(4).bytes().end(), 0);
      return map;
    }
    // A linked object outside links to the region's copy of slot 0.
    PutObject(map, 10, {.subtype = 6, .type = 6, .owner = kOwnerRed, .x = 220, .y = 220});
    map.slot(10).setLinks(0, 4);  // slot 3, copy of slot 0
    return map;
  };
  const AffectedArea area(MapRegion{0, 0, 10, 127}, SymmetryFamily::Mirror, 0);

  LevelImage followed = level(true);
  const MirrorObjectsResult kept = ReplicateObjects(followed, SymmetryFamily::Mirror, 0, kStartOwnerMap, area);
  ASSERT_TRUE(kept.ok);
  EXPECT_TRUE(kept.cutLinks.empty());
  // The region's copy of slot 0 now stands elsewhere; the link from outside names it there.
  const ConstObjectRecord outside = std::as_const(followed).slot(10);
  const int named = outside.Links(0) - 1;
  ASSERT_GE(named, 0);
  EXPECT_EQ(PositionOf(std::as_const(followed).slot(named)), (Position{235, 10}));
  // And that copy's own link follows to slot 1's image outside the region (slot 4).
  EXPECT_EQ(std::as_const(followed).slot(named).Links(0), 5);

  LevelImage cut = level(false);
  const MirrorObjectsResult said = ReplicateObjects(cut, SymmetryFamily::Mirror, 0, kStartOwnerMap, area);
  ASSERT_TRUE(said.ok);
  EXPECT_EQ(said.cutLinks, (std::vector<std::pair<int, int>>{{0, 1}}));
}

}  // namespace
}  // namespace tellurin
