#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tellurin {

// Which players own the objects nearest to a point of the map, with the map
// wrapping around at its edges. Coordinates are in half object units, so that
// object positions (2 x PosX) and land cell centres (4 x column + 1) are both
// whole numbers; the map is 512 of them wide and high. Distances are compared
// squared and exact, so that points on a line between two players tie.
class NearestOwner {
 public:
  static constexpr int kWrap = 512;

  struct Source {
    int x = 0;  // 0..511
    int y = 0;
    unsigned players = 0;  // bit p for player p
  };
  explicit NearestOwner(const std::vector<Source>& sources);

  // The nearest sources as seen from one row of the map, y fixed: for every
  // column that holds sources, the squared distance of the nearest ones in
  // that column and the players owning them.
  struct Row {
    std::vector<int> distance;
    std::vector<unsigned> players;
    int nearestColumn = 0;  // the least of the distances
  };
  Row row(int y) const;

  // The players owning the nearest sources to (x, row's y); 0 without sources.
  unsigned nearest(const Row& row, int x) const;
  // The same for a single point, without working out a whole row first.
  unsigned nearest(int x, int y) const;

 private:
  struct ColumnNearest {
    int distance = 0;
    unsigned players = 0;
  };
  ColumnNearest columnNearest(std::size_t column, int y) const;
  int nearestRow(int y) const;
  template <typename ColumnAt>
  unsigned search(int x, int nearestRow, ColumnAt columnAt) const;

  struct Column {
    int x = 0;
    std::vector<Source> sources;
  };
  std::vector<Column> columns_;  // columns that hold sources, by x
  std::vector<int> ys_;          // the rows of all sources, ascending
  std::array<int, kWrap> firstColumnFrom_{};  // for each x, the first column at or right of it
};

}  // namespace tellurin
