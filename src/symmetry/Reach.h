#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/PlayersAndBands.h"
#include "symmetry/Walks.h"

namespace tellurin {

// How far each player walks: to the other players and to each kind of
// neutral object. A player's walks start at every passable cell holding one of
// its objects; an object stands on cell (PosY div 2, PosX div 2).

struct ReachOptions {
  PassableBands passable = kDefaultPassable;
  double tolerancePercent = 10.0;  // of the longest walk of a row
};

// A walk's length in cells; nullopt when no walk reaches.
using Reach = std::optional<double>;
using PerPlayerReach = std::array<Reach, kPlayerCount>;

struct ReachPair {
  int first = 0;  // players, first < second
  int second = 0;
  Reach length;
};

struct ReachRow {
  ObjectKind kind;  // for neutral objects
  PerPlayerReach lengths{};
  bool differs = false;
};

struct ReachReport {
  ReachOptions options;
  std::vector<ReachPair> pairs;   // every pair of players that own objects
  ReachRow nearestOpponent;       // each player's least pair
  std::vector<ReachRow> neutral;  // by kind, ascending

  int differingRows() const;
  // The pairs of players that own objects and cannot walk to each other.
  std::vector<ReachPair> unreachable() const;
  // The length between two players, nullopt also for a pair not measured.
  Reach between(int first, int second) const;
};

// Measures the reach of the players in `compared` (the players that own
// objects). A row differs when some of them reach it and others do not, or
// when its longest and shortest walks differ by more than the tolerance; a row
// none of them reaches, or with fewer than two of them, never differs.
ReachReport MeasureReach(const LevelImage& map, const PlayerSet& compared, const ReachOptions& options = {});

// The pairs that cannot reach each other, by their first player: "blue cannot
// reach red or green; yellow cannot reach green"; empty when there are none.
// When every pair of three players or more is among them: "no player can
// reach another".
std::string UnreachableText(const std::vector<ReachPair>& pairs, std::size_t players);

// The shortest walk between each pair of players that own objects and reach
// each other, cell by cell from a cell of the first player to one of the second.
struct PlayerWalk {
  int first = 0;
  int second = 0;
  std::vector<MapCell> cells;
  double length = 0;  // in cells, as the balance report's reach gives it
};
std::vector<PlayerWalk> ShortestPlayerWalks(const LevelImage& map, const PassableBands& passable = kDefaultPassable);

}  // namespace tellurin
