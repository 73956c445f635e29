// Writes starting points for the fuzz targets: levels that reach the corners
// (a table filled exactly, one object too many, objects on every sector
// border) with scripts that give every command. They are made at build time
// from the input format in FuzzInput.h, so they follow it when it changes.
//
// Usage: make_fuzz_seeds FOLDER   (writes FOLDER/symmetry, FOLDER/edit_history, FOLDER/views_files)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzInput.h"

namespace tellurin::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kStartOwners = 1 | (2 << 2) | (3 << 4) | (0 << 6);  // blue->red->yellow->green->blue
constexpr std::uint8_t kTurn = 0x40;
constexpr std::uint8_t kLandOff = 0x10;
constexpr std::uint8_t kObjectsOff = 0x20;

Bytes Symmetry(std::uint8_t flags, int mode) { return {static_cast<std::uint8_t>(flags | mode), kStartOwners, 0}; }

// Objects of every kind all over the map: facings in and out of range, odd
// owners, linked records whose links name kept, dropped, empty and no slots.
Bytes BusyLevel() {
  std::vector<ObjectRun> runs;
  const std::uint8_t owners[] = {0, 1, 2, 3, 255, 7};
  for (int i = 0; i < 12; ++i) {
    ObjectRun run;
    run.firstSlot = static_cast<std::uint16_t>(i * 150);
    run.count = 40 + 9 * i;
    run.subtype = i % 3 == 0 ? 6 : static_cast<std::uint8_t>(1 + i % 4);
    run.type = i % 3 == 0 ? 6 : i % 3 == 1 ? 2 : 5;
    run.owner = owners[i % 6];
    run.x = static_cast<std::uint8_t>(17 * i);
    run.y = static_cast<std::uint8_t>(250 - 23 * i);
    run.dx = static_cast<std::uint8_t>(37 + 2 * i);
    run.dy = static_cast<std::uint8_t>(91 + 6 * i);
    run.facing = static_cast<std::uint8_t>(i % 10);
    run.seed = static_cast<std::uint8_t>(i);
    runs.push_back(run);
  }
  return DescribeLevel(0x05, 1234, runs);
}

// n objects (n <= 512) in the bottom-left quarter: 500 fill the table exactly
// in a four-way mode, 501 overflow it.
Bytes QuarterLevel(int n) {
  std::vector<ObjectRun> runs;
  for (int row = 0; n > 0; ++row) {
    const int count = n < 128 ? n : 128;
    runs.push_back({.firstSlot = static_cast<std::uint16_t>(row * 128),
                    .count = count,
                    .subtype = 6,
                    .type = 6,
                    .owner = static_cast<std::uint8_t>(row % 4),
                    .x = 0,
                    .y = static_cast<std::uint8_t>(30 * row + 5),
                    .dx = 1,
                    .dy = 0,
                    .facing = 0,
                    .seed = static_cast<std::uint8_t>(row)});
    n -= count;
  }
  return DescribeLevel(0x01, 99, runs);
}

// n objects (n <= 1024) in the left half: 1000 fill the table in a two-way mode.
Bytes HalfLevel(int n) {
  std::vector<ObjectRun> runs;
  for (int row = 0; n > 0; ++row) {
    const int count = n < 128 ? n : 128;
    runs.push_back({.firstSlot = static_cast<std::uint16_t>(row * 128),
                    .count = count,
                    .subtype = 1,
                    .type = 2,
                    .owner = static_cast<std::uint8_t>(row % 5),
                    .x = 0,
                    .y = static_cast<std::uint8_t>(31 * row + 3),
                    .dx = 1,
                    .dy = 0,
                    .facing = static_cast<std::uint8_t>(row),
                    .seed = static_cast<std::uint8_t>(row)});
    n -= count;
  }
  return DescribeLevel(0x02, 77, runs);
}

// Objects on the diagonals and the middle lines, where the sectors of the two
// families differ.
Bytes BorderLevel() {
  const std::vector<ObjectRun> runs = {
      {.firstSlot = 0,
       .count = 256,
       .subtype = 1,
       .type = 2,
       .owner = 0,
       .x = 0,
       .y = 255,
       .dx = 1,
       .dy = 255,
       .facing = 3,
       .seed = 1},
      {.firstSlot = 256,
       .count = 256,
       .subtype = 2,
       .type = 5,
       .owner = 1,
       .x = 0,
       .y = 0,
       .dx = 1,
       .dy = 1,
       .facing = 9,
       .seed = 2},
      {.firstSlot = 512,
       .count = 128,
       .subtype = 6,
       .type = 6,
       .owner = 2,
       .x = 127,
       .y = 0,
       .dx = 0,
       .dy = 2,
       .facing = 0,
       .seed = 3},
      {.firstSlot = 640,
       .count = 128,
       .subtype = 3,
       .type = 1,
       .owner = 255,
       .x = 1,
       .y = 128,
       .dx = 2,
       .dy = 0,
       .facing = 0,
       .seed = 4},
  };
  return DescribeLevel(0x04, 5, runs);
}

// The check value: a Type 2 object of owner blue at (10, 20), facing 1.
Bytes OneObjectLevel() {
  return DescribeLevel(0x03, 3,
                       {{.firstSlot = 0,
                         .count = 1,
                         .subtype = 1,
                         .type = 2,
                         .owner = 0,
                         .x = 10,
                         .y = 20,
                         .dx = 0,
                         .dy = 0,
                         .facing = 1,
                         .seed = 0}});
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct Seed {
  std::string name;
  Bytes level;
  Bytes script;
};

std::vector<Seed> SymmetrySeeds() {
  std::vector<Seed> seeds;
  for (int mode = 0; mode < 6; ++mode) {
    const std::string m = std::to_string(mode);
    seeds.push_back({"busy-turn-" + m, BusyLevel(), Join({Symmetry(kTurn, mode), Symmetry(kTurn, mode)})});
    seeds.push_back({"busy-mirror-" + m, BusyLevel(), Join({Symmetry(0, mode), Symmetry(kTurn | kObjectsOff, mode)})});
    seeds.push_back({"border-turn-" + m, BorderLevel(), Symmetry(kTurn, mode)});
  }
  seeds.push_back({"quarter-500", QuarterLevel(500), Join({Symmetry(kTurn, 2), Symmetry(0, 2)})});
  seeds.push_back({"quarter-501", QuarterLevel(501), Join({Symmetry(kTurn, 2), Symmetry(kTurn | kLandOff, 5)})});
  seeds.push_back({"half-1000", HalfLevel(1000), Join({Symmetry(kTurn, 0), Symmetry(0, 0)})});
  seeds.push_back({"half-1001", HalfLevel(1001), Symmetry(kTurn, 0)});
  seeds.push_back({"one-object", OneObjectLevel(), Join({Symmetry(kTurn, 2), {kTurn | 7, 0xE4, 200}})});
  return seeds;
}

std::vector<Seed> EditHistorySeeds() {
  enum : std::uint8_t { kSym = 0, kRotate = 1, kMove = 2, kUndo = 3, kRedo = 4, kOpen = 5 };
  // Scripts stop after 16 commands.
  const Bytes turns = Join({{kSym},
                            Symmetry(kTurn, 2),
                            {kRotate, 0, kUndo, kRedo, kMove, 4 * 15, kMove, 3, kUndo},
                            {kSym},
                            Symmetry(kTurn, 0),
                            {kRotate, 0, kRotate, 1, kRotate, 0, kOpen, kUndo, kUndo, kRedo}});
  const Bytes mirror = Join({{kSym}, Symmetry(0, 5), {kRotate, 3, kMove, 2 + 4 * 63, kUndo, kRedo}});
  // Eleven checkpoints go round the ring of ten; then back through it.
  Bytes overflow;
  for (int i = 0; i < 11; ++i) overflow.insert(overflow.end(), {kRotate, static_cast<std::uint8_t>(i & 3)});
  overflow.insert(overflow.end(), {kUndo, kUndo, kRedo, kUndo, kUndo});
  return {{"busy-turns", BusyLevel(), turns},
          {"empty-turns", Bytes{}, turns},
          {"busy-mirror", BusyLevel(), mirror},
          {"ring-overflow", BorderLevel(), overflow}};
}

std::vector<Seed> ViewsFilesSeeds() {
  enum : std::uint8_t { kRefresh = 0, kRender = 1, kSave = 2, kOpen = 3 };
  // Scripts stop after 4 commands.
  return {{"busy-tour", BusyLevel(), {kRefresh, 0x80, 100, 200, kRender, 0, kSave, 0, kOpen}},
          {"busy-png", BusyLevel(), {kRender, 3, kSave, 3}},
          {"border-views", BorderLevel(), {kRefresh, 5, 0, 0, kRefresh, 0xF8, 255, 255, kRefresh, 3, 64, 96}},
          {"one-object-save", OneObjectLevel(), {kSave, 1, kOpen, kSave, 0xFE, kRender, 1}}};
}

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

bool WriteAll(const std::filesystem::path& folder, const std::vector<Seed>& seeds) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const Seed& seed : seeds) {
    if (!Write(folder / seed.name, JoinInput(seed.level, seed.script))) {
      std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
      return false;
    }
  }
  return true;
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
  const bool ok = WriteAll(folder / "symmetry", SymmetrySeeds()) &&
                  WriteAll(folder / "edit_history", EditHistorySeeds()) &&
                  WriteAll(folder / "views_files", ViewsFilesSeeds());
  return ok ? 0 : 1;
}
