// The balance report on levels whose answer is known, and on levels the tool
// has just made symmetrical.

#include "symmetry/Balance.h"

#include <gtest/gtest.h>

#include "SampleLevel.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

constexpr ObjectKind kPlain{1, 1};
constexpr ObjectKind kTower{5, 2};
constexpr ObjectKind kMine{7, 1};

constexpr int kBlue = 0;
constexpr int kRed = 1;

void Put(LevelImage& level, int slot, ObjectKind kind, std::uint8_t owner, std::uint8_t x, std::uint8_t y) {
  PutObject(level, slot, kind.subtype, kind.type, owner, x, y);
}

const ClaimedRow* NeutralRow(const BalanceReport& report, ObjectKind kind) {
  for (const ClaimedRow& row : report.neutral)
    if (row.kind == kind) return &row;
  return nullptr;
}

const ClaimedRow& LandRow(const BalanceReport& report, HeightBand band) {
  return report.land.at(static_cast<std::size_t>(band));
}

// Blue at x 20 and red at x 60, both at y 0: on the wrapping map they split
// every row at x 40 and x 168, half each.
LevelImage TwoPlayers() {
  LevelImage level;
  Put(level, 0, kPlain, kOwnerBlue, 20, 0);
  Put(level, 1, kPlain, kOwnerRed, 60, 0);
  return level;
}

TEST(Balance, NeutralObjectsGoToTheNearestPlayerOnTheWrappingMap) {
  LevelImage level = TwoPlayers();
  Put(level, 2, kTower, kOwnerNeutral, 30, 0);    // 10 from blue, 30 from red
  Put(level, 3, kTower, 7, 250, 0);               // across the left edge, 26 from blue; 66 from red
  Put(level, 4, kTower, kOwnerNeutral, 20, 250);  // across the bottom edge, 6 from blue
  Put(level, 5, kMine, kOwnerNeutral, 100, 0);    // 40 from red, 80 from blue
  const BalanceReport report = MeasureBalance(level);

  EXPECT_EQ(report.players(), (std::vector<int>{kBlue, kRed}));
  ASSERT_EQ(report.owned.size(), 1u);
  EXPECT_EQ(report.owned[0].counts, (PerPlayer{1, 1, 0, 0}));
  EXPECT_FALSE(report.owned[0].differs);

  const ClaimedRow* towers = NeutralRow(report, kTower);
  ASSERT_NE(towers, nullptr);
  EXPECT_EQ(towers->claims.nearest, (PerPlayer{3, 0, 0, 0}));
  EXPECT_TRUE(towers->differs);
  const ClaimedRow* mines = NeutralRow(report, kMine);
  ASSERT_NE(mines, nullptr);
  EXPECT_EQ(mines->claims.nearest, (PerPlayer{0, 1, 0, 0}));
  EXPECT_EQ(report.neutralTotal.total, 4);
  EXPECT_EQ(ShareText(report.neutralTotal.twelfths[kBlue], report.neutralTotal.total), "75.0%");

  // Two points split the wrapping map in halves; all of it is water.
  EXPECT_EQ(LandRow(report, HeightBand::Water).claims.nearest, (PerPlayer{8192, 8192, 0, 0}));
  EXPECT_FALSE(LandRow(report, HeightBand::Water).differs);
  EXPECT_EQ(report.differingRows(), 2);
  EXPECT_FALSE(report.balanced());
}

TEST(Balance, TiesOnTheDividingLineAreShared) {
  // Blue at x 0 and red at x 6 tie at x 3: a neutral object there.
  LevelImage objects;
  Put(objects, 0, kPlain, kOwnerBlue, 0, 10);
  Put(objects, 1, kPlain, kOwnerRed, 6, 10);
  Put(objects, 2, kTower, kOwnerNeutral, 3, 10);
  const BalanceReport tie = MeasureBalance(objects);
  const ClaimedRow* towers = NeutralRow(tie, kTower);
  ASSERT_NE(towers, nullptr);
  EXPECT_EQ(towers->claims.nearest, (PerPlayer{0, 0, 0, 0}));
  EXPECT_EQ(towers->claims.shared, (PerPlayer{1, 1, 0, 0}));
  EXPECT_FALSE(towers->differs);

  // Blue at x 0, red at x 5: the lines between them run through the centres
  // of columns 1 (x 2.5) and 65 (x 130.5), whose cells both share.
  LevelImage land;
  Put(land, 0, kPlain, kOwnerBlue, 0, 64);
  Put(land, 1, kPlain, kOwnerRed, 5, 64);
  for (int r = 0; r < kMapCells; ++r) land.setHeight(r, 1, 500);
  const BalanceReport report = MeasureBalance(land);
  const Claims& shaded = LandRow(report, HeightBand::Land).claims;  // column 1
  const Claims& water = LandRow(report, HeightBand::Water).claims;
  EXPECT_EQ(shaded.shared, (PerPlayer{128, 128, 0, 0}));
  EXPECT_EQ(shaded.nearest, (PerPlayer{0, 0, 0, 0}));
  EXPECT_EQ(water.shared, (PerPlayer{128, 128, 0, 0}));             // column 65
  EXPECT_EQ(water.nearest, (PerPlayer{63 * 128, 63 * 128, 0, 0}));  // 63 columns each
  EXPECT_FALSE(LandRow(report, HeightBand::Water).differs);
  EXPECT_EQ(ShareText(report.landTotal.twelfths[kRed], report.landTotal.total), "50.0%");
}

TEST(Balance, LinkedRecordsAndOtherOwnersAreNeutral) {
  LevelImage level = TwoPlayers();
  Put(level, 2, {6, 6}, kOwnerBlue, 22, 0);  // a linked record: its copies keep its owner
  Put(level, 3, kTower, 200, 58, 0);
  const BalanceReport report = MeasureBalance(level);
  EXPECT_EQ(report.ownedTotal, (PerPlayer{1, 1, 0, 0}));
  ASSERT_NE(NeutralRow(report, {6, 6}), nullptr);
  EXPECT_EQ(NeutralRow(report, {6, 6})->claims.nearest, (PerPlayer{1, 0, 0, 0}));
  EXPECT_EQ(NeutralRow(report, kTower)->claims.nearest, (PerPlayer{0, 1, 0, 0}));
}

TEST(Balance, WithoutOwnedObjectsNothingIsClaimedAndNothingDiffers) {
  LevelImage level;
  Put(level, 0, kTower, kOwnerNeutral, 10, 10);
  const BalanceReport report = MeasureBalance(level);
  EXPECT_TRUE(report.players().empty());
  EXPECT_EQ(report.neutralTotal.unclaimed, 1);
  EXPECT_EQ(report.landTotal.unclaimed, kMapCells * kMapCells);
  EXPECT_TRUE(report.balanced());
  EXPECT_EQ(MakeBalanceTable(report).verdict, "balanced: no player owns an object");
}

TEST(Balance, HeightBandsAreTheViewsBands) {
  const std::pair<std::uint16_t, HeightBand> cases[] = {
      {0, HeightBand::Water},   {1, HeightBand::Shore},   {7, HeightBand::Shore},    {8, HeightBand::Land},
      {1023, HeightBand::Land}, {1024, HeightBand::Peak}, {0xFFFF, HeightBand::Peak}};
  for (const auto& [height, band] : cases) EXPECT_EQ(BandOf(height), band) << height;
}

// Every owned object of the sample level made blue, so that the copies of the
// owner map the window starts with give every player the same: in two-way
// modes blue and red, in four-way modes all four. An object on the backslash
// line gets no copy on itself, so it stays one object of its owner: the one
// there is made neutral.
LevelImage BlueSample() {
  LevelImage level = SampleLevel();
  for (int s = 0; s < kSlotCount; ++s) {
    ObjectRecord record = level.slot(s);
    if (record.isEmpty() || record.isLinked() || record.Owner() >= kPlayerCount) continue;
    record.setOwner(record.PosX() + record.PosY() == 255 ? kOwnerNeutral : kOwnerBlue);
  }
  return level;
}

TEST(Balance, LevelsJustMadeSymmetricalHaveEqualRows) {
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn}) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(std::string(FamilyName(family)) + " mode " + std::to_string(mode));
      LevelImage level = BlueSample();
      ASSERT_TRUE(MirrorLevel(level, {.mode = mode, .owners = kStartOwnerMap, .family = family}).ok);
      const BalanceReport report = MeasureBalance(level);
      EXPECT_EQ(report.players().size(), mode == 2 || mode == 5 ? 4u : 2u);
      EXPECT_FALSE(report.neutral.empty());
      EXPECT_EQ(report.differingRows(), 0) << BalanceTableText(MakeBalanceTable(report));
      // Every player walks exactly as far as the others, to an opponent and to each kind.
      EXPECT_TRUE(report.reach.nearestOpponent.lengths[0].has_value());
      std::vector<const ReachRow*> reachRows{&report.reach.nearestOpponent};
      for (const ReachRow& row : report.reach.neutral) reachRows.push_back(&row);
      for (const ReachRow* row : reachRows)
        for (const int player : report.players())
          EXPECT_EQ(row->lengths[static_cast<std::size_t>(player)], row->lengths[0]) << KindName(row->kind);
    }
  }
}

// Neutral objects on the diagonal lines are not doubled by Mirror, so every
// player stays as near to them as the others, however often it runs.
TEST(Balance, NeutralObjectsOnTheDiagonalLinesStayBalancedInModeFive) {
  LevelImage level;
  Put(level, 0, kPlain, kOwnerBlue, 10, 100);
  Put(level, 1, kTower, kOwnerNeutral, 100, 155);  // on the backslash line
  Put(level, 2, kTower, kOwnerNeutral, 60, 195);   // on it too
  Put(level, 3, kMine, kOwnerNeutral, 90, 90);     // on the slash line: outside the sector
  Put(level, 4, kMine, kOwnerNeutral, 70, 90);
  for (int run = 1; run <= 3; ++run) {
    ASSERT_TRUE(MirrorLevel(level, {.mode = 5, .owners = kStartOwnerMap}).ok);
    const BalanceReport report = MeasureBalance(level);
    EXPECT_EQ(report.players().size(), 4u);
    EXPECT_EQ(report.differingRows(), 0) << "run " << run << "\n" << BalanceTableText(MakeBalanceTable(report));
    const ClaimedRow* towers = NeutralRow(report, kTower);
    ASSERT_NE(towers, nullptr);
    EXPECT_EQ(towers->claims.total, 4) << "run " << run;
  }
}

TEST(Balance, TableMarksTheRowsThatDiffer) {
  LevelImage level = TwoPlayers();
  Put(level, 2, kTower, kOwnerNeutral, 40, 0);  // on the line between them
  Put(level, 3, kMine, kOwnerBlue, 30, 30);
  const std::string text = BalanceTableText(MakeBalanceTable(MeasureBalance(level)));
  const auto lineWith = [&](const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return std::string();
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
  };
  // The mine is blue's alone; the land nearer to blue grows with it.
  EXPECT_EQ(lineWith("type 7, subtype 1").substr(lineWith("type 7, subtype 1").size() - 10), "<- differs") << text;
  EXPECT_EQ(lineWith("type 1, subtype 1").find("differs"), std::string::npos) << text;
  EXPECT_NE(lineWith("water (0)").find("<- differs"), std::string::npos) << text;
  // The tower ties.
  EXPECT_NE(lineWith("type 5, subtype 2").find("0 +1 shared"), std::string::npos) << text;
  EXPECT_EQ(lineWith("type 5, subtype 2").find("differs"), std::string::npos) << text;
  EXPECT_NE(text.find("yellow (no objects)"), std::string::npos) << text;
  // Both stand in the water, where no one walks.
  EXPECT_NE(text.find("\nnot balanced: blue cannot reach red; 2 rows differ\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tellurin::test
