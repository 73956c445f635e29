// How owner maps share the sectors out among the players, and Pair Players.

#include "symmetry/OwnerShares.h"

#include <gtest/gtest.h>

#include "TestLevels.h"
#include "symmetry/Detect.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

PlayerSet Players(const std::string& letters) {
  PlayerSet players{};
  for (const char letter : letters)
    for (const PlayerColour& colour : kPlayerColours)
      if (colour.letter == letter) players[colour.owner] = true;
  return players;
}

OwnerMap Owners(const char* letters) { return *ParseOwners(letters); }

TEST(OwnerShares, SaysWhichColoursGetTooManySectorsOrNone) {
  struct Case {
    const char* players;  // in the source sector
    int sectors;
    const char* owners;
    const char* unfair;  // empty: fair
  };
  const Case cases[] = {
      // The start choice in a two-way mode: blue's copies go to red, which has a sector of its own.
      {"BR", 2, "RYGB", "red gets 2 sectors, green none"},
      {"B", 2, "RYGB", ""},
      {"BR", 2, "GYRB", ""},
      {"B", 2, "BYGB", "blue gets 2 sectors"},  // copies of blue stay blue; a colour may be left out
      {"BR", 2, "BBGB", "blue gets 3 sectors, yellow none, green none"},
      // Three players in two sectors: six shares, two each for three colours at best.
      {"BRY", 2, "RYGB", "blue gets 1 sector, green 1 sector"},
      {"BRY", 2, "RYBG", ""},
      {"BRYG", 2, "RYGB", ""},  // each colour its own sector and another's
      {"BRYG", 2, "RBGY", ""},
      {"BRYG", 2, "BRYG", ""},  // as even as four players in two sectors can be
      {"", 2, "BBBB", ""},      // no players: nothing to share
      // Four-way: the owners applied once, twice and three times.
      {"B", 4, "RYGB", ""},
      {"B", 4, "RBGB", "blue gets 2 sectors, red 2 sectors, yellow none, green none"},
      {"BR", 4, "RYGB", ""},
      {"BR", 4, "YGBR", ""},  // blue and yellow take turns, red and green too
      {"BR", 4, "BRYG", "blue gets 4 sectors, red 4 sectors, yellow none, green none"},
  };
  for (const Case& test : cases) {
    const OwnerShares shares = ShareOutSectors(Players(test.players), test.sectors, Owners(test.owners));
    EXPECT_EQ(UnfairSharesText(shares), test.unfair) << test.players << " " << test.sectors << " " << test.owners;
    EXPECT_EQ(shares.fair(), std::string(test.unfair).empty()) << test.players << " " << test.owners;
  }
}

TEST(OwnerShares, PairPlayersIsFairForEveryModeSetOfPlayersAndStartingMap) {
  for (const int sectors : {2, 4}) {
    for (unsigned set = 0; set < 16; ++set) {
      PlayerSet players{};
      for (std::size_t p = 0; p < kPlayerCount; ++p) players[p] = (set >> p & 1U) != 0;
      for (unsigned code = 0; code < 256; ++code) {
        OwnerMap current;
        for (std::size_t o = 0; o < current.size(); ++o) current[o] = static_cast<std::uint8_t>(code >> (2 * o) & 3U);
        const OwnerMap paired = PairPlayers(players, sectors, current);
        const std::string said = std::to_string(sectors) + " sectors, players " + std::to_string(set) + ", owners " +
                                 OwnerMapLetters(current) + " -> " + OwnerMapLetters(paired);
        ASSERT_TRUE(ShareOutSectors(players, sectors, paired).fair()) << said;
        if (ShareOutSectors(players, sectors, current).fair()) {
          ASSERT_EQ(paired, current) << said;
        }
        // Two players or fewer in a two-way mode: each a partner of its own outside the source, and back.
        const int count = static_cast<int>(std::count(players.begin(), players.end(), true));
        if (sectors != 2 || count > 2 || ShareOutSectors(players, sectors, current).fair()) continue;
        for (std::size_t p = 0; p < kPlayerCount; ++p) {
          if (!players[p]) continue;
          ASSERT_FALSE(players[paired[p]]) << said;
          ASSERT_EQ(paired[paired[p]], p) << said;
        }
      }
    }
  }
}

TEST(OwnerShares, PairPlayersKeepsAFreePartnerAndTurnsFourWayModesRound) {
  EXPECT_EQ(OwnerMapLetters(PairPlayers(Players("BR"), 2, Owners("RYGB"))), "GYRB");  // red keeps yellow
  EXPECT_EQ(OwnerMapLetters(PairPlayers(Players("BRY"), 2, Owners("RYGB"))), "RYBB");
  EXPECT_EQ(OwnerMapLetters(PairPlayers(Players("BRYG"), 2, Owners("BBBB"))), "RBGY");
  EXPECT_EQ(OwnerMapLetters(PairPlayers(Players("BY"), 4, Owners("YGBR"))), "RYGB");
}

// Blue's and red's objects in the bottom-left quarter, which is the source
// sector of mode 2 and lies in that of modes 0 and 1; a green one top right.
LevelImage BlueAndRedBottomLeft() {
  LevelImage level;
  PutObject(level, 0, {.owner = kOwnerBlue, .x = 20, .y = 30});
  PutObject(level, 1, {.owner = kOwnerRed, .x = 60, .y = 40});
  PutObject(level, 2, {.owner = kOwnerGreen, .x = 200, .y = 220});
  // Linked records keep their owner in every copy: not a player's.
  PutObject(level, 3, {.subtype = 6, .type = 6, .owner = kOwnerYellow, .x = 30, .y = 30});
  return level;
}

TEST(OwnerShares, TheSourcePlayersAreThoseOfTheModesSourceSector) {
  const LevelImage level = BlueAndRedBottomLeft();
  EXPECT_EQ(SourcePlayers(level, SymmetryFamily::Mirror, 2), Players("BR"));
  EXPECT_EQ(SourcePlayers(level, SymmetryFamily::Mirror, 0), Players("BR"));
  EXPECT_EQ(SourcePlayers(level, SymmetryFamily::Mirror, 4),
            Players("BG"));  // red is below the slash diagonal, green above
  EXPECT_EQ(SourcePlayers(level, SymmetryFamily::Mirror, 3), Players("BR"));
  const OwnerShares shares = ShareOutSectors(level, SymmetryFamily::Mirror, 0, kStartOwnerMap);
  EXPECT_EQ(UnfairSharesText(shares), "red gets 2 sectors, green none");
}

TEST(OwnerShares, DetectionPrefersAFairMapAmongThoseTheCopiesFitEqually) {
  // No copies at all: nothing says where blue's and red's copies go, and the
  // start choice would give red two sectors.
  LevelImage bare = BlueAndRedBottomLeft();
  bare.slot(2).bytes()[field::Type] = 0;
  bare.slot(2).bytes()[field::Subtype] = 0;
  EXPECT_FALSE(ShareOutSectors(bare, SymmetryFamily::Mirror, 0, kStartOwnerMap).fair());
  for (const int mode : {0, 1, 2}) {
    const OwnerMap inferred = InferOwners(bare, SymmetryFamily::Mirror, mode);
    EXPECT_TRUE(ShareOutSectors(bare, SymmetryFamily::Mirror, mode, inferred).fair()) << OwnerMapLetters(inferred);
  }
  // Copies that show the unfair choice are followed: the level is symmetrical in it.
  LevelImage mirrored = bare;
  ASSERT_TRUE(MirrorLevel(mirrored, {.mode = 0, .owners = kStartOwnerMap}).ok);
  EXPECT_EQ(InferOwners(mirrored, SymmetryFamily::Mirror, 0)[kOwnerBlue], kOwnerRed);
  EXPECT_EQ(InferOwners(mirrored, SymmetryFamily::Mirror, 0)[kOwnerRed], kOwnerYellow);
}

}  // namespace
}  // namespace tellurin::test
