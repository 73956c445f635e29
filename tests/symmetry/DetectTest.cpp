// Detection of the symmetry a level has: on levels made symmetrical in every
// family, mode and several owner maps, on a level symmetrical in nothing, on a
// hand-edited one and on an empty one.

#include "symmetry/Detect.h"

#include <gtest/gtest.h>

#include "SampleLevel.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// The sample level with every owned object blue and none on the \ line (its
// copy would stand on itself): made symmetrical, each player's objects are
// the copies of blue's.
LevelImage BlueSample() {
  LevelImage level = SampleLevel();
  for (int s = 0; s < kSlotCount; ++s) {
    ObjectRecord record = level.slot(s);
    if (record.isEmpty() || record.isLinked() || record.Owner() >= 4) continue;
    record.setOwner(record.PosX() + record.PosY() == 255 ? kOwnerNeutral : kOwnerBlue);
  }
  return level;
}

// Copy k of a blue object is owned by the owner map applied k times to blue.
std::vector<int> BlueCopyOwners(const OwnerMap& owners, int copies) {
  std::vector<int> chain;
  int owner = kOwnerBlue;
  for (int k = 0; k < copies; ++k) chain.push_back(owner = OwnerFor(owners, static_cast<std::int16_t>(owner)));
  return chain;
}

TEST(DetectSymmetry, FindsTheFamilyModeAndOwnersALevelWasMadeWith) {
  const OwnerMap ownerMaps[] = {
      kStartOwnerMap,                                        // RYGB, a cycle
      {kOwnerGreen, kOwnerBlue, kOwnerRed, kOwnerYellow},    // GBRY
      {kOwnerRed, kOwnerBlue, kOwnerGreen, kOwnerYellow},    // RBGY, two swaps
      {kOwnerYellow, kOwnerYellow, kOwnerBlue, kOwnerRed},   // YYBR, no swap at all
  };
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn}) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      for (const OwnerMap& owners : ownerMaps) {
        SCOPED_TRACE(std::string(FamilyName(family)) + " mode " + std::to_string(mode) + " owners " +
                     OwnerMapLetters(owners));
        LevelImage level = BlueSample();
        ASSERT_TRUE(MirrorLevel(level, {.mode = mode, .owners = owners, .family = family}).ok);
        const Detection found = DetectSymmetry(level);
        EXPECT_TRUE(found.symmetrical()) << DetectionText(found) << ": " << CountsText(found);
        EXPECT_EQ(found.family, family);
        // Every two-way turn is a half turn and every four-way one quarter turns: a turned level
        // is symmetrical in the first of them, | Vertical Axis or + Both Axes, unless a link
        // leaves that mode's source sector (Turn in it would cut the link): then in its own mode.
        const bool fourWay = FindSymmetryMode(mode)->fourWay;
        if (family == SymmetryFamily::Mirror) {
          EXPECT_EQ(found.mode, mode);
        } else {
          EXPECT_TRUE(found.mode == (fourWay ? 2 : 0) || found.mode == mode) << found.mode;
        }
        const int copies = FindSymmetryMode(found.mode)->copies();
        EXPECT_EQ(BlueCopyOwners(found.owners, copies), BlueCopyOwners(owners, copies));
        EXPECT_TRUE(CheckSymmetry(level, found.family, found.mode, found.owners).symmetrical());
      }
    }
  }
}

TEST(DetectSymmetry, FourWayIsPreferredToTwoWay) {
  LevelImage level = BlueSample();
  ASSERT_TRUE(MirrorLevel(level, {.mode = 2}).ok);
  // Symmetrical about the vertical axis too, with the owners its copies show, but reported in both axes.
  EXPECT_TRUE(CheckSymmetry(level, SymmetryFamily::Mirror, 0, InferOwners(level, SymmetryFamily::Mirror, 0)).symmetrical());
  EXPECT_EQ(DetectionText(DetectSymmetry(level)), "mirror, + Both Axes, owners RYGB");
  EXPECT_EQ(DetectionOrder().size(), 12u);
  EXPECT_EQ(DetectionOrder().front().mode, 2);
  EXPECT_EQ(DetectionOrder()[1].mode, 5);
  EXPECT_EQ(DetectionOrder()[2].family, SymmetryFamily::Turn);
}

TEST(DetectSymmetry, ALevelSymmetricalInNothingGetsTheClosest) {
  const LevelImage level = SampleLevel();
  const Detection found = DetectSymmetry(level);
  EXPECT_FALSE(found.symmetrical());
  // No other choice, with the owners its copies show, has fewer findings.
  for (const SymmetryChoice& choice : DetectionOrder()) {
    const OwnerMap owners = InferOwners(level, choice.family, choice.mode);
    EXPECT_GE(CountsOf(CheckSymmetry(level, choice.family, choice.mode, owners)).total(), found.counts.total())
        << FamilyName(choice.family) << " " << choice.mode;
  }
  const SymmetryReport report = CheckSymmetry(level, found.family, found.mode, found.owners);
  EXPECT_EQ(found.counts.total(), CountsOf(report).total());
}

TEST(DetectSymmetry, AHandEditedLevelIsNamedWithWhatTheEditBroke) {
  LevelImage level = BlueSample();
  ASSERT_TRUE(MirrorLevel(level, {.mode = 2}).ok);
  // A cell outside the source sector raised, and one copy moved by a unit.
  level.setHeight(100, 100, static_cast<std::uint16_t>(level.height(100, 100) + 40));
  int moved = -1;
  for (int s = 0; s < kSlotCount && moved < 0; ++s) {
    ObjectRecord record = level.slot(s);
    if (!record.isEmpty() && !record.isLinked() && record.Owner() == kOwnerGreen && record.PosX() < 250) {
      record.setPosX(static_cast<std::uint8_t>(record.PosX() + 1));
      moved = s;
    }
  }
  ASSERT_GE(moved, 0);
  const Detection found = DetectSymmetry(level);
  EXPECT_EQ(DetectionText(found), "mirror, + Both Axes, owners RYGB");
  EXPECT_EQ(found.counts.differingCells, 1);
  EXPECT_EQ(found.counts.missingCopies, 1);
  EXPECT_EQ(found.counts.strayObjects, 1);
  EXPECT_EQ(found.counts.unpairedLinks, 0);
  EXPECT_EQ(CountsText(found), "1 cell, 2 objects");
}

TEST(DetectSymmetry, AnEmptyLevelIsSymmetricalInTheFirstChoice) {
  const Detection found = DetectSymmetry(LevelImage());
  EXPECT_TRUE(found.symmetrical());
  EXPECT_EQ(DetectionText(found), "mirror, + Both Axes, owners RYGB");
  EXPECT_EQ(CountsText(found), "0 cells, 0 objects");
}

}  // namespace
}  // namespace tellurin::test
