// Detection of the symmetry a level has: on levels made symmetrical in every
// family, mode and several owner maps, on a level symmetrical in nothing, on a
// hand-edited one and on an empty one.

#include "symmetry/Detect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "SampleLevel.h"
#include "symmetry/Findings.h"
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
      kStartOwnerMap,                                       // RYGB, a cycle
      {kOwnerGreen, kOwnerBlue, kOwnerRed, kOwnerYellow},   // GBRY
      {kOwnerRed, kOwnerBlue, kOwnerGreen, kOwnerYellow},   // RBGY, two swaps
      {kOwnerYellow, kOwnerYellow, kOwnerBlue, kOwnerRed},  // YYBR, no swap at all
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
  EXPECT_TRUE(
      CheckSymmetry(level, SymmetryFamily::Mirror, 0, InferOwners(level, SymmetryFamily::Mirror, 0)).symmetrical());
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
  // No other choice, with the owners its copies show, has fewer broken places.
  for (const SymmetryChoice& choice : DetectionOrder()) {
    const OwnerMap owners = InferOwners(level, choice.family, choice.mode);
    const SymmetryReport report = CheckSymmetry(level, choice.family, choice.mode, owners);
    EXPECT_GE(PlacesBreaking(level, report, choice.family, choice.mode).total(), found.places.total())
        << FamilyName(choice.family) << " " << choice.mode;
  }
  const SymmetryReport report = CheckSymmetry(level, found.family, found.mode, found.owners);
  EXPECT_EQ(found.counts.total(), CountsOf(report).total()) << "the counts stay as check counts them";
  // The check detection hands back is the one of the symmetry found.
  SymmetryReport handed;
  DetectSymmetry(level, &handed);
  EXPECT_EQ(handed.differingCellList, report.differingCellList);
  EXPECT_EQ(handed.objectsBreakingSymmetry(), report.objectsBreakingSymmetry());
  EXPECT_EQ(handed.stackedDoubles.size(), report.stackedDoubles.size());
}

// A level made in one symmetry and then edited in a few cells and one object
// of one copy is named by the symmetry it was made with: a stray cell in a
// four-way mode differs from three copies, but it is one broken place, as in
// a two-way mode. Turns of one kind are one symmetry (every two-way turn is a
// half turn, every four-way one quarter turns): they are named by the first,
// or by their own mode where a link leaves the first one's source sector.
TEST(DetectSymmetry, AnEditedLevelIsNamedByTheSymmetryItWasMadeWith) {
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn}) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(std::string(FamilyName(family)) + " mode " + std::to_string(mode));
      LevelImage level = BlueSample();
      ASSERT_TRUE(MirrorLevel(level, {.mode = mode, .family = family}).ok);
      // Three cells copied from elsewhere raised, in one copy of the source.
      int edited = 0;
      for (int r = 0; r < kMapCells && edited < 3; r += 7) {
        for (int c = 0; c < kMapCells && edited < 3; c += 11) {
          const MapCell source = LandSourceOf(family, mode, {r, c});
          if (source == MapCell{r, c}) continue;
          level.setHeight(r, c, static_cast<std::uint16_t>(level.height(r, c) + 500));
          ++edited;
        }
      }
      // One object outside the source sector moved by a cell.
      const SymmetryMode& made = *FindSymmetryMode(mode);
      for (int s = 0; s < kSlotCount; ++s) {
        ObjectRecord record = level.slot(s);
        if (record.isEmpty() || made.inObjectSource(family, {record.PosX(), record.PosY()}) || record.PosX() > 250)
          continue;
        record.setPosX(static_cast<std::uint8_t>(record.PosX() + 2));
        break;
      }
      const Detection found = DetectSymmetry(level);
      EXPECT_FALSE(found.symmetrical());
      EXPECT_EQ(found.family, family) << DetectionText(found);
      if (family == SymmetryFamily::Mirror) {
        EXPECT_EQ(found.mode, mode) << DetectionText(found) << ": " << CountsText(found);
      } else {
        EXPECT_TRUE(found.mode == (made.fourWay ? 2 : 0) || found.mode == mode)
            << DetectionText(found) << ": " << CountsText(found);
      }
      EXPECT_EQ(found.places.cells, 3) << CountsText(found);
    }
  }
}

TEST(DetectSymmetry, ARandomLevelGetsAnAnswerQuickly) {
  const LevelImage level = RandomBytesLevel(99);
  const auto start = std::chrono::steady_clock::now();
  const Detection found = DetectSymmetry(level);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(found.symmetrical());
  EXPECT_GT(found.places.total(), 0);
  EXPECT_LT(took, std::chrono::seconds(2)) << "far more than a level should take, even in a sanitizer build";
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
  EXPECT_EQ(CountsText(found), "1 cell, 1 object");
}

// One object moved is one broken place in every mode, however many copies and
// links it breaks: so an X level does not lose to the half turn it implies,
// where the same move breaks fewer copies.
TEST(DetectSymmetry, OneMovedObjectIsOneBrokenPlace) {
  for (const int mode : {5, 2}) {
    for (const bool linked : {false, true}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + (linked ? ", linked to" : ""));
      LevelImage level = SampleLevel();
      const SymmetryMode& made = *FindSymmetryMode(mode);
      const auto kept = [&](int s) {
        const ConstObjectRecord record = std::as_const(level).slot(s);
        return !record.isEmpty() && made.inObjectSource(SymmetryFamily::Mirror, PositionOf(record));
      };
      if (linked) {
        // A linked record of the source sector names its first owned object.
        int owned = -1, linking = -1;
        for (int s = 0; s < kSlotCount; ++s) {
          if (!kept(s)) continue;
          if (owned < 0 && !level.slot(s).isLinked() && level.slot(s).Owner() < 4) owned = s;
          if (linking < 0 && level.slot(s).isLinked()) linking = s;
        }
        ASSERT_GE(owned, 0);
        ASSERT_GE(linking, 0);
        level.slot(linking).setLinks(0, static_cast<std::uint16_t>(owned + 1));
      }
      ASSERT_TRUE(MirrorLevel(level, {.mode = mode}).ok);
      for (const MapCell cell : {MapCell{3, 100}, MapCell{40, 90}, MapCell{70, 20}, MapCell{120, 60}})
        level.setHeight(cell.row, cell.column, static_cast<std::uint16_t>(level.height(cell.row, cell.column) + 300));
      int moved = -1;
      for (int s = 0; s < kSlotCount && moved < 0; ++s)
        if (!level.slot(s).isEmpty() && !level.slot(s).isLinked() && level.slot(s).Owner() < 4) moved = s;
      ASSERT_GE(moved, 0);
      level.slot(moved).setPosX(static_cast<std::uint8_t>(level.slot(moved).PosX() + 9));

      const Detection found = DetectSymmetry(level);
      EXPECT_EQ(found.family, SymmetryFamily::Mirror) << DetectionVerdict(found);
      EXPECT_EQ(found.mode, mode) << DetectionVerdict(found);
      EXPECT_EQ(found.places.objects, 1) << DetectionVerdict(found);
    }
  }
}

TEST(DetectSymmetry, AnEmptyLevelIsSymmetricalInTheFirstChoice) {
  const Detection found = DetectSymmetry(LevelImage());
  EXPECT_TRUE(found.symmetrical());
  EXPECT_EQ(DetectionText(found), "mirror, + Both Axes, owners RYGB");
  EXPECT_EQ(CountsText(found), "0 cells, 0 objects");
}

}  // namespace
}  // namespace tellurin::test
