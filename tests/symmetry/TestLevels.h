#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "level/LevelImage.h"

namespace tellurin::test {

struct ObjectSetup {
  std::uint8_t subtype = 1;
  std::uint8_t type = 1;
  std::uint8_t owner = 0;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
};

// Writes the listed fields of slot `index` (0-based) and returns the record.
inline ObjectRecord PutObject(LevelImage& map, int index, const ObjectSetup& setup) {
  ObjectRecord record = map.slot(index);
  record.bytes()[field::Subtype] = setup.subtype;
  record.bytes()[field::Type] = setup.type;
  record.setOwner(setup.owner);
  record.setPosX(setup.x);
  record.setPosY(setup.y);
  return record;
}

// Every byte random, then about `objects` slots in use and the rest empty;
// empty slots keep random bytes after their first two. One object in eight is
// a linked record, so links get exercised too.
inline LevelImage RandomLevel(std::uint32_t seed, int objects) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> slotRoll(0, kSlotCount - 1);
  LevelImage map;
  for (auto& b : map.bytes()) b = static_cast<std::uint8_t>(byte(random));
  int made = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    auto bytes = map.slot(i).bytes();
    if (slotRoll(random) >= objects) {
      bytes[0] = 0;
      bytes[1] = 0;
      continue;
    }
    if (++made % 8 == 0) {
      bytes[0] = 6;
      bytes[1] = 6;
    } else if (bytes[0] == 0 && bytes[1] == 0) {
      bytes[1] = 1;
    }
  }
  return map;
}

// Indices of the bytes in which two images differ.
inline std::vector<std::size_t> ChangedBytes(const LevelImage& before, const LevelImage& after) {
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < kLevelSize; ++i)
    if (before.bytes()[i] != after.bytes()[i]) changed.push_back(i);
  return changed;
}

}  // namespace tellurin::test
