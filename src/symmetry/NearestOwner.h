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
// A single point searches the columns outward from it until no further
// column can be nearer: quick where an owned object stands near, slow where
// the nearest is far and many columns lie between. A whole row of points is
// worked out at once: each column that holds sources gives a parabola,
// (x - column)^2 + the squared distance from the row to the column's nearest
// sources, and the lower envelope of those (the separable distance transform
// of Felzenszwalb and Huttenlocher) gives the nearest sources of every point
// of the row, at a cost that grows with the columns, not with the distances.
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
  // The same for a single point.
  unsigned nearest(int x, int y) const;

  // Rows taken one after another, y ascending, share the search for each
  // column's nearest sources: each row starts where the one before ended.
  class RowWalk {
   public:
    explicit RowWalk(const NearestOwner& owner);
    std::vector<unsigned> alongRow(int y, std::span<const int> xs);

   private:
    const NearestOwner& owner_;
    std::vector<std::size_t> above_;  // per column, the first source at or above the last row
    int lastY_ = 0;
  };

 private:
  struct Column {
    int x = 0;
    std::vector<Source> sources;  // by y; one source per spot, its owners merged
  };
  // (x - at)^2 + height: a column's nearest sources seen from a row.
  struct Parabola {
    int at = 0;
    int height = 0;
    unsigned players = 0;
  };
  // The column's parabola for row y; `above` is its first source at or above y.
  static Parabola parabolaAt(const Column& column, std::size_t above, int y);
  static Parabola columnNearest(const Column& column, int y);
  // For each x of `xs`, the players whose parabolas are lowest there.
  static std::vector<unsigned> Lowest(const std::vector<Parabola>& own, std::span<const int> xs);

  // Every source is at least this far (squared) from row y.
  int nearestRow(int y) const;

  std::vector<Column> columns_;               // columns that hold sources, by x
  std::vector<int> ys_;                       // the rows of all sources, ascending
  std::array<int, kWrap> firstColumnFrom_{};  // for each x, the first column at or right of it
};

}  // namespace tellurin
