#include "SampleLevel.h"

#include <utility>

namespace tellurin::test {

namespace {

// A small fixed sequence of pseudo-random bytes, the same on every system.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed) {}
  std::uint8_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state_ >> 24);
  }

 private:
  std::uint32_t state_;
};

void SetLink(LevelImage& level, int slot, int entry, std::uint16_t value) { level.slot(slot).setLinks(entry, value); }

}  // namespace

ObjectRecord PutObject(LevelImage& level, int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner,
                       std::uint8_t x, std::uint8_t y) {
  ObjectRecord record = level.slot(slot);
  record.bytes()[field::Subtype] = subtype;
  record.bytes()[field::Type] = type;
  record.setOwner(owner);
  record.setPosX(x);
  record.setPosY(y);
  return record;
}

LevelImage SampleLevel() {
  LevelImage level;
  Sequence random(20240611u);

  // Land of every height band, with a little noise so no mode finds it symmetrical.
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      level.setHeight(r, c, static_cast<std::uint16_t>((r * 37 + c * 11) % 1300 + random.next() % 3));
  level.setHeight(5, 9, 0xFFFF);

  // Bytes that no command interprets.
  for (std::size_t i = kHeightMapSize; i < kObjectTableStart; ++i) level.bytes()[i] = random.next();
  for (std::size_t i = kObjectTableEnd; i < kLevelSize; ++i) level.bytes()[i] = random.next();

  // Plain objects scattered over the whole map, every third slot.
  constexpr std::uint8_t kOwners[] = {kOwnerBlue, kOwnerRed, kOwnerYellow, kOwnerGreen, kOwnerNeutral, 7};
  constexpr std::uint8_t kTypes[] = {1, 2, 3, 5, 4};
  for (int i = 0; i < 48; ++i) {
    const int slot = 3 * i;
    auto bytes = level.slot(slot).bytes();
    for (auto& b : bytes) b = random.next();
    PutObject(level, slot, static_cast<std::uint8_t>(1 + i % 5), kTypes[i % 5], kOwners[i % 6], random.next(),
              random.next());
    if (i % 7 == 0) level.slot(slot).setFacing(static_cast<std::uint8_t>(8 + i % 3));  // not a direction
  }

  // Objects on the diagonal mirror lines.
  PutObject(level, 150, 1, 2, kOwnerBlue, 100, 155).setFacing(3);  // on the backslash line
  PutObject(level, 151, 2, 3, kOwnerRed, 60, 60);                  // on the slash line
  PutObject(level, 152, 6, 6, kOwnerGreen, 40, 215);               // linked, on the backslash line

  // Linked records in every corner of the map, linking to each other, to plain
  // objects, to empty slots and past the table.
  const std::pair<std::uint8_t, std::uint8_t> kLinkedAt[] = {{20, 30}, {30, 200}, {200, 30}, {220, 210}, {10, 100}};
  for (int i = 0; i < 5; ++i) {
    const int slot = 160 + i;
    PutObject(level, slot, 6, 6, kOwners[i], kLinkedAt[i].first, kLinkedAt[i].second);
  }
  // Link entries name slots counted from 1.
  const std::uint16_t kLinks[5][4] = {
      {162, 166, 1, 0},    // linked records (one of them an empty slot), a plain object
      {161, 165, 4, 2},    // ... and slot 1, which is empty
      {164, 2500, 0, 7},   // past the table
      {163, 161, 153, 0},  // the linked record on the line
      {161, 162, 165, 10},
  };
  for (int i = 0; i < 5; ++i)
    for (int e = 0; e < 4; ++e) SetLink(level, 160 + i, e * 2, kLinks[i][e]);
  SetLink(level, 152, 0, 161);
  SetLink(level, 152, 3, 165);
  return level;
}

LevelImage RandomBytesLevel(std::uint32_t seed) {
  LevelImage level;
  std::uint32_t state = seed;
  for (std::uint8_t& byte : level.bytes()) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return level;
}

}  // namespace tellurin::test
