#pragma once

// What every fuzz target shares: failing with a message, reading the command
// script, and byte-range comparisons that cost one library call each.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "level/LevelImage.h"

// Checks that walk a whole map or table are the harness's own work, not code
// under test: leaving them out of the coverage feedback keeps libFuzzer from
// tracing every comparison in them (which cost more than the commands) and
// from taking their branches for new behaviour.
#define FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))

namespace tellurin::fuzz {

[[noreturn]] inline void Fail(const char* command, const std::string& what) {
  std::fprintf(stderr, "\n*** after %s: %s\n", command, what.c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(condition, command, what)                 \
  do {                                                       \
    if (!(condition)) ::tellurin::fuzz::Fail(command, what); \
  } while (0)

// Reads the command script one byte at a time; past its end every byte is 0.
class Script {
 public:
  explicit Script(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The land's heights read straight from the image's bytes: the image's own
// accessors clamp their arguments, and every clamp would be traced.
class Land {
 public:
  explicit Land(const LevelImage& map) : bytes_(map.heightMap().data()) {}
  FUZZ_NO_COVERAGE std::uint16_t operator()(int r, int c) const {
    const std::uint8_t* at = bytes_ + kRowBytes * static_cast<std::size_t>(r) + 2 * static_cast<std::size_t>(c);
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
  }

 private:
  const std::uint8_t* bytes_;
};

inline bool SameBytes(const LevelImage& a, const LevelImage& b, std::size_t from, std::size_t to) {
  return std::memcmp(a.bytes().data() + from, b.bytes().data() + from, to - from) == 0;
}

// True when bytes [from, to) of the image are all zero: the first is zero and
// each equals the next.
inline bool AllZero(const LevelImage& a, std::size_t from, std::size_t to) {
  if (from >= to) return true;
  const std::uint8_t* bytes = a.bytes().data();
  return bytes[from] == 0 && std::memcmp(bytes + from, bytes + from + 1, to - from - 1) == 0;
}

// The bytes that no command owns: 32,768..81,986 and the 150 after the object table.
inline bool OwnerlessBytesSame(const LevelImage& a, const LevelImage& b) {
  return SameBytes(a, b, kHeightMapSize, kObjectTableStart) && SameBytes(a, b, kObjectTableEnd, kLevelSize);
}

inline void CheckOwnerlessBytes(const LevelImage& map, const LevelImage& original, const char* command) {
  FUZZ_CHECK(OwnerlessBytesSame(map, original), command,
             "the bytes no command owns (32,768..81,986 and after the object table) changed");
}

}  // namespace tellurin::fuzz
