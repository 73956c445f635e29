#pragma once

// How one fuzz input is laid out: a short description of a level followed by
// a command script and one last byte that gives the script's length.
//
//   [ level description ... ][ script bytes (L of them) ][ L ]
//
// The description, rather than a whole 192 KB image, keeps inputs a few
// hundred bytes long, so that mutating and running one costs little, while a
// handful of its bytes can still fill the whole object table:
//
//   byte 0     land: bits 0..1 how tall the hills are (heights masked with
//              0xFFFF, 0x07FF, 0x00FF or 0x0003), bit 2 some water (height 0)
//   bytes 1-2  seed of the land heights
//   then runs of objects, kRunSize bytes each (a last, shorter one is ignored):
//     0-1   first slot, little-endian, modulo 2000
//     2     number of slots the run fills, minus one (runs stop at slot 1999)
//     3-5   Subtype, Type, Owner
//     6-7   PosX, PosY of the first object of the run
//     8-9   step in x and in y from one object of the run to the next (wrapping)
//     10    facing, written where the type has one
//     11    seed of the record's other bytes and, in linked records, the link
//           entries (empty, naming slots of the run or any slot, naming no
//           slot, 65535)
//
// Slots that no run fills are empty (all zero). The bytes outside the land and
// the object table come from a fixed pattern (OwnerlessPattern), so that any
// change to them shows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "level/LevelImage.h"

namespace tellurin::fuzz {

struct FuzzInput {
  std::span<const std::uint8_t> level;
  std::span<const std::uint8_t> script;
};

inline FuzzInput SplitInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::size_t scriptLength = std::min<std::size_t>(data[size - 1], size - 1);
  const std::size_t levelLength = size - 1 - scriptLength;
  return {{data, levelLength}, {data + levelLength, scriptLength}};
}

inline constexpr std::size_t kLandHeaderSize = 3;
inline constexpr std::size_t kRunSize = 12;

// Deterministic pseudo-random numbers for the parts of a level the input only seeds.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  std::uint8_t byte() { return static_cast<std::uint8_t>(next()); }

 private:
  std::uint32_t state_;
};

// The image every level starts from: zero land and table, the rest patterned.
inline const LevelImage& OwnerlessPattern() {
  static const LevelImage pattern = [] {
    LevelImage image;
    Random random(7);
    auto bytes = image.bytes();
    for (std::size_t i = kHeightMapSize; i < kObjectTableStart; ++i) bytes[i] = random.byte();
    for (std::size_t i = kObjectTableEnd; i < kLevelSize; ++i) bytes[i] = random.byte();
    return image;
  }();
  return pattern;
}

FUZZ_NO_COVERAGE inline void BuildLand(std::span<const std::uint8_t> header, LevelImage& level) {
  static constexpr std::uint16_t kMasks[] = {0xFFFF, 0x07FF, 0x00FF, 0x0003};
  const std::uint8_t shape = header.empty() ? 0 : header[0];
  const std::uint16_t mask = kMasks[shape & 3];
  const bool water = (shape & 4) != 0;
  Random random(header.size() >= 3 ? static_cast<std::uint32_t>(header[1] | (header[2] << 8)) : 0);
  const auto land = level.heightMap();
  for (std::size_t at = 0; at < land.size(); at += 2) {
    const std::uint32_t value = random.next();
    const bool sea = water && (value & 0x700000) == 0;
    const auto height = static_cast<std::uint16_t>(sea ? 0 : value & mask);
    land[at] = static_cast<std::uint8_t>(height & 0xFF);
    land[at + 1] = static_cast<std::uint8_t>(height >> 8);
  }
}

FUZZ_NO_COVERAGE inline void BuildRun(std::span<const std::uint8_t, kRunSize> run, LevelImage& level) {
  const int first = (run[0] | (run[1] << 8)) % kSlotCount;
  const int count = std::min(run[2] + 1, kSlotCount - first);
  Random random(run[11] | (static_cast<std::uint32_t>(first) << 8));
  for (int i = 0; i < count; ++i) {
    const ObjectRecord record = level.slot(first + i);
    for (auto& b : record.bytes()) b = random.byte();
    record.bytes()[field::Subtype] = run[3];
    record.bytes()[field::Type] = run[4];
    record.setOwner(run[5]);
    record.setPosX(static_cast<std::uint8_t>(run[6] + i * run[8]));
    record.setPosY(static_cast<std::uint8_t>(run[7] + i * run[9]));
    record.setFacing(run[10]);
    if (!record.isLinked()) continue;
    for (int e = 0; e < field::LinkCount; ++e) {
      const std::uint32_t r = random.next();
      std::uint16_t target = 0;
      switch (r % 8) {
        case 0:
        case 1:
          target = 0;
          break;
        case 2:
          target = static_cast<std::uint16_t>(kSlotCount + (r >> 3) % 2);
          break;  // 2000 or 2001
        case 3:
          target = static_cast<std::uint16_t>(r >> 3);
          break;  // any value
        case 4:
          target = 65535;
          break;
        case 5:
          target = static_cast<std::uint16_t>(1 + (r >> 3) % kSlotCount);
          break;  // any slot
        default:
          target = static_cast<std::uint16_t>(first + 1 + (r >> 3) % (count + 2));
          break;  // the run
      }
      record.setLinks(e, target);
    }
  }
}

// Writes the level the description stands for into `level`.
inline void BuildLevel(std::span<const std::uint8_t> description, LevelImage& level) {
  level = OwnerlessPattern();
  BuildLand(description.first(std::min(description.size(), kLandHeaderSize)), level);
  if (description.size() <= kLandHeaderSize) return;
  const auto runs = description.subspan(kLandHeaderSize);
  for (std::size_t at = 0; at + kRunSize <= runs.size(); at += kRunSize)
    BuildRun(runs.subspan(at).first<kRunSize>(), level);
}

// Writing inputs, for the seeds.

struct ObjectRun {
  std::uint16_t firstSlot = 0;
  int count = 1;  // 1..256
  std::uint8_t subtype = 1;
  std::uint8_t type = 2;
  std::uint8_t owner = 0;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t dx = 0;
  std::uint8_t dy = 0;
  std::uint8_t facing = 0;
  std::uint8_t seed = 0;
};

inline std::vector<std::uint8_t> DescribeLevel(std::uint8_t shape, std::uint16_t landSeed,
                                               const std::vector<ObjectRun>& runs) {
  std::vector<std::uint8_t> out{shape, static_cast<std::uint8_t>(landSeed & 0xFF),
                                static_cast<std::uint8_t>(landSeed >> 8)};
  for (const ObjectRun& run : runs) {
    out.insert(out.end(),
               {static_cast<std::uint8_t>(run.firstSlot & 0xFF), static_cast<std::uint8_t>(run.firstSlot >> 8),
                static_cast<std::uint8_t>(std::clamp(run.count, 1, 256) - 1), run.subtype, run.type, run.owner, run.x,
                run.y, run.dx, run.dy, run.facing, run.seed});
  }
  return out;
}

inline std::vector<std::uint8_t> JoinInput(std::vector<std::uint8_t> description,
                                           const std::vector<std::uint8_t>& script) {
  const std::size_t length = std::min<std::size_t>(script.size(), 255);
  description.insert(description.end(), script.begin(), script.begin() + static_cast<std::ptrdiff_t>(length));
  description.push_back(static_cast<std::uint8_t>(length));
  return description;
}

}  // namespace tellurin::fuzz
