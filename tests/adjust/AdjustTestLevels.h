#pragma once

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "level/LevelImage.h"

namespace tellurin::test {

// Every byte random; about one slot in four is made empty (its other bytes
// stay random), the rest are objects.
inline LevelImage RandomLevel(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  LevelImage map;
  for (auto& b : map.bytes()) b = static_cast<std::uint8_t>(byte(random));
  for (int i = 0; i < kSlotCount; ++i) {
    auto bytes = map.slot(i).bytes();
    if (i % 4 == 0) {
      bytes[0] = 0;
      bytes[1] = 0;
    } else if (bytes[0] == 0 && bytes[1] == 0) {
      bytes[1] = 1;
    }
  }
  return map;
}

inline ObjectRecord PutObject(LevelImage& map, int index, std::uint8_t type, std::uint8_t x, std::uint8_t y) {
  ObjectRecord record = map.slot(index);
  record.bytes()[field::Subtype] = 1;
  record.bytes()[field::Type] = type;
  record.setPosX(x);
  record.setPosY(y);
  return record;
}

// True when the two images differ only at offsets that `allowed` accepts.
template <typename Allowed>
::testing::AssertionResult DiffersOnlyWhere(const LevelImage& before, const LevelImage& after, Allowed allowed) {
  for (std::size_t i = 0; i < kLevelSize; ++i)
    if (before.bytes()[i] != after.bytes()[i] && !allowed(i))
      return ::testing::AssertionFailure() << "byte " << i << " changed";
  return ::testing::AssertionSuccess();
}

// The byte of the object table at `offset` is byte `fieldOffset` of some record.
inline bool IsRecordByte(std::size_t offset, std::size_t fieldOffset) {
  return offset >= kObjectTableStart && offset < kObjectTableEnd &&
         (offset - kObjectTableStart) % kSlotSize == fieldOffset;
}

}  // namespace tellurin::test
