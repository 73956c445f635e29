// The symmetry check against levels made symmetrical by Mirror, and against
// the faults it has to find in them.

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "SampleLevel.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin::test {
namespace {

struct Mirrored {
  LevelImage level;
  int kept = 0;  // Mirror writes copy k of kept slot s at slot k * kept + s
};

Mirrored MirrorOf(LevelImage level, int mode, const OwnerMap& owners = kStartOwnerMap) {
  const MirrorResult result = MirrorLevel(level, {mode, owners, true, true});
  EXPECT_TRUE(result.ok);
  return {std::move(level), result.kept};
}

// A few objects that lie in the source sector of every mode. Slot 2 links to
// slot 4 and slot 3 to itself.
LevelImage FewObjects() {
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, static_cast<std::uint16_t>(r * 3 + c));
  PutObject(level, 0, 1, 2, kOwnerBlue, 10, 40).setFacing(1);
  PutObject(level, 1, 1, 3, kOwnerRed, 30, 50);
  PutObject(level, 2, 6, 6, kOwnerYellow, 20, 90).setLinks(0, 5);
  PutObject(level, 3, 6, 6, kOwnerGreen, 5, 60).setLinks(1, 4);
  PutObject(level, 4, 2, 5, kOwnerNeutral, 2, 100).setFacing(6);
  return level;
}

TEST(SymmetryCheck, WhatMirrorWritesIsSymmetrical) {
  const OwnerMap ownerMaps[] = {kStartOwnerMap, {0, 1, 2, 3}, {0, 0, 0, 0}, {3, 3, 1, 1}};
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (const OwnerMap& owners : ownerMaps) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", owners " + std::to_string(owners[0]) +
                   std::to_string(owners[1]) + std::to_string(owners[2]) + std::to_string(owners[3]));
      for (const LevelImage& level : {SampleLevel(), FewObjects(), LevelImage()}) {
        const SymmetryReport report = CheckSymmetry(MirrorOf(level, mode, owners).level, mode, owners);
        EXPECT_TRUE(report.symmetrical());
        EXPECT_EQ(report.differingCells, 0);
        EXPECT_TRUE(report.missingCopies.empty());
        EXPECT_TRUE(report.strayObjects.empty());
        EXPECT_TRUE(report.unpairedLinks.empty());
      }
    }
  }
}

TEST(SymmetryCheck, LandReportsTheCellsMirrorWouldOverwrite) {
  struct LandCase {
    int mode;
    MapCell changed;                  // changed after mirroring
    std::optional<MapCell> reported;  // the first cell that then differs from the mirrored land
  };
  const LandCase cases[] = {
      {0, {7, 100}, MapCell{7, 100}},  // outside the source sector: the cell itself
      {0, {7, 20}, MapCell{7, 107}},   // inside it: its mirror image no longer matches
      {1, {64, 0}, MapCell{64, 0}},
      {2, {0, 0}, MapCell{0, 127}},  // the source corner feeds three others; the first in row order
      {3, {127, 127}, MapCell{127, 127}},
      {3, {0, 127}, std::nullopt},  // on the mirror line: Mirror keeps it and copies it nowhere
      {4, {0, 127}, MapCell{0, 127}},
      {5, {127, 64}, MapCell{127, 64}},
  };
  for (const LandCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", cell " + std::to_string(c.changed.row) + " " +
                 std::to_string(c.changed.column));
    LevelImage level = MirrorOf(FewObjects(), c.mode).level;
    level.setHeight(c.changed.row, c.changed.column,
                    static_cast<std::uint16_t>(level.height(c.changed.row, c.changed.column) + 1000));
    const SymmetryReport report = CheckSymmetry(level, c.mode, kStartOwnerMap);
    if (!c.reported) {
      EXPECT_TRUE(report.symmetrical());
      continue;
    }
    EXPECT_FALSE(report.symmetrical());
    ASSERT_FALSE(report.differingCellList.empty());
    EXPECT_EQ(report.differingCellList.front(), *c.reported);
  }
}

TEST(SymmetryCheck, CountsAndListsEveryDifferingCellInRowOrder) {
  LevelImage level;
  for (int r = 70; r < 80; ++r) level.setHeight(r, 3, 9);  // the top half, outside the source of mode 1
  const SymmetryReport report = CheckSymmetry(level, 1, kStartOwnerMap);
  EXPECT_EQ(report.differingCells, 10);
  std::vector<MapCell> expected;
  for (int r = 70; r < 80; ++r) expected.push_back({r, 3});
  EXPECT_EQ(report.differingCellList, expected);
  EXPECT_TRUE(report.missingCopies.empty());
}

TEST(SymmetryCheck, ALevelWithoutCopiesMissesEachOfThem) {
  // Mode 2 makes three copies of every kept object, owned through the map once, twice and three times.
  LevelImage level;
  PutObject(level, 7, 1, 1, kOwnerBlue, 10, 20);
  const SymmetryReport report = CheckSymmetry(level, 2, kStartOwnerMap);
  ASSERT_EQ(report.missingCopies.size(), 3u);
  const Position expected[] = {{10, 235}, {245, 235}, {245, 20}};
  const std::uint8_t owners[] = {kOwnerRed, kOwnerYellow, kOwnerGreen};
  const Transform transforms[] = {Transform::HorizontalMirror, Transform::HalfTurn, Transform::VerticalMirror};
  for (int k = 0; k < 3; ++k) {
    const MissingCopy& m = report.missingCopies[static_cast<std::size_t>(k)];
    EXPECT_EQ(m.slot, 7);
    EXPECT_EQ(m.position, (Position{10, 20}));
    EXPECT_EQ(m.owner, kOwnerBlue);
    EXPECT_EQ(m.copy, k + 1);
    EXPECT_EQ(m.transform, transforms[k]);
    EXPECT_EQ(m.expectedPosition, expected[k]);
    EXPECT_EQ(m.expectedOwner, owners[k]);
  }
}

// One byte of one copy changed after mirroring in mode 0 (copy of slot s at slot kept + s).
struct CopyFault {
  const char* name;
  int slot;  // of FewObjects
  std::size_t offset;
  std::uint8_t value;
  bool found;  // whether the check must see it
};

TEST(SymmetryCheck, FindsCopiesThatDoNotMatchTheirOriginal) {
  const CopyFault faults[] = {
      {"position", 1, field::PosX, 200, true},
      {"owner", 1, field::Owner, kOwnerBlue, true},
      {"type", 1, field::Type, 4, true},
      {"subtype", 1, field::Subtype, 9, true},
      {"facing of type 2", 0, field::FacingType2, 1, true},  // the mirror turns 1 into 7
      {"facing of type 5", 4, field::FacingType5, 6, true},  // the mirror turns 6 into 2
      // Mirror writes every byte of a copy: one that nothing interprets differs too.
      {"byte 8 of type 3, not a facing", 1, field::FacingType2, 5, true},
      {"byte 11 of type 2, not its facing", 0, field::FacingType5, 5, true},
      {"byte 3, between owner and position", 1, 3, 9, true},
      {"byte 5, beside the position", 4, 5, 1, true},
      {"a link byte of a record that is not linked", 1, 20, 77, true},
      {"the last byte", 0, kSlotSize - 1, 77, true},
      {"a byte past the links of a linked record", 2, 45, 77, true},
  };
  for (const CopyFault& f : faults) {
    SCOPED_TRACE(f.name);
    Mirrored m = MirrorOf(FewObjects(), 0);
    ASSERT_EQ(m.kept, 5);
    ObjectRecord copy = m.level.slot(m.kept + f.slot);
    ASSERT_NE(copy.bytes()[f.offset], f.value);
    copy.bytes()[f.offset] = f.value;

    const SymmetryReport report = CheckSymmetry(m.level, 0, kStartOwnerMap);

    if (!f.found) {
      EXPECT_TRUE(report.symmetrical());
      continue;
    }
    ASSERT_EQ(report.missingCopies.size(), 1u);
    EXPECT_EQ(report.missingCopies[0].slot, f.slot);
    EXPECT_EQ(report.missingCopies[0].copy, 1);
    ASSERT_EQ(report.strayObjects.size(), 1u);
    EXPECT_EQ(report.strayObjects[0].slot, m.kept + f.slot);
  }
}

TEST(SymmetryCheck, OwnerMapOtherThanTheMirrorsIsFound) {
  const Mirrored m = MirrorOf(FewObjects(), 2, kStartOwnerMap);
  const SymmetryReport report = CheckSymmetry(m.level, 2, {kOwnerBlue, kOwnerRed, kOwnerYellow, kOwnerGreen});
  // Slots 0 and 1 are blue and red; the linked records and the neutral one keep their owner either way.
  EXPECT_EQ(report.missingCopies.size(), 6u);
  for (const MissingCopy& missing : report.missingCopies) EXPECT_LT(missing.slot, 2);
}

TEST(SymmetryCheck, StrayObjectOutsideTheSourceSector) {
  Mirrored m = MirrorOf(FewObjects(), 2);
  PutObject(m.level, 1500, 1, 1, kOwnerGreen, 200, 200);
  const SymmetryReport report = CheckSymmetry(m.level, 2, kStartOwnerMap);
  ASSERT_EQ(report.strayObjects.size(), 1u);
  EXPECT_EQ(report.strayObjects[0].slot, 1500);
  EXPECT_EQ(report.strayObjects[0].position, (Position{200, 200}));
  EXPECT_EQ(report.strayObjects[0].owner, kOwnerGreen);
  EXPECT_TRUE(report.missingCopies.empty());
}

TEST(SymmetryCheck, LinkOfACopyThatNamesTheWrongObject) {
  Mirrored m = MirrorOf(FewObjects(), 2);
  // Kept slot 2 links (entry 0) to kept slot 4; after mirroring, slot 2's copy 2
  // is slot 2 * 5 + 2 and must link to slot 4's copy 2, slot 14 (link value 15).
  ASSERT_EQ(m.level.slot(12).Links(0), 15);
  m.level.slot(12).setLinks(0, 5);  // the original target instead of its copy

  const SymmetryReport report = CheckSymmetry(m.level, 2, kStartOwnerMap);

  ASSERT_EQ(report.unpairedLinks.size(), 1u);
  EXPECT_EQ(report.unpairedLinks[0].slot, 2);
  EXPECT_EQ(report.unpairedLinks[0].entry, 0);
  EXPECT_EQ(report.unpairedLinks[0].target, 4);
  EXPECT_EQ(report.unpairedLinks[0].copy, 2);
  EXPECT_TRUE(report.missingCopies.empty());
}

// A link from an object to the copy of another, repeated by their copies, looks
// paired; but Mirror keeps no link to an object outside the source sector, so
// the level is not what Mirror leaves as it is.
TEST(SymmetryCheck, ALinkThatMirrorWouldCutIsFound) {
  LevelImage level;
  PutObject(level, 0, 1, 1, kOwnerBlue, 55, 10);
  PutObject(level, 1, 6, 6, kOwnerBlue, 10, 10).setLinks(0, 3);  // to the red copy of object 1
  PutObject(level, 2, 1, 1, kOwnerRed, 200, 10);
  PutObject(level, 3, 6, 6, kOwnerBlue, 245, 10).setLinks(0, 1);  // the copy of object 2, to object 1
  const SymmetryReport report = CheckSymmetry(level, 0, kStartOwnerMap);
  ASSERT_FALSE(report.symmetrical());
  ASSERT_EQ(report.unpairedLinks.size(), 1u);
  EXPECT_EQ(report.unpairedLinks[0].slot, 1);
  EXPECT_EQ(report.unpairedLinks[0].target, 2);
  EXPECT_EQ(report.unpairedLinks[0].fault, LinkFault::Cut);
  // What Mirror makes of it is symmetrical: the link is gone.
  Mirrored m = MirrorOf(level, 0);
  EXPECT_EQ(m.level.slot(1).Links(0), 0);
  EXPECT_TRUE(CheckSymmetry(m.level, 0, kStartOwnerMap).symmetrical());
}

TEST(SymmetryCheck, LinkEntryMovedToAnotherPlaceIsFound) {
  Mirrored m = MirrorOf(FewObjects(), 0);
  ObjectRecord copy = m.level.slot(m.kept + 3);  // kept slot 3 links to itself in entry 1
  ASSERT_EQ(copy.Links(1), m.kept + 4);
  copy.setLinks(2, copy.Links(1));
  copy.setLinks(1, 0);
  const SymmetryReport report = CheckSymmetry(m.level, 0, kStartOwnerMap);
  // Entry 1 is missing from the copy, and entry 2 is one Mirror would clear.
  ASSERT_EQ(report.unpairedLinks.size(), 2u);
  EXPECT_EQ(report.unpairedLinks[0].entry, 1);
  EXPECT_EQ(report.unpairedLinks[0].fault, LinkFault::NotRepeated);
  EXPECT_EQ(report.unpairedLinks[1].entry, 2);
  EXPECT_EQ(report.unpairedLinks[1].fault, LinkFault::Extra);
}

// Mirror writes no copy of an object on the backslash line onto itself, and
// the check expects none.
TEST(SymmetryCheck, ExpectsNoCopyOnTheObjectItself) {
  for (const int mode : {3, 5}) {
    SCOPED_TRACE(mode);
    LevelImage level;
    PutObject(level, 0, 1, 2, kOwnerBlue, 100, 155).setFacing(2);  // on the line PosX + PosY = 255
    Mirrored m = MirrorOf(level, mode);
    EXPECT_TRUE(m.level.slot(m.kept).isEmpty());
    const SymmetryReport report = CheckSymmetry(m.level, mode, kStartOwnerMap);
    EXPECT_TRUE(report.symmetrical());
    EXPECT_TRUE(report.stackedDoubles.empty());
  }
}

// What earlier versions of Mirror wrote on the backslash line: a copy on top
// of the object, owned by the next colour. Mirror keeps it, so the level is
// symmetrical, but the double is listed so that it can be found.
TEST(SymmetryCheck, ListsDoublesStackedByEarlierVersions) {
  for (const int mode : {3, 5}) {
    SCOPED_TRACE(mode);
    LevelImage level;
    PutObject(level, 0, 1, 2, kOwnerBlue, 100, 155).setFacing(2);
    Mirrored m = MirrorOf(level, mode);
    ObjectRecord doubled = m.level.slot(m.kept);
    std::copy(m.level.slot(0).bytes().begin(), m.level.slot(0).bytes().end(), doubled.bytes().begin());
    doubled.setOwner(kOwnerRed);
    doubled.setFacing(4);
    const SymmetryReport report = CheckSymmetry(m.level, mode, kStartOwnerMap);
    ASSERT_EQ(report.stackedDoubles.size(), 1u);
    EXPECT_EQ(report.stackedDoubles[0].slot, m.kept);
    EXPECT_EQ(report.stackedDoubles[0].earlier, 0);
    EXPECT_EQ(report.stackedDoubles[0].position, (Position{100, 155}));
    EXPECT_EQ(FindStackedDoubles(m.level).size(), 1u);
    if (mode == 3) {
      EXPECT_TRUE(report.symmetrical());
    }

    // Another kind on the same spot is no double.
    doubled.bytes()[field::Subtype] = 9;
    EXPECT_TRUE(FindStackedDoubles(m.level).empty());
  }
}

TEST(SymmetryCheck, OwnerOfEachCopy) {
  struct OwnerCase {
    std::uint8_t subtype, type, owner;
    std::uint8_t copies[3];
  };
  const OwnerCase cases[] = {
      {1, 1, kOwnerBlue, {kOwnerRed, kOwnerYellow, kOwnerGreen}},
      {1, 1, kOwnerGreen, {kOwnerBlue, kOwnerRed, kOwnerYellow}},
      {1, 1, kOwnerNeutral, {255, 255, 255}},
      {1, 1, 7, {7, 7, 7}},
      {6, 6, kOwnerBlue, {kOwnerBlue, kOwnerBlue, kOwnerBlue}},  // linked records keep their owner
      {6, 5, kOwnerBlue, {kOwnerRed, kOwnerYellow, kOwnerGreen}},
  };
  for (const OwnerCase& c : cases) {
    LevelImage level;
    PutObject(level, 0, c.subtype, c.type, c.owner, 0, 0);
    const ConstObjectRecord record = std::as_const(level).slot(0);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(OwnerOfCopy(record, kStartOwnerMap, k), c.copies[k - 1])
          << "owner " << int(c.owner) << ", type " << int(c.type) << ", copy " << k;
  }
}

}  // namespace
}  // namespace tellurin::test
