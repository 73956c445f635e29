#include "adjust/Move.h"

#include <algorithm>

namespace tellurin {

namespace {

// Objects move two coordinate units per cell; the sum wraps at 256.
void ShiftObjects(LevelImage& map, std::size_t coordinate, int units) {
  for (int i = 0; i < kSlotCount; ++i) {
    const ObjectRecord record = map.slot(i);
    if (record.isEmpty()) continue;
    auto& value = record.bytes()[coordinate];
    value = static_cast<std::uint8_t>((value + units) % 256);
  }
}

}  // namespace

void MoveLevel(LevelImage& map, MoveDirection direction, int step) {
  // Any whole number of cells works; wrap it into 0..127 so that the
  // arithmetic below only ever sees non-negative values.
  const int s = ((step % kMapCells) + kMapCells) % kMapCells;
  const auto land = map.heightMap();

  switch (direction) {
    case MoveDirection::Down:
    case MoveDirection::Up: {
      // New row r is old row (r + d) mod 128: a rotation of the rows by d.
      const int d = direction == MoveDirection::Down ? s : (kMapCells - s) % kMapCells;
      std::rotate(land.begin(), land.begin() + static_cast<std::ptrdiff_t>(kRowBytes) * d, land.end());
      const int units = direction == MoveDirection::Down ? 2 * (kMapCells - s) : 2 * s;
      ShiftObjects(map, field::PosY, units);
      break;
    }
    case MoveDirection::Left:
    case MoveDirection::Right: {
      // Each row turns by k bytes; k is even, so heights stay whole.
      const int k = direction == MoveDirection::Left ? 2 * s : (static_cast<int>(kRowBytes) - 2 * s) % static_cast<int>(kRowBytes);
      for (auto row = land.begin(); row != land.end(); row += static_cast<std::ptrdiff_t>(kRowBytes))
        std::rotate(row, row + k, row + static_cast<std::ptrdiff_t>(kRowBytes));
      const int units = direction == MoveDirection::Left ? 2 * (kMapCells - s) : 2 * s;
      ShiftObjects(map, field::PosX, units);
      break;
    }
  }
}

}  // namespace tellurin
