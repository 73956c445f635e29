#pragma once

#include <cstdint>

#include "level/LevelImage.h"

namespace tellurin::test {

// Sets the fields of slot `slot` (0-based) that the tool reads.
ObjectRecord PutObject(LevelImage& level, int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner,
                       std::uint8_t x, std::uint8_t y);

// A level with varied land, a few dozen objects of every owner kind, facings,
// linked records with links inside and outside the source sectors, objects on
// the diagonal mirror lines, and patterned bytes in the regions nothing edits.
LevelImage SampleLevel();

// Every byte from a small random generator: land and objects with no order at
// all, the worst case for findings and balance rows.
LevelImage RandomBytesLevel(std::uint32_t seed);

}  // namespace tellurin::test
