#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/PlayersAndBands.h"

namespace tellurin {

// Walking over the map: from a cell to any of its eight neighbours, the map
// wrapping around at its edges as Move treats it. A straight step is one
// cell long, a diagonal step the square root of two, and a diagonal step is
// taken only when both cells it passes between can be walked on too.

// The height bands a walk may cross, in band order (water, shore, land, peaks).
using PassableBands = std::array<bool, kHeightBandCount>;
inline constexpr PassableBands kDefaultPassable{false, true, true, false};

inline constexpr int kWalkCells = kMapCells * kMapCells;

constexpr int CellIndex(MapCell cell) { return cell.row * kMapCells + cell.column; }
constexpr MapCell CellAt(int index) { return {index / kMapCells, index % kMapCells}; }

// Where a walk may go: for each cell, by index row * 128 + column, whether it
// may be crossed and which of the eight steps from it may be taken.
struct WalkGrid {
  std::array<bool, kWalkCells> passable{};
  std::array<std::uint8_t, kWalkCells> steps{};  // bit k: step k of the eight
};
WalkGrid WalkGridOf(const LevelImage& map, const PassableBands& bands);

// Lengths are kept as whole numbers of a billionth of a cell, so that walks
// of the same steps in another order come out exactly equal.
using WalkLength = std::int64_t;
inline constexpr WalkLength kStraightStep = 1'000'000'000;
inline constexpr WalkLength kDiagonalStep = 1'414'213'562;
inline constexpr WalkLength kNoWalk = -1;
inline double LengthInCells(WalkLength length) { return static_cast<double>(length) / kStraightStep; }

// The shortest walks from a set of start cells to every cell of the map.
class WalkField {
 public:
  // Start cells that cannot be walked on are left out. Without `keepWalks`
  // only the lengths are kept (walkTo then gives nothing): the balance report
  // needs no more, and writing where each walk came from was a tenth of its time.
  enum class Keep { Lengths, Walks };
  WalkField(const WalkGrid& grid, std::span<const int> starts, Keep keep = Keep::Walks);

  // The length of the shortest walk to a cell from the nearest start; kNoWalk when none reaches it.
  WalkLength lengthTo(int cell) const {
    const WalkLength length = length_[static_cast<std::size_t>(cell)];
    return length == kUnreached ? kNoWalk : length;
  }
  // The least length to any of `cells`, and which of them (the first of equals); kNoWalk and -1 when none is reached.
  struct Nearest {
    WalkLength length = kNoWalk;
    int cell = -1;
  };
  Nearest nearestOf(std::span<const int> cells) const;
  // The cells of the shortest walk to `cell`, from its start to it; empty when none reaches it
  // (or the walks were not kept).
  std::vector<int> walkTo(int cell) const;

 private:
  static constexpr WalkLength kUnreached = std::numeric_limits<WalkLength>::max();  // longer than any walk
  std::vector<WalkLength> length_;
  std::vector<int> previous_;  // the cell each walk came from; -1 at a start; empty with Keep::Lengths
};

}  // namespace tellurin
