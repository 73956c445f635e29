#include "symmetry/Walks.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace tellurin {

namespace {

int Wrapped(int value) { return (value + kMapCells) % kMapCells; }

struct Step {
  int rows;
  int columns;
  WalkLength length;
};
constexpr std::array<Step, 8> kSteps{{
    {0, 1, kStraightStep},
    {1, 0, kStraightStep},
    {0, -1, kStraightStep},
    {-1, 0, kStraightStep},
    {1, 1, kDiagonalStep},
    {1, -1, kDiagonalStep},
    {-1, -1, kDiagonalStep},
    {-1, 1, kDiagonalStep},
}};

}  // namespace

PassableCells PassableCellsOf(const LevelImage& map, const PassableBands& bands) {
  PassableCells cells{};
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      cells[static_cast<std::size_t>(CellIndex({r, c}))] = bands[static_cast<std::size_t>(BandOf(map.height(r, c)))];
  return cells;
}

WalkField::WalkField(const PassableCells& passable, std::span<const int> starts)
    : length_(kWalkCells, kNoWalk), previous_(kWalkCells, -1) {
  // Dijkstra's search: cells leave the queue shortest first.
  using Entry = std::pair<WalkLength, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  const auto at = [](int cell) { return static_cast<std::size_t>(cell); };
  for (const int start : starts) {
    if (!passable[at(start)] || length_[at(start)] == 0) continue;
    length_[at(start)] = 0;
    queue.push({0, start});
  }
  while (!queue.empty()) {
    const auto [length, cell] = queue.top();
    queue.pop();
    if (length != length_[at(cell)]) continue;  // reached shorter since it was queued
    const MapCell from = CellAt(cell);
    for (const Step& step : kSteps) {
      const int row = Wrapped(from.row + step.rows);
      const int column = Wrapped(from.column + step.columns);
      const int next = CellIndex({row, column});
      if (!passable[at(next)]) continue;
      if (step.rows != 0 && step.columns != 0 &&
          (!passable[at(CellIndex({row, from.column}))] || !passable[at(CellIndex({from.row, column}))]))
        continue;
      const WalkLength through = length + step.length;
      if (length_[at(next)] != kNoWalk && length_[at(next)] <= through) continue;
      length_[at(next)] = through;
      previous_[at(next)] = cell;
      queue.push({through, next});
    }
  }
}

WalkField::Nearest WalkField::nearestOf(std::span<const int> cells) const {
  Nearest nearest;
  for (const int cell : cells) {
    const WalkLength length = lengthTo(cell);
    if (length == kNoWalk) continue;
    if (nearest.length == kNoWalk || length < nearest.length) nearest = {length, cell};
  }
  return nearest;
}

std::vector<int> WalkField::walkTo(int cell) const {
  std::vector<int> cells;
  if (lengthTo(cell) == kNoWalk) return cells;
  for (int at = cell; at >= 0; at = previous_[static_cast<std::size_t>(at)]) cells.push_back(at);
  std::reverse(cells.begin(), cells.end());
  return cells;
}

}  // namespace tellurin
