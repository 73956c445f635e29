#include "BenchLevels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "symmetry/ObjectMirror.h"

namespace tellurin::bench {

namespace {

void FillLand(LevelImage& level, std::mt19937& random) {
  // Heights from sea level up past the darkest colour band, with some water.
  std::uniform_int_distribution<int> height(0, 1300);
  std::bernoulli_distribution water(0.1);
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      level.setHeight(r, c, static_cast<std::uint16_t>(water(random) ? 0 : height(random)));
}

// Bytes the tool never interprets still get travelling content.
void FillOtherBytes(LevelImage& level, std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  const auto bytes = level.bytes();
  for (std::size_t i = kHeightMapSize; i < kObjectTableStart; ++i) bytes[i] = static_cast<std::uint8_t>(byte(random));
  for (std::size_t i = kObjectTableEnd; i < kLevelSize; ++i) bytes[i] = static_cast<std::uint8_t>(byte(random));
}

// Slot `index` (0-based) as a linked record, a record with a facing or a plain one.
void FillRecord(ObjectRecord record, int index, Position at, std::mt19937& random) {
  std::uniform_int_distribution<int> slotNumber(1, kSlotCount);
  std::uniform_int_distribution<int> facing(0, 7);
  const auto bytes = record.bytes();
  if (index % 3 == 0) {
    bytes[field::Subtype] = 6;
    bytes[field::Type] = 6;
    // Some entries empty, the rest naming any slot, kept or not.
    for (int e = 0; e < field::LinkCount; ++e)
      record.setLinks(e, e % 4 == 3 ? std::uint16_t{0} : static_cast<std::uint16_t>(slotNumber(random)));
  } else {
    static constexpr std::uint8_t kTypes[] = {2, 5, 1, 3};
    bytes[field::Subtype] = static_cast<std::uint8_t>(1 + index % 7);
    bytes[field::Type] = kTypes[static_cast<std::size_t>(index) % 4];
    record.setFacing(static_cast<std::uint8_t>(facing(random)));
  }
  // Every owner colour, and some neutral objects.
  record.setOwner(index % 10 == 9 ? kOwnerNeutral : static_cast<std::uint8_t>(index % 4));
  record.setPosX(at.x);
  record.setPosY(at.y);
}

// The records were made in a regular order of kinds and owners; a table
// holds them mixed.
void ShuffleSlots(LevelImage& level, std::mt19937& random) {
  std::vector<std::array<std::uint8_t, kSlotSize>> records(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i)
    std::ranges::copy(level.slot(i).bytes(), records[static_cast<std::size_t>(i)].begin());
  std::shuffle(records.begin(), records.end(), random);
  for (int i = 0; i < kSlotCount; ++i)
    std::ranges::copy(records[static_cast<std::size_t>(i)], level.slot(i).bytes().begin());
}

}  // namespace

int KeptInFullTable(int mode) { return kSlotCount / (1 + FindSymmetryMode(mode)->copies()); }

LevelImage FullLevel(int mode, int variant, SymmetryFamily family) {
  std::mt19937 random(20240 + 16 * static_cast<unsigned>(variant) + static_cast<unsigned>(mode));
  LevelImage level;
  FillLand(level, random);
  FillOtherBytes(level, random);

  // Random places, each taken only while its side of the sector border still has room.
  std::uniform_int_distribution<int> coordinate(0, 255);
  int keptLeft = KeptInFullTable(mode);
  int othersLeft = kSlotCount - keptLeft;
  int index = 0;
  while (index < kSlotCount) {
    const Position at{static_cast<std::uint8_t>(coordinate(random)), static_cast<std::uint8_t>(coordinate(random))};
    int& room = FindSymmetryMode(mode)->inObjectSource(family, at) ? keptLeft : othersLeft;
    if (room == 0) continue;
    --room;
    FillRecord(level.slot(index), index, at, random);
    ++index;
  }
  ShuffleSlots(level, random);
  return level;
}

std::vector<LevelImage> FullLevels(int mode, int count, SymmetryFamily family) {
  std::vector<LevelImage> levels;
  for (int variant = 0; variant < count; ++variant) levels.push_back(FullLevel(mode, variant, family));
  return levels;
}

}  // namespace tellurin::bench
