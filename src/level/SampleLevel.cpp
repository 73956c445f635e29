#include "level/SampleLevel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

namespace tellurin {

namespace {

// SplitMix64: a small generator whose numbers are the same on every system,
// which the standard library's distributions do not promise.
class Numbers {
 public:
  explicit Numbers(std::uint32_t seed) : state_(seed) {}

  // A whole number from `low` to `high`, both included.
  int between(int low, int high) {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return low + static_cast<int>(z % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

// A round hill: highest at its centre, falling to nothing at its radius. A
// plateau is a hill cut flat at `flatTop`.
struct Hill {
  int row, column, radius, top, flatTop;
};

// The distance between two rows (or columns) on a map that wraps round.
int WrappedDistance(int a, int b) {
  const int d = std::abs(a - b);
  return std::min(d, kMapCells - d);
}

// The cell a base stands on, in the quarter of its player (blue bottom left,
// red top left, yellow top right, green bottom right) but placed at random in it.
struct Base {
  int row, column;
};

std::array<Base, 4> PlaceBases(Numbers& numbers) {
  constexpr std::array<Base, 4> kQuarters{{{0, 0}, {64, 0}, {64, 64}, {0, 64}}};
  std::array<Base, 4> bases{};
  for (std::size_t p = 0; p < bases.size(); ++p)
    bases[p] = {kQuarters[p].row + numbers.between(16, 48), kQuarters[p].column + numbers.between(16, 48)};
  return bases;
}

// Each base on a plateau of its own; ridges of low hills joining blue to red,
// red to yellow and yellow to green, so that players can walk to each other;
// more hills anywhere. Each shaped differently: the map is not fair yet.
std::vector<Hill> PlanLand(const std::array<Base, 4>& bases, Numbers& numbers) {
  std::vector<Hill> hills;
  for (const Base& base : bases)
    hills.push_back({base.row, base.column, numbers.between(12, 18), 900, numbers.between(300, 560)});
  for (std::size_t p = 0; p + 1 < bases.size(); ++p) {
    const Base from = bases[p];
    const Base to = bases[p + 1];
    constexpr int kSteps = 10;
    for (int step = 1; step < kSteps; ++step)
      hills.push_back({from.row + (to.row - from.row) * step / kSteps + numbers.between(-2, 2),
                       from.column + (to.column - from.column) * step / kSteps + numbers.between(-2, 2),
                       numbers.between(6, 9), numbers.between(200, 320), 0});
  }
  for (int i = 0; i < 9; ++i)
    hills.push_back({numbers.between(0, kMapCells - 1), numbers.between(0, kMapCells - 1), numbers.between(8, 20),
                     numbers.between(250, 1200), 0});
  return hills;
}

void RaiseLand(LevelImage& level, const std::vector<Hill>& hills) {
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      int height = 0;
      for (const Hill& hill : hills) {
        const int dr = WrappedDistance(r, hill.row);
        const int dc = WrappedDistance(c, hill.column);
        const int squared = dr * dr + dc * dc;
        const int reach = hill.radius * hill.radius;
        if (squared >= reach) continue;
        int here = hill.top * (reach - squared) / reach;
        if (hill.flatTop > 0) here = std::min(here, hill.flatTop);
        height = std::max(height, here);
      }
      // The low slopes' feet under water make shores.
      level.setHeight(r, c, static_cast<std::uint16_t>(height > 60 ? height - 60 : 0));
    }
  }
}

void PutObject(LevelImage& level, int slot, std::uint8_t type, std::uint8_t subtype, std::uint8_t owner, int x, int y,
               int facing) {
  std::span<std::uint8_t> bytes = level.objectTable().subspan(kSlotSize * static_cast<std::size_t>(slot), kSlotSize);
  bytes[field::Subtype] = subtype;
  bytes[field::Type] = type;
  bytes[field::Owner] = owner;
  bytes[field::PosX] = static_cast<std::uint8_t>(x & 0xFF);
  bytes[field::PosY] = static_cast<std::uint8_t>(y & 0xFF);
  if (type == 2) bytes[field::FacingType2] = static_cast<std::uint8_t>(facing);
}

}  // namespace

LevelImage MakeSampleLevel(std::uint32_t seed) {
  LevelImage level;
  Numbers numbers(seed);
  const std::array<Base, 4> bases = PlaceBases(numbers);
  RaiseLand(level, PlanLand(bases, numbers));

  // Objects stand two units a cell, x along the columns and y up the rows.
  int slot = 0;
  std::array<int, 4> firstOfPlayer{};
  for (std::uint8_t owner = kOwnerBlue; owner <= kOwnerGreen; ++owner) {
    const int x = 2 * bases[owner].column + 1;
    const int y = 2 * bases[owner].row + 1;
    firstOfPlayer[owner] = slot;
    PutObject(level, slot++, 2, 1, owner, x, y, numbers.between(0, 7));  // the base itself
    const int more = numbers.between(4, 7);
    for (int i = 0; i < more; ++i)
      PutObject(level, slot++, 2, static_cast<std::uint8_t>(numbers.between(2, 4)), owner, x + numbers.between(-16, 16),
                y + numbers.between(-16, 16), numbers.between(0, 7));
  }
  // Neutral objects of two kinds anywhere on the map.
  for (int i = 0; i < 12; ++i)
    PutObject(level, slot++, 3, static_cast<std::uint8_t>(numbers.between(1, 2)), kOwnerNeutral,
              numbers.between(0, 255), numbers.between(0, 255), 0);
  // Linked records beside three of the bases, each naming the base and the
  // object after it (entries count slots from 1).
  for (const std::uint8_t owner : {kOwnerBlue, kOwnerRed, kOwnerYellow}) {
    const ConstObjectRecord base = std::as_const(level).slot(firstOfPlayer[owner]);
    PutObject(level, slot, 6, 6, kOwnerNeutral, base.PosX() + 6, base.PosY() + 6, 0);
    level.slot(slot).setLinks(0, static_cast<std::uint16_t>(firstOfPlayer[owner] + 1));
    level.slot(slot).setLinks(1, static_cast<std::uint16_t>(firstOfPlayer[owner] + 2));
    ++slot;
  }
  return level;
}

}  // namespace tellurin
