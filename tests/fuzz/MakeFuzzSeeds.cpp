// Writes a few whole levels, each with a command script, as starting points
// for the level commands fuzzer. They are made at build time rather than
// kept in the repository, since every level is 192 KB.
//
// Usage: make_fuzz_seeds FOLDER

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "level/LevelImage.h"

namespace tellurin::fuzz {
namespace {

using Script = std::vector<std::uint8_t>;

// Deterministic pseudo-random bytes, so the seeds are the same on every build.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  std::uint8_t byte() { return static_cast<std::uint8_t>(next() >> 24); }
  int below(int n) { return static_cast<int>((next() >> 8) % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t next() { return state_ = state_ * 1664525u + 1013904223u; }
  std::uint32_t state_;
};

// Land and the bytes no command owns, all patterned; an empty object table.
LevelImage PatternedLevel(std::uint32_t seed) {
  Random random(seed);
  LevelImage level;
  auto bytes = level.bytes();
  for (std::size_t i = 0; i < kObjectTableStart; ++i) bytes[i] = random.byte();
  for (std::size_t i = kObjectTableEnd; i < kLevelSize; ++i) bytes[i] = random.byte();
  return level;
}

void PutObject(LevelImage& level, int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner, std::uint8_t x,
               std::uint8_t y, Random& random) {
  const ObjectRecord record = level.slot(slot);
  for (auto& b : record.bytes()) b = random.byte();  // the bytes no command reads travel with the record
  record.bytes()[field::Subtype] = subtype;
  record.bytes()[field::Type] = type;
  record.setOwner(owner);
  record.setPosX(x);
  record.setPosY(y);
}

// Objects of every kind all over the map: facings in and out of range, odd
// owners, linked records whose links name kept, dropped, empty and no slots.
LevelImage BusyLevel() {
  LevelImage level = PatternedLevel(1);
  Random random(2);
  const std::uint8_t owners[] = {0, 1, 2, 3, 255, 7};
  for (int slot = 0; slot < 400; ++slot) {
    const int kind = random.below(4);
    const std::uint8_t type = kind == 0 ? 2 : kind == 1 ? 5 : kind == 2 ? 6 : static_cast<std::uint8_t>(random.below(9));
    const std::uint8_t subtype = kind == 2 ? 6 : static_cast<std::uint8_t>(random.below(4));
    PutObject(level, slot * 3, subtype, type, owners[random.below(6)], random.byte(), random.byte(), random);
    const ObjectRecord record = level.slot(slot * 3);
    record.setFacing(static_cast<std::uint8_t>(random.below(10)));
    if (record.isLinked()) {
      const std::uint16_t targets[] = {0, 1, 4, 7, 1200, 1999, 2000, 2001, 40000, 65535};
      for (int e = 0; e < field::LinkCount; ++e) record.setLinks(e, targets[random.below(10)]);
    }
  }
  return level;
}

// n objects in the bottom-left quarter: 500 fill the table exactly in mode 2, 501 overflow it.
LevelImage QuarterLevel(int n) {
  LevelImage level = PatternedLevel(3);
  Random random(4);
  for (int slot = 0; slot < n; ++slot) {
    const auto x = static_cast<std::uint8_t>(slot % 2 ? 127 : random.below(128));
    const auto y = static_cast<std::uint8_t>(slot % 3 ? random.below(128) : 127);
    PutObject(level, slot, 6, 6, static_cast<std::uint8_t>(slot % 4), x, y, random);
    level.slot(slot).setLinks(0, static_cast<std::uint16_t>(slot + 2));
  }
  return level;
}

// Objects on the diagonal mirror lines, whose copies land on themselves.
LevelImage DiagonalLevel() {
  LevelImage level = PatternedLevel(5);
  Random random(6);
  for (int slot = 0; slot < 256; ++slot) {
    const auto x = static_cast<std::uint8_t>(slot);
    PutObject(level, slot, 1, 2, static_cast<std::uint8_t>(slot % 5), x, static_cast<std::uint8_t>(255 - x), random);
  }
  return level;
}

constexpr std::uint8_t kStartOwners = 1 | (2 << 2) | (3 << 4) | (0 << 6);  // blue->red->yellow->green->blue

std::uint8_t MoveArg(int direction, int step) { return static_cast<std::uint8_t>(direction | ((step - 1) << 2)); }

// Every command at least once, in the order a user might give them.
Script Tour() {
  return {kMirror, 2,       kStartOwners, 0,     kUndo,  kRedo,  kRotate, 0,      kMove, MoveArg(0, 16),
          kMove,   MoveArg(3, 1), kUndo,  kRefresh, 0x80,  100,    200,     kRender, 0,    kSave,
          0,       kOpen,   kMirror,      3,     kStartOwners, 0, kRotate, 3,     kMove, MoveArg(2, 64),
          kUndo,   kUndo,   kRedo,        kRender, 3,    kSave,  1,      kMirror, 5,    0xE4,
          200,     kRefresh, 5,          0,     0};
}

Script RepeatMirror(int mode, int times) {
  Script script;
  for (int i = 0; i < times; ++i) script.insert(script.end(), {kMirror, static_cast<std::uint8_t>(mode), kStartOwners, 0});
  script.insert(script.end(), {kUndo, kRedo, kSave, 0});
  return script;
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace
}  // namespace tellurin::fuzz

int main(int argc, char** argv) {
  using namespace tellurin::fuzz;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  struct Seed {
    const char* name;
    tellurin::LevelImage level;
    Script script;
  };
  const Seed seeds[] = {
      {"busy-tour", BusyLevel(), Tour()},
      {"quarter-500", QuarterLevel(500), RepeatMirror(2, 2)},
      {"quarter-501", QuarterLevel(501), RepeatMirror(2, 1)},
      {"diagonal", DiagonalLevel(), RepeatMirror(3, 5)},
      {"empty-tour", tellurin::LevelImage(), Tour()},
  };
  for (const Seed& seed : seeds) {
    if (!Write(folder / seed.name, JoinInput(seed.level, seed.script))) {
      std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
      return 1;
    }
  }
  return 0;
}
