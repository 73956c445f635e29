#pragma once

#include <span>
#include <vector>

namespace tellurin {

// Which players own the objects nearest to a point of the map, with the map
// wrapping around at its edges. Coordinates are in half object units, so that
// object positions (2 x PosX) and land cell centres (4 x column + 1) are both
// whole numbers; the map is 512 of them wide and high. Distances are compared
// squared and exact, so that points on a line between two players tie.
//
// Works one row of the map at a time: each column that holds sources gives
// a parabola, (x - column)^2 + the squared distance from the row to the
// column's nearest sources, and the lower envelope of those (the separable
// distance transform of Felzenszwalb and Huttenlocher) gives the nearest
// sources of every point of the row. The cost grows with the columns, not
// with how far a search would have to go.
class NearestOwner {
 public:
  static constexpr int kWrap = 512;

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
  struct Column {
    int x = 0;
    std::vector<Source> sources;  // by y; one source per spot, its owners merged
  };
  // (x - at)^2 + height; in an envelope, the lowest from the fraction
  // fromNumerator / fromDenominator on (a denominator of 0: from the start).
  struct Parabola {
    long long at = 0;
    long long height = 0;
    unsigned players = 0;
    long long fromNumerator = 0;
    long long fromDenominator = 0;
    bool startsBy(int x) const { return fromDenominator == 0 || fromNumerator <= x * fromDenominator; }
    bool startsAt(int x) const { return fromDenominator != 0 && fromNumerator == x * fromDenominator; }
  };
  static Parabola columnNearest(const Column& column, int y);
  static void add(std::vector<Parabola>& envelope, Parabola next);

  std::vector<Column> columns_;  // columns that hold sources, by x
};

}  // namespace tellurin
