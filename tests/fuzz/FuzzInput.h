#pragma once

// How one fuzz input is laid out: a level image followed by a command script
// and one last byte that gives the script's length.
//
//   [ level bytes ... ][ script bytes (L of them) ][ L ]
//
// The level bytes are padded with zeros or cut to a whole level image, so a
// short input stands for a mostly empty level and any input is usable.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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
  return {{data, std::min(levelLength, kLevelSize)}, {data + levelLength, scriptLength}};
}

inline std::vector<std::uint8_t> JoinInput(const LevelImage& level, const std::vector<std::uint8_t>& script) {
  std::vector<std::uint8_t> out(level.bytes().begin(), level.bytes().end());
  const std::size_t length = std::min<std::size_t>(script.size(), 255);
  out.insert(out.end(), script.begin(), script.begin() + static_cast<std::ptrdiff_t>(length));
  out.push_back(static_cast<std::uint8_t>(length));
  return out;
}

// Command codes: the first byte of each command, taken modulo kCommandCount.
enum Command : std::uint8_t {
  kMirror = 0,   // args: mode and flags, owner map, one odd owner entry
  kRotate = 1,   // args: flags
  kMove = 2,     // args: direction and step
  kUndo = 3,
  kRedo = 4,
  kRefresh = 5,  // args: mode and view options, readout x, readout y
  kRender = 6,   // args: view and format
  kSave = 7,     // args: whether the target exists and is longer
  kOpen = 8,     // reads the last saved level back, as Open does
  kCommandCount = 9,
};

}  // namespace tellurin::fuzz
