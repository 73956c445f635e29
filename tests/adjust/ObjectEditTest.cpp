/*
 * Builds levels with a few objects, lets ReplicateObjects add their symmetric copies, and then
 * moves, places, deletes or changes one member to see that its partners follow. Put writes the
 * objects by slot, FindObjectGroup ties a slot to its original and copies, and Symmetrical has the
 * separate checker judge the whole level under the same family, mode and owner map. The last test
 * runs random actions on random levels and also checks links and Undo. ObjectCopies must be the
 * same for the replication, the action and the check, or the partners would not match.
 */
#include "adjust/ObjectEdit.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "level/CheckpointRing.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

void Put(LevelImage& map, int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner, Position p,
         std::uint8_t facing = 0) {
  // The record is a view into the map: writing through it changes the level, and the const covers
  // the view alone.
  const ObjectRecord record = map.slot(slot);
  record.bytes()[field::Subtype] = subtype;
  record.bytes()[field::Type] = type;
  record.setOwner(owner);
  record.setPosX(p.x);
  record.setPosY(p.y);
  // The type must be written before this, because it decides which byte holds the facing.
  record.setFacing(facing);
  record.bytes()[40] = static_cast<std::uint8_t>(slot + 1);  // a byte no action reads: it travels
}

int ObjectCount(const LevelImage& map) {
  int count = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) count += map.slot(slot).isEmpty() ? 0 : 1;
  return count;
}

// Objects stacked on one spot count once here, so a test that cares about stacks needs ObjectCount
// or the slots themselves.
std::set<std::pair<int, int>> Places(const LevelImage& map) {
  std::set<std::pair<int, int>> places;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (!map.slot(slot).isEmpty()) places.insert({map.slot(slot).PosX(), map.slot(slot).PosY()});
  return places;
}

bool Symmetrical(const LevelImage& map, const ObjectCopies& copies) {
  return CheckSymmetry(map, copies.family, copies.mode, copies.owners).symmetrical();
}

// A level whose objects Mirror made: `originals` in the source sector and their copies.
LevelImage Mirrored(const ObjectCopies& copies, std::initializer_list<Position> originals, std::uint8_t type = 2) {
  LevelImage map;
  int slot = 0;
  // The originals fill slots from 0 up in list order, and the tests count on this when they name
  // slots.
  for (const Position p : originals) Put(map, slot++, 1, type, kOwnerBlue, p, 1);
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(ReplicateObjects(map, copies.family, copies.mode, copies.owners).ok);
  return map;
}

TEST(ObjectGroups, AnyMemberFindsTheOriginalAndEveryCopy) {
  const ObjectCopies copies{.mode = 2};
  const LevelImage map = Mirrored(copies, {{10, 20}});  // copies at (10, 235), (245, 235), (245, 20)
  for (int slot = 0; slot < 4; ++slot) {
    const ObjectGroup group = FindObjectGroup(map, slot, copies);
    EXPECT_EQ(group.picked, slot) << "Mirror writes copy k in slot k here";
    EXPECT_EQ(group.objects, (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(group.origin, (Position{10, 20}));
  }
  const ObjectGroup alone = FindObjectGroup(map, 2, ObjectCopies{.symmetric = false});
  EXPECT_EQ(alone.members, 1);
  EXPECT_EQ(alone.slotsInUse(), std::vector<int>{2});
}

// Mode 3 sends (x, y) to (255 - y, 255 - x). As 100 + 155 = 255, this point maps to itself, so no
// second object is written and member 1 is reported as sharing the spot of member 0.
TEST(ObjectGroups, AnObjectOnAMirrorLineIsItsOwnCopy) {
  const ObjectCopies copies{.mode = 3};
  const LevelImage map = Mirrored(copies, {{100, 155}});
  ASSERT_EQ(ObjectCount(map), 1);
  const ObjectGroup group = FindObjectGroup(map, 0, copies);
  EXPECT_EQ(group.sameSpotAs[1], 0);
  EXPECT_EQ(group.slotsInUse(), std::vector<int>{0});
}

// Moves as the designer sees them: each copy where its transform puts it.
TEST(ObjectMoves, CopiesFollowTheMovedObject) {
  struct Case {
    const char* what;
    ObjectCopies copies;
    int slot;  // the member dragged
    int dx, dy;
    std::set<std::pair<int, int>> places;
    bool held;
  };
  // An axis mirror turns v into 255 - v. Moving (10, 20) by (5, 3) gives (15, 23), with copies at
  // 240 and 232. Dragging copy 2 from (245, 235) to (250, 238) takes the original the opposite
  // way, to (5, 17). A move of 200 in mode 0 would cross the axis, so it stops at 127 with the
  // copy at 128, and held reports it. A quarter turn takes (x, y) to (y, 255 - x): (11, 21), (21,
  // 244), (244, 234), (234, 11).
  const Case cases[] = {
      {"both axes, the original", {.mode = 2}, 0, 5, 3, {{15, 23}, {15, 232}, {240, 232}, {240, 23}}, false},
      {"both axes, copy 2 dragged", {.mode = 2}, 2, 5, 3, {{5, 17}, {5, 238}, {250, 238}, {250, 17}}, false},
      {"held at the vertical axis", {.mode = 0}, 0, 200, 0, {{127, 20}, {128, 20}}, true},
      {"four turns",
       {.family = SymmetryFamily::Turn, .mode = 2},
       0,
       1,
       1,
       {{11, 21}, {21, 244}, {244, 234}, {234, 11}},
       false},
  };
  for (const Case& c : cases) {
    LevelImage map = Mirrored(c.copies, {{10, 20}});
    const int objects[] = {c.slot};
    const ObjectEditResult result = MoveObjects(map, objects, c.dx, c.dy, c.copies);
    ASSERT_TRUE(result.ok) << c.what;
    EXPECT_EQ(Places(map), c.places) << c.what;
    // Only the dragged slot is returned, not the partners that moved with it.
    EXPECT_EQ(result.objects, std::vector<int>{c.slot}) << c.what;
    EXPECT_EQ(!result.held.empty(), c.held) << c.what;
    EXPECT_TRUE(Symmetrical(map, c.copies)) << c.what;
  }
}

// Position alone can't tell the two copies at (245, 20) apart. If both originals were paired with
// slot 2, slot 3 would stay behind at 245 instead of reaching 255 - 14 = 241.
TEST(ObjectMoves, ObjectsStackedOnOneAnotherMoveEachWithItsOwnCopies) {
  const ObjectCopies copies{.mode = 0};
  LevelImage map;
  Put(map, 0, 1, 3, kOwnerBlue, {10, 20});
  Put(map, 1, 1, 3, kOwnerBlue, {10, 20});
  ASSERT_TRUE(ReplicateObjects(map, copies.family, copies.mode, copies.owners).ok);
  const int both[] = {0, 1};
  ASSERT_TRUE(MoveObjects(map, both, 4, 0, copies).ok);
  for (const int slot : {0, 1}) EXPECT_EQ(PositionOf(std::as_const(map).slot(slot)), (Position{14, 20})) << slot;
  for (const int slot : {2, 3}) EXPECT_EQ(PositionOf(std::as_const(map).slot(slot)), (Position{241, 20})) << slot;
  EXPECT_TRUE(Symmetrical(map, copies));
}

// A point is on the line while x + y = 255. (101, 154) is on it and stands alone; (97, 154) is
// not, so a copy appears at (255 - 154, 255 - 97) = (101, 158). Moving back brings both onto one
// spot, and the copy is removed.
TEST(ObjectMoves, OffTheLineACopyAppearsAndBackOnItGoes) {
  const ObjectCopies copies{.mode = 3};
  LevelImage map = Mirrored(copies, {{100, 155}});
  const int slot[] = {0};
  ASSERT_TRUE(MoveObjects(map, slot, 1, -1, copies).ok);  // along the line
  EXPECT_EQ(ObjectCount(map), 1);
  ASSERT_TRUE(MoveObjects(map, slot, -4, 0, copies).ok);  // off it
  EXPECT_EQ(Places(map), (std::set<std::pair<int, int>>{{97, 154}, {101, 158}}));
  EXPECT_TRUE(Symmetrical(map, copies));
  ASSERT_TRUE(MoveObjects(map, slot, 4, 0, copies).ok);  // back onto it
  EXPECT_EQ(Places(map), (std::set<std::pair<int, int>>{{101, 154}}));
  EXPECT_TRUE(Symmetrical(map, copies));
}

TEST(ObjectPlacing, ADuplicateAndItsCopiesTakeEmptySlotsOwnedAsMirrorOwnsThem) {
  const ObjectCopies copies{.mode = 0};  // copies of blue are red, of green blue
  LevelImage map = Mirrored(copies, {{10, 20}});
  const int source[] = {0};
  // At the pointer in the copies' half: the object there is blue, as the one duplicated.
  const ObjectEditResult result = PlaceObjects(map, source, {200, 40}, copies);
  ASSERT_TRUE(result.ok);
  ASSERT_EQ(result.objects.size(), 1u);
  const ConstObjectRecord placed = std::as_const(map).slot(result.objects[0]);
  EXPECT_EQ(PositionOf(placed), (Position{200, 40}));
  // The pointer is in the copies' half, so the partner at (55, 40) is the original. It has to be
  // green, because green is the owner whose copies are blue.
  EXPECT_EQ(placed.Owner(), kOwnerBlue);
  EXPECT_EQ(placed.bytes()[40], 1) << "the bytes no action reads come with the duplicate";
  EXPECT_EQ(ObjectCount(map), 4);
  EXPECT_TRUE(Symmetrical(map, copies));
}

TEST(ObjectPlacing, NothingIsWrittenWithoutRoomForEveryCopy) {
  const ObjectCopies copies{.mode = 2};
  LevelImage map;
  // Three slots stay empty, one too few for an object and its three copies in mode 2. Room must be
  // checked before the first write, or the level would be left with part of a group.
  for (int slot = 0; slot < kSlotCount - 3; ++slot) Put(map, slot, 1, 3, kOwnerBlue, {1, 1});
  const LevelImage before = map;
  const int source[] = {0};
  const ObjectEditResult result = PlaceObjects(map, source, {30, 30}, copies);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.needed, 4);
  EXPECT_EQ(result.free, 3);
  EXPECT_TRUE(map == before);
}

TEST(ObjectDeleting, CopiesGoAndLinksToThemAreFound) {
  const ObjectCopies copies{.mode = 0};
  LevelImage map;
  Put(map, 0, 1, 3, kOwnerBlue, {10, 20});
  Put(map, 1, 6, 6, kOwnerBlue, {30, 20});
  // A link holds the slot number plus one, and 0 names nothing. Replication gives slot 3, the copy
  // of slot 1, a link to slot 2, the copy of slot 0.
  map.slot(1).setLinks(0, 1);  // the linked record names slot 0
  ASSERT_TRUE(ReplicateObjects(map, copies.family, copies.mode, copies.owners).ok);
  const int chosen[] = {0};
  const std::vector<int> removed = SlotsToDelete(map, chosen, copies);
  EXPECT_EQ(removed, (std::vector<int>{0, 2}));
  // Each pair is the slot holding the link and the slot it names. This has to be asked before
  // DeleteSlots, which sets those links to 0.
  EXPECT_EQ(LinksNaming(map, removed), (std::vector<std::pair<int, int>>{{1, 0}, {3, 2}}));
  DeleteSlots(map, removed);
  EXPECT_EQ(ObjectCount(map), 2);
  EXPECT_EQ(std::as_const(map).slot(1).Links(0), 0);
  EXPECT_EQ(std::as_const(map).slot(3).Links(0), 0);
  EXPECT_TRUE(Symmetrical(map, copies));
}

// The owner map runs from original to copy, so a change made on a copy has to be taken back
// through it: green on the copy means yellow on the original.
TEST(ObjectChanges, AChangeOnACopyReachesTheOriginalThroughTheOwnerMap) {
  const ObjectCopies copies{.mode = 0};
  LevelImage map = Mirrored(copies, {{10, 20}});
  const int copy[] = {1};
  ASSERT_TRUE(ChangeObjects(map, copy, {.owner = kOwnerGreen, .facing = 3}, copies).ok);
  EXPECT_EQ(std::as_const(map).slot(1).Owner(), kOwnerGreen);
  EXPECT_EQ(std::as_const(map).slot(1).Facing(), 3);
  EXPECT_EQ(std::as_const(map).slot(0).Owner(), kOwnerYellow) << "yellow's copies are green";
  EXPECT_EQ(std::as_const(map).slot(0).Facing(), 5) << "the vertical mirror turns 3 into 5";
  EXPECT_TRUE(Symmetrical(map, copies));
}

// Any symmetric action on a symmetrical level leaves it symmetrical, keeps
// the links naming what they named, and Undo brings back every byte.
TEST(ObjectActionProperty, ASymmetricalLevelStaysSymmetrical) {
  std::mt19937 random(20270105);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int checked = 0;
  for (int round = 0; round < 1000; ++round) {
    ObjectCopies copies{.family = pick(0, 1) == 0 ? SymmetryFamily::Mirror : SymmetryFamily::Turn,
                        .mode = pick(0, kModeCount - 1)};
    for (std::uint8_t& owner : copies.owners) owner = static_cast<std::uint8_t>(pick(0, 3));
    LevelImage map;
    std::set<std::pair<int, int>> used;
    int slot = 0;
    while (slot < 12) {
      const Position p{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255))};
      // Points outside the source sector or already taken are drawn again without using up a slot,
      // so the twelve originals all stand on different spots.
      if (!copies.mode->inObjectSource(copies.family, p) || !used.insert({p.x, p.y}).second) continue;
      const int kind = pick(0, 3);
      const std::uint8_t type = kind == 0 ? 6 : kind == 1 ? 2 : kind == 2 ? 5 : 3;
      Put(map, slot, type == 6 ? 6 : 1, type, static_cast<std::uint8_t>(pick(0, 4) == 4 ? 255 : pick(0, 3)), p,
          static_cast<std::uint8_t>(pick(0, 9)));
      // The values 1 to 12 name slots 0 to 11, the originals, and 0 leaves the entry empty.
      if (type == 6)
        for (int i = 0; i < 3; ++i) map.slot(slot).setLinks(i, static_cast<std::uint16_t>(pick(0, 12)));
      ++slot;
    }
    ASSERT_TRUE(ReplicateObjects(map, copies.family, copies.mode, copies.owners).ok);
    if (!Symmetrical(map, copies)) continue;  // links Mirror cuts, owners a map sends elsewhere
    ++checked;

    std::vector<int> inUse;
    for (int s = 0; s < kSlotCount; ++s)
      if (!map.slot(s).isEmpty()) inUse.push_back(s);
    // The choice is among originals and copies alike, so actions start from either side of the
    // symmetry.
    const int chosen[] = {inUse[static_cast<std::size_t>(pick(0, static_cast<int>(inUse.size()) - 1))]};
    const LevelImage before = map;
    CheckpointRing history;
    // The checkpoint must be taken before the action, since Undo below has to return this very
    // image.
    history.PushCheckpoint("Action", before);
    const int action = pick(0, 3);
    std::string what;
    switch (action) {
      case 0: {
        what = "move";
        ASSERT_TRUE(MoveObjects(map, chosen, pick(-40, 40), pick(-40, 40), copies).ok);
        break;
      }
      case 1: {
        what = "place";
        const Position at{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255))};
        ASSERT_TRUE(PlaceObjects(map, chosen, at, copies).ok);
        what += " at " + std::to_string(at.x) + "," + std::to_string(at.y);
        break;
      }
      case 2: {
        what = "delete";
        DeleteSlots(map, SlotsToDelete(map, chosen, copies));
        break;
      }
      default: {
        what = "change";
        const ObjectChange change{.owner = static_cast<std::uint8_t>(pick(0, 3)),
                                  .facing = static_cast<std::uint8_t>(pick(0, 7))};
        ASSERT_TRUE(ChangeObjects(map, chosen, change, copies).ok);
        break;
      }
    }
    const std::string context = what + " in round " + std::to_string(round) + ", mode " +
                                std::to_string(static_cast<int>(copies.mode)) + " " + FamilyName(copies.family);
    EXPECT_TRUE(Symmetrical(map, copies)) << context;
    // Every link names what it named before, but for an object removed (a deleted
    // one, or a copy that came onto its own original's place).
    for (int s = 0; s < kSlotCount; ++s) {
      const ConstObjectRecord was = before.slot(s);
      const ConstObjectRecord is = std::as_const(map).slot(s);
      // Slots that were not linked before or are not linked now, such as a newly filled or a
      // deleted one, have no pair of links to compare.
      if (!was.isLinked() || !is.isLinked()) continue;
      for (int i = 0; i < field::LinkCount; ++i) {
        if (was.Links(i) == is.Links(i)) continue;
        const int named = was.Links(i) - 1;
        EXPECT_TRUE(std::as_const(map).slot(named).isEmpty()) << context << ": slot " << s << " entry " << i;
      }
    }
    LevelImage undone = map;
    ASSERT_TRUE(history.Undo(undone));
    EXPECT_TRUE(undone == before) << context;
  }
  // Levels that did not start out symmetrical were skipped, so without this count the test could
  // pass having checked next to nothing.
  EXPECT_GT(checked, 100) << "too few symmetrical levels to say much";
}

}  // namespace
}  // namespace tellurin
