#include "adjust/Move.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tellurin {

namespace {

// Objects move two coordinate units per cell; the sum wraps at 256.
void ShiftObjects(LevelImage& map, std::size_t coordinate, int units) {
  const auto table = map.objectTable();
  for (std::size_t at = 0; at < kObjectTableSize; at += kSlotSize) {
    const ObjectRecord record(table.subspan(at).first<kSlotSize>());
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
      // New row r is old row (r + d) mod 128: a rotation of the rows by d,
      // made from a copy of the land as two plain runs, whatever d is.
      const int d = direction == MoveDirection::Down ? s : (kMapCells - s) % kMapCells;
      std::array<std::uint8_t, kHeightMapSize> old;
      std::copy(land.begin(), land.end(), old.begin());
      std::rotate_copy(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(kRowBytes) * d, old.end(), land.begin());
      const int units = direction == MoveDirection::Down ? 2 * (kMapCells - s) : 2 * s;
      ShiftObjects(map, field::PosY, units);
      break;
    }
    case MoveDirection::Left:
    case MoveDirection::Right: {
      // Each row turns by k bytes; k is even, so heights stay whole. The row
      // is laid out twice in a row and read back from byte k: copies of one
      // fixed length, whatever k is.
      const int k = direction == MoveDirection::Left
                        ? 2 * s
                        : (static_cast<int>(kRowBytes) - 2 * s) % static_cast<int>(kRowBytes);
      std::array<std::uint8_t, 2 * kRowBytes> twice;
      for (std::size_t at = 0; at < kHeightMapSize; at += kRowBytes) {
        std::uint8_t* row = land.data() + at;
        std::memcpy(twice.data(), row, kRowBytes);
        std::memcpy(twice.data() + kRowBytes, row, kRowBytes);
        std::memcpy(row, twice.data() + k, kRowBytes);
      }
      const int units = direction == MoveDirection::Left ? 2 * (kMapCells - s) : 2 * s;
      ShiftObjects(map, field::PosX, units);
      break;
    }
  }
}

}  // namespace tellurin
