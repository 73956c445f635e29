#pragma once

#include <array>
#include <span>
#include <vector>

namespace tellurin {

// Which players own the objects nearest to a point of the map, with the map
// wrapping around at its edges. Coordinates are in half object units, so that
// object positions (2 x PosX) and land cell centres (4 x column + 1) are both
// whole numbers; the map is 512 of them wide and high. Distances are compared
// squared and exact, so that points on a line between two players tie.
//
// Each player's distance is worked out along one row of the map at a time, as
// the lower envelope of one parabola per column that holds its objects (the
// separable distance transform of Felzenszwalb and Huttenlocher): the cost
// grows with the columns, not with how far the search would have to go.
class NearestOwner {
 public:
  static constexpr int kWrap = 512;
  static constexpr int kPlayers = 4;

  struct Source {
    int x = 0;  // 0..511
    int y = 0;
    unsigned players = 0;  // bit p for player p
  };
  explicit NearestOwner(const std::vector<Source>& sources);

  // For every x of `xs` (each 0..511, ascending), the players owning the
  // nearest sources to (x, y); 0 where there are no sources at all.
  std::vector<unsigned> alongRow(int y, std::span<const int> xs) const;

 private:
  // The rows of one player's sources in one column, ascending.
  struct Column {
    int x = 0;
    std::vector<int> ys;
  };
  std::array<std::vector<Column>, kPlayers> columns_;  // by player, by x
};

}  // namespace tellurin
