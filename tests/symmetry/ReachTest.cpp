// Walking distances on small hand-built levels whose answers are known.

#include "symmetry/Reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "TestLevels.h"

namespace tellurin::test {
namespace {

constexpr int kBlue = 0;
constexpr int kRed = 1;
constexpr std::uint16_t kLand = 300;
constexpr std::uint16_t kWaterHeight = 0;
constexpr ObjectKind kMine{7, 1};

// A level of one height everywhere, with objects put on cells.
class ReachLevel {
 public:
  explicit ReachLevel(std::uint16_t height) {
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) level_.setHeight(r, c, height);
  }
  ReachLevel& set(MapCell cell, std::uint16_t height) {
    level_.setHeight(cell.row, cell.column, height);
    return *this;
  }
  // An object on a cell: either position of the cell's two in each direction stands on it.
  ReachLevel& put(MapCell cell, std::uint8_t owner, ObjectKind kind = {1, 1}) {
    const int slot = next_++;
    PutObject(level_, slot,
              {.subtype = kind.subtype,
               .type = kind.type,
               .owner = owner,
               .x = static_cast<std::uint8_t>(2 * cell.column + slot % 2),
               .y = static_cast<std::uint8_t>(2 * cell.row + 1)});
    return *this;
  }
  const LevelImage& level() const { return level_; }

 private:
  LevelImage level_;
  int next_ = 0;
};

ReachReport Measure(const ReachLevel& level, const ReachOptions& options = {}) {
  PlayerSet players{};
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = level.level().slot(s);
    if (!record.isEmpty() && OwnedByPlayer(record)) players[record.Owner()] = true;
  }
  return MeasureReach(level.level(), players, options);
}

// Blue and red on one row of land in the water, `apart` cells from each other.
ReachLevel Corridor(int apart) {
  ReachLevel level(kWaterHeight);
  for (int c = 10; c <= 10 + apart; ++c) level.set({20, c}, kLand);
  level.put({20, 10}, kOwnerBlue).put({20, 10 + apart}, kOwnerRed);
  return level;
}

TEST(Reach, AStraightCorridorIsAsLongAsItsCells) {
  for (const int apart : {1, 7, 40, 100}) {
    const ReachReport report = Measure(Corridor(apart));
    ASSERT_EQ(report.pairs.size(), 1u);
    EXPECT_EQ(report.pairs[0].length, Reach(apart)) << apart;
    EXPECT_EQ(report.nearestOpponent.lengths[kBlue], Reach(apart));
    EXPECT_EQ(report.nearestOpponent.lengths[kRed], Reach(apart));
    EXPECT_FALSE(report.nearestOpponent.differs);
  }
}

// Blue on (30, 30), red diagonally next to it on (31, 31); the two cells the
// diagonal step passes between are land or water as the case says.
TEST(Reach, ADiagonalStepNeedsBothCellsItPassesBetween) {
  struct Case {
    bool upperSide;  // (31, 30)
    bool rightSide;  // (30, 31)
    Reach expected;
  };
  const Case cases[] = {
      {true, true, std::sqrt(2.0)},
      {true, false, 2.0},
      {false, true, 2.0},
      {false, false, std::nullopt},  // two water corners touch: no slipping between them
  };
  for (const Case& test : cases) {
    ReachLevel level(kWaterHeight);
    level.set({30, 30}, kLand).set({31, 31}, kLand);
    if (test.upperSide) level.set({31, 30}, kLand);
    if (test.rightSide) level.set({30, 31}, kLand);
    level.put({30, 30}, kOwnerBlue).put({31, 31}, kOwnerRed);
    const ReachReport report = Measure(level);
    ASSERT_EQ(report.pairs.size(), 1u);
    ASSERT_EQ(report.pairs[0].length.has_value(), test.expected.has_value()) << test.upperSide << test.rightSide;
    if (test.expected) {
      EXPECT_NEAR(*report.pairs[0].length, *test.expected, 1e-9);
    }
  }
}

TEST(Reach, AWallAroundAPlayerMakesItUnreachable) {
  // Land everywhere; a ring of water rows round rows 41..59 shuts blue in,
  // and a mine outside it only red reaches.
  ReachLevel level(kLand);
  for (int c = 0; c < kMapCells; ++c) level.set({40, c}, kWaterHeight).set({60, c}, kWaterHeight);
  level.put({50, 50}, kOwnerBlue).put({80, 50}, kOwnerRed).put({90, 50}, kOwnerNeutral, kMine);
  const ReachReport report = Measure(level);
  ASSERT_EQ(report.pairs.size(), 1u);
  EXPECT_EQ(report.pairs[0].length, std::nullopt);
  // Neither reaches an opponent: the same for both.
  EXPECT_EQ(report.nearestOpponent.lengths[kBlue], std::nullopt);
  EXPECT_FALSE(report.nearestOpponent.differs);
  ASSERT_EQ(report.neutral.size(), 1u);
  EXPECT_EQ(report.neutral[0].kind, kMine);
  EXPECT_EQ(report.neutral[0].lengths[kBlue], std::nullopt);
  EXPECT_EQ(report.neutral[0].lengths[kRed], Reach(10.0));
  EXPECT_TRUE(report.neutral[0].differs);
  EXPECT_EQ(report.differingRows(), 1);
}

TEST(Reach, TheWayAcrossTheMapsEdgeCountsWhenShorter) {
  struct Case {
    MapCell blue;
    MapCell red;
    double expected;
  };
  const Case cases[] = {
      {{64, 2}, {64, 125}, 5.0},             // across the left and right edges
      {{1, 64}, {126, 64}, 3.0},             // across the top and bottom
      {{0, 0}, {127, 127}, std::sqrt(2.0)},  // a corner to the opposite corner is one diagonal step
      {{64, 10}, {64, 60}, 50.0},            // inside is shorter
  };
  for (const Case& test : cases) {
    ReachLevel level(kLand);
    level.put(test.blue, kOwnerBlue).put(test.red, kOwnerRed);
    const ReachReport report = Measure(level);
    ASSERT_TRUE(report.pairs.at(0).length.has_value());
    EXPECT_NEAR(*report.pairs[0].length, test.expected, 1e-9) << test.blue.column << "," << test.red.column;
  }
}

TEST(Reach, PassableBandsDecideWhereWalksGo) {
  // Blue and red on islands of land in open water, 20 cells apart; a ridge of
  // peaks and the shore between them as the case says.
  ReachLevel level(kWaterHeight);
  level.set({20, 10}, kLand).set({20, 30}, kLand).put({20, 10}, kOwnerBlue).put({20, 30}, kOwnerRed);
  struct Case {
    PassableBands passable;
    Reach expected;
  };
  const Case cases[] = {
      {kDefaultPassable, std::nullopt},
      {{true, true, true, false}, 20.0},
      {{true, false, false, false}, std::nullopt},  // the islands themselves are land
      {{true, false, true, false}, 20.0},
  };
  for (const Case& test : cases) {
    const ReachReport report = Measure(level, {.passable = test.passable});
    EXPECT_EQ(report.pairs.at(0).length, test.expected)
        << test.passable[0] << test.passable[1] << test.passable[2] << test.passable[3];
  }
}

TEST(Reach, ObjectsInWaterStartNoWalk) {
  ReachLevel level = Corridor(5);
  level.put({40, 40}, kOwnerBlue).put({20, 12}, kOwnerNeutral, kMine).put({70, 70}, kOwnerNeutral, kMine);
  const ReachReport report = Measure(level);
  EXPECT_EQ(report.pairs.at(0).length, Reach(5.0));
  ASSERT_EQ(report.neutral.size(), 1u);
  EXPECT_EQ(report.neutral[0].lengths[kBlue], Reach(2.0));
  EXPECT_EQ(report.neutral[0].lengths[kRed], Reach(3.0));
}

TEST(Reach, RowsDifferBeyondTheTolerance) {
  // A mine on the corridor, `blueWalk` cells from blue and `redWalk` from red.
  struct Case {
    int blueWalk;
    int redWalk;
    double tolerance;
    bool differs;
  };
  const Case cases[] = {
      {10, 11, 10.0, false},  // 1 of 11 is 9.1 %
      {10, 12, 10.0, true},   // 2 of 12 is 16.7 %
      {9, 10, 10.0, false},   // exactly 10 %
      {10, 11, 0.0, true},   {10, 10, 0.0, false}, {10, 30, 100.0, false},
  };
  for (const Case& test : cases) {
    ReachLevel level = Corridor(test.blueWalk + test.redWalk);
    level.put({20, 10 + test.blueWalk}, kOwnerNeutral, kMine);
    const ReachReport report = Measure(level, {.tolerancePercent = test.tolerance});
    ASSERT_EQ(report.neutral.size(), 1u);
    EXPECT_EQ(report.neutral[0].lengths[kBlue], Reach(test.blueWalk));
    EXPECT_EQ(report.neutral[0].differs, test.differs)
        << test.blueWalk << " / " << test.redWalk << " at " << test.tolerance << "%";
  }
}

TEST(Reach, ANearestOpponentRowComparesEachPlayersLeastPair) {
  // Four players on a land row: blue 0, red 10, yellow 20, green 50 (wrapping: 78 back to blue).
  ReachLevel level(kWaterHeight);
  for (int c = 0; c < kMapCells; ++c) level.set({5, c}, kLand);
  level.put({5, 0}, kOwnerBlue).put({5, 10}, kOwnerRed).put({5, 20}, kOwnerYellow).put({5, 50}, kOwnerGreen);
  const ReachReport report = Measure(level);
  EXPECT_EQ(report.pairs.size(), 6u);
  EXPECT_EQ(report.between(kOwnerGreen, kOwnerBlue), Reach(50.0));
  EXPECT_EQ(report.nearestOpponent.lengths, (PerPlayerReach{10.0, 10.0, 10.0, 30.0}));
  EXPECT_TRUE(report.nearestOpponent.differs);

  // One player alone has no opponent and nothing to be compared with.
  ReachLevel alone(kLand);
  alone.put({5, 5}, kOwnerBlue).put({6, 6}, kOwnerNeutral, kMine);
  const ReachReport single = Measure(alone);
  EXPECT_TRUE(single.pairs.empty());
  EXPECT_EQ(single.nearestOpponent.lengths[kBlue], std::nullopt);
  EXPECT_EQ(single.differingRows(), 0);
}

TEST(Reach, TheShortestWalkGoesCellByCell) {
  ReachLevel level(kLand);
  level.put({64, 2}, kOwnerBlue).put({64, 125}, kOwnerRed).put({10, 10}, kOwnerNeutral, kMine);
  const std::vector<PlayerWalk> walks = ShortestPlayerWalks(level.level());
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0].first, kBlue);
  EXPECT_EQ(walks[0].second, kRed);
  // Across the left edge: 2, 1, 0, 127, 126, 125.
  std::vector<MapCell> across;
  for (const int c : {2, 1, 0, 127, 126, 125}) across.push_back({64, c});
  EXPECT_EQ(walks[0].cells, across);

  EXPECT_TRUE(ShortestPlayerWalks(Corridor(5).level(), {true, false, false, false}).empty());
}

// Players parted by water or walled in by peaks, on islands of land.
TEST(Reach, PlayersThatCannotWalkToEachOtherAreNamedByPair) {
  constexpr std::uint16_t kPeak = 2000;
  struct Case {
    const char* what;
    std::vector<MapCell> islands;  // a land cell each; the island is the 5 x 5 cells round it
    std::vector<std::pair<MapCell, std::uint8_t>> players;
    const char* cutOff;
  };
  const Case cases[] = {
      {"two islands", {{20, 20}, {20, 80}}, {{{20, 20}, kOwnerBlue}, {{20, 80}, kOwnerRed}}, "blue cannot reach red"},
      {"one island", {{20, 20}}, {{{20, 20}, kOwnerBlue}, {{21, 21}, kOwnerRed}}, ""},
      {"one player alone", {{20, 20}, {20, 80}}, {{{20, 20}, kOwnerBlue}, {{20, 80}, kOwnerBlue}}, ""},
      {"green apart",
       {{20, 20}, {80, 80}},
       {{{20, 20}, kOwnerBlue}, {{21, 20}, kOwnerRed}, {{80, 80}, kOwnerGreen}},
       "blue cannot reach green; red cannot reach green"},
      {"each alone",
       {{10, 10}, {10, 70}, {70, 10}},
       {{{10, 10}, kOwnerBlue}, {{10, 70}, kOwnerRed}, {{70, 10}, kOwnerYellow}},
       "no player can reach another"},
      {"two of three joined",
       {{10, 10}, {70, 10}},
       {{{10, 10}, kOwnerBlue}, {{11, 11}, kOwnerRed}, {{70, 10}, kOwnerYellow}},
       "blue cannot reach yellow; red cannot reach yellow"},
  };
  for (const Case& test : cases) {
    ReachLevel level(kWaterHeight);
    for (const MapCell& centre : test.islands)
      for (int r = -2; r <= 2; ++r)
        for (int c = -2; c <= 2; ++c) level.set({centre.row + r, centre.column + c}, kLand);
    for (const auto& [cell, owner] : test.players) level.put(cell, owner);
    const ReachReport report = Measure(level);
    EXPECT_EQ(UnreachableText(report.unreachable(), test.players.size()), test.cutOff) << test.what;
  }
  // Land everywhere, blue ringed by peaks.
  ReachLevel walled(kLand);
  for (int r = 47; r <= 53; ++r)
    for (int c = 47; c <= 53; ++c)
      if (r == 47 || r == 53 || c == 47 || c == 53) walled.set({r, c}, kPeak);
  walled.put({50, 50}, kOwnerBlue).put({90, 90}, kOwnerRed);
  EXPECT_EQ(UnreachableText(Measure(walled).unreachable(), 2), "blue cannot reach red");
}

}  // namespace
}  // namespace tellurin::test
