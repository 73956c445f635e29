#include "symmetry/Walks.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tellurin {

namespace {

// The map is 128 cells wide and high: a row or column wraps by its low seven bits.
static_assert(kMapCells == 128);
int Wrapped(int value) { return value & (kMapCells - 1); }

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

WalkGrid WalkGridOf(const LevelImage& map, const PassableBands& bands) {
  WalkGrid grid;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      grid.passable[static_cast<std::size_t>(CellIndex({r, c}))] =
          bands[static_cast<std::size_t>(BandOf(map.height(r, c)))];
  const auto passable = [&grid](int row, int column) {
    return grid.passable[static_cast<std::size_t>(CellIndex({Wrapped(row), Wrapped(column)}))];
  };
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      if (!passable(r, c)) continue;
      std::uint8_t steps = 0;
      for (std::size_t k = 0; k < kSteps.size(); ++k) {
        const Step& step = kSteps[k];
        const bool open =
            passable(r + step.rows, c + step.columns) &&
            (step.rows == 0 || step.columns == 0 || (passable(r + step.rows, c) && passable(r, c + step.columns)));
        if (open) steps = static_cast<std::uint8_t>(steps | 1u << k);
      }
      grid.steps[static_cast<std::size_t>(CellIndex({r, c}))] = steps;
    }
  }
  return grid;
}

WalkField::WalkField(const WalkGrid& grid, std::span<const int> starts, Keep keep)
    : length_(kWalkCells, kUnreached), previous_(keep == Keep::Walks ? kWalkCells : 0, -1) {
  const bool keepWalks = keep == Keep::Walks;
  // Dijkstra's search with a bucket for each whole cell of length: a step is
  // at least one cell long, so no cell of a bucket can shorten the walk to
  // another of the same bucket, and a bucket's cells are final in any order
  // once the buckets before it are done. A step reaches at most two buckets
  // ahead, so three buckets, reused in turn, hold every walk in progress.
  constexpr std::size_t kBuckets = 3;
  std::array<std::vector<int>, kBuckets> buckets;
  for (std::vector<int>& bucket : buckets) bucket.reserve(4 * kMapCells);
  std::vector<std::uint8_t> done(kWalkCells, 0);
  const auto at = [](int cell) { return static_cast<std::size_t>(cell); };
  const auto bucketOf = [](WalkLength length) { return static_cast<std::size_t>(length / kStraightStep); };
  std::size_t waiting = 0;
  for (const int start : starts) {
    if (!grid.passable[at(start)] || length_[at(start)] == 0) continue;
    length_[at(start)] = 0;
    buckets[0].push_back(start);
    ++waiting;
  }
  std::vector<int> current;
  for (std::size_t bucket = 0; waiting > 0; ++bucket) {
    current.swap(buckets[bucket % kBuckets]);
    buckets[bucket % kBuckets].clear();
    waiting -= current.size();
    for (const int cell : current) {
      if (done[at(cell)] != 0 || bucketOf(length_[at(cell)]) != bucket) continue;  // reached shorter since
      done[at(cell)] = 1;
      const int row = cell / kMapCells;
      const int column = cell % kMapCells;
      for (unsigned steps = grid.steps[at(cell)]; steps != 0; steps &= steps - 1) {
        const Step& step = kSteps[static_cast<std::size_t>(std::countr_zero(steps))];
        const int next = CellIndex({Wrapped(row + step.rows), Wrapped(column + step.columns)});
        // Cells already done are nearer than this one, so never longer than `through`.
        const WalkLength through = length_[at(cell)] + step.length;
        if (length_[at(next)] <= through) continue;
        length_[at(next)] = through;
        if (keepWalks) previous_[at(next)] = cell;
        buckets[bucketOf(through) % kBuckets].push_back(next);
        ++waiting;
      }
    }
    current.clear();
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
  if (lengthTo(cell) == kNoWalk || previous_.empty()) return cells;
  for (int at = cell; at >= 0; at = previous_[static_cast<std::size_t>(at)]) cells.push_back(at);
  std::reverse(cells.begin(), cells.end());
  return cells;
}

}  // namespace tellurin
