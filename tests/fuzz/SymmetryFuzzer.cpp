// Runs arbitrary levels through short sequences of Mirror and Turn (every
// mode, any owner map and check boxes) and checks after each one:
//  - an unknown mode, or more kept objects than the table can hold again, is
//    refused with a reason, and a refused command leaves the image as it was;
//    nothing else is refused;
//  - the bytes no command owns never change; with land off the land stays,
//    with objects off the object table stays;
//  - the object table is rebuilt exactly: the kept objects (those in the
//    source sector) in slot order with their links renumbered, then each copy
//    in turn, moved, faced, re-owned and linked as its transform says, then
//    empty slots;
//  - Mirror leaves land that each of its mirrors maps onto itself;
//  - Turn leaves the source sector's land as it was and gives every other cell
//    the land of the one source cell that a turn carries onto it;
//  - a second Turn with the same choices changes nothing.
// The copies and source sectors are worked out here from their definitions,
// independently of the code under test (except Mirror's object sectors).

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "SymmetryCommand.h"
#include "level/LevelImage.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin::fuzz {
namespace {

// ---- The copies, from their definitions ----------------------------------------

enum class Copy { Vertical, Horizontal, Half, Backslash, Slash, Quarter, ThreeQuarters };

struct Copies {
  std::array<Copy, 3> copy{};
  int count = 0;
};

FUZZ_NO_COVERAGE Copies CopiesOf(SymmetryFamily family, int mode) {
  using enum Copy;
  if (family == SymmetryFamily::Turn) {
    if (mode == 2 || mode == 5) return {{Quarter, Half, ThreeQuarters}, 3};
    return {{Half}, 1};
  }
  switch (mode) {
    case 0:
      return {{Vertical}, 1};
    case 1:
      return {{Horizontal}, 1};
    case 2:
      return {{Horizontal, Half, Vertical}, 3};
    case 3:
      return {{Backslash}, 1};
    case 4:
      return {{Slash}, 1};
    default:
      return {{Backslash, Half, Slash}, 3};
  }
}

// Object positions, 0..255 each way; x to the right, y up the north view.
FUZZ_NO_COVERAGE Position Place(Copy copy, Position p) {
  const int x = p.x;
  const int y = p.y;
  int nx = x;
  int ny = y;
  switch (copy) {
    case Copy::Vertical:
      nx = 255 - x;
      break;
    case Copy::Horizontal:
      ny = 255 - y;
      break;
    case Copy::Half:
      nx = 255 - x;
      ny = 255 - y;
      break;
    case Copy::Backslash:
      nx = 255 - y;
      ny = 255 - x;
      break;
    case Copy::Slash:
      nx = y;
      ny = x;
      break;
    case Copy::Quarter:
      nx = y;
      ny = 255 - x;
      break;
    case Copy::ThreeQuarters:
      nx = 255 - y;
      ny = x;
      break;
  }
  return {static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny)};
}

// Land cells, row r and column c, 0..127: the same moves on the 128 x 128 grid.
struct Cell {
  int r = 0;
  int c = 0;
};

FUZZ_NO_COVERAGE Cell Place(Copy copy, Cell cell) {
  const int r = cell.r;
  const int c = cell.c;
  switch (copy) {
    case Copy::Vertical:
      return {r, 127 - c};
    case Copy::Horizontal:
      return {127 - r, c};
    case Copy::Half:
      return {127 - r, 127 - c};
    case Copy::Backslash:
      return {127 - c, 127 - r};
    case Copy::Slash:
      return {c, r};
    case Copy::Quarter:
      return {127 - c, r};
    case Copy::ThreeQuarters:
      return {c, 127 - r};
  }
  return cell;
}

// Facings 0..7 in eighths of a turn; 8 and above are carried as they are.
FUZZ_NO_COVERAGE std::uint8_t Face(Copy copy, std::uint8_t f) {
  if (f > 7) return f;
  int turned = f;
  switch (copy) {
    case Copy::Vertical:
      turned = 8 - f;
      break;
    case Copy::Horizontal:
      turned = 4 - f;
      break;
    case Copy::Half:
      turned = f + 4;
      break;
    case Copy::Backslash:
      turned = 6 - f;
      break;
    case Copy::Slash:
      turned = 2 - f;
      break;
    case Copy::Quarter:
      turned = f + 2;
      break;
    case Copy::ThreeQuarters:
      turned = f + 6;
      break;
  }
  return static_cast<std::uint8_t>((turned + 8) % 8);
}

// The source sectors are the modes' own definitions; what is checked is that
// the commands follow them.
FUZZ_NO_COVERAGE bool TurnLandSource(int mode, Cell cell) {
  return FindSymmetryMode(mode)->inTurnLandSource({cell.r, cell.c});
}

FUZZ_NO_COVERAGE bool Keeps(const MirrorOptions& options, Position p) {
  return FindSymmetryMode(options.mode)->inObjectSource(options.family, p);
}

// The owner of copy k: colours go through the map k times (an entry outside
// 0..3 leaves the owner as it is), linked records and neutral 255 keep theirs.
FUZZ_NO_COVERAGE std::uint8_t OwnerOf(const MirrorOptions& options, ConstObjectRecord record, int k) {
  if (record.isLinked() || record.Owner() == kOwnerNeutral) return record.Owner();
  std::uint8_t owner = record.Owner();
  for (int i = 0; i < k; ++i)
    if (owner <= kOwnerGreen && options.owners[owner] <= kOwnerGreen) owner = options.owners[owner];
  return owner;
}

// ---- The checks ------------------------------------------------------------------

struct Session {
  LevelImage map;
  LevelImage before;
  LevelImage again;
};

std::string Where(int slot, const char* what) { return "slot " + std::to_string(slot + 1) + ": " + what; }

FUZZ_NO_COVERAGE void CheckObjects(const LevelImage& map, const LevelImage& before, const MirrorOptions& options,
                                   const MirrorResult& result, const char* name) {
  std::vector<int> kept;                                // slots of the kept objects, in slot order
  std::array<std::uint16_t, kSlotCount + 1> placeOf{};  // 1-based slot number -> 1-based place, 0 if dropped
  for (int i = 0; i < kSlotCount; ++i) {
    const ConstObjectRecord record = before.slot(i);
    if (record.isEmpty() || !Keeps(options, {record.PosX(), record.PosY()})) continue;
    kept.push_back(i);
    placeOf[static_cast<std::size_t>(i + 1)] = static_cast<std::uint16_t>(kept.size());
  }
  const int n = static_cast<int>(kept.size());
  const Copies copies = CopiesOf(options.family, options.mode);
  const int places = n * (1 + copies.count);
  // Of a record at `at` (copy 0) and its copies, the first that stands where
  // copy k stands: copy k itself when no earlier one does. Only such first
  // ones are written; a link to a copy not written names the first one.
  const auto firstOnSpot = [&](Position at, int k) {
    const auto spot = [&](int j) { return j == 0 ? at : Place(copies.copy[static_cast<std::size_t>(j - 1)], at); };
    for (int j = 0; j < k; ++j)
      if (spot(j) == spot(k)) return j;
    return k;
  };
  int written = 0;
  for (int p = 0; p < n; ++p) {
    const ConstObjectRecord original = before.slot(kept[static_cast<std::size_t>(p)]);
    for (int k = 0; k <= copies.count; ++k)
      if (firstOnSpot({original.PosX(), original.PosY()}, k) == k) ++written;
  }
  // Place q = k * n + p takes slot q; where the places would not fit the
  // table, the empty ones give up their slots and the others close up.
  const bool closeUp = places > kSlotCount;
  std::vector<int> slotOfPlace(static_cast<std::size_t>(places), -1);
  int nextSlot = 0;
  for (int k = 0; k <= copies.count; ++k)
    for (int p = 0; p < n; ++p) {
      const ConstObjectRecord original = before.slot(kept[static_cast<std::size_t>(p)]);
      const bool filled = firstOnSpot({original.PosX(), original.PosY()}, k) == k;
      if (!closeUp || filled) slotOfPlace[static_cast<std::size_t>(k * n + p)] = nextSlot++;
    }
  FUZZ_CHECK(result.kept == n, name, "kept " + std::to_string(result.kept) + ", expected " + std::to_string(n));
  FUZZ_CHECK(result.written == written, name,
             "wrote " + std::to_string(result.written) + " records, expected " + std::to_string(written));

  std::array<std::uint8_t, kSlotSize> expected{};
  for (int p = 0; p < n; ++p) {
    const ConstObjectRecord original = before.slot(kept[static_cast<std::size_t>(p)]);
    for (int k = 0; k <= copies.count; ++k) {
      if (firstOnSpot({original.PosX(), original.PosY()}, k) != k) {
        const int empty = slotOfPlace[static_cast<std::size_t>(k * n + p)];
        if (empty < 0) continue;  // closed up: the place has no slot
        FUZZ_CHECK(AllZero(map, kObjectTableStart + kSlotSize * static_cast<std::size_t>(empty),
                           kObjectTableStart + kSlotSize * static_cast<std::size_t>(empty + 1)),
                   name, Where(empty, "a copy that stands on an earlier record of its object is written"));
        continue;
      }
      std::memcpy(expected.data(), original.bytes().data(), kSlotSize);
      const ObjectRecord record{std::span<std::uint8_t, kSlotSize>(expected)};
      if (k > 0) {
        const Copy copy = copies.copy[static_cast<std::size_t>(k - 1)];
        const Position moved = Place(copy, Position{original.PosX(), original.PosY()});
        record.setPosX(moved.x);
        record.setPosY(moved.y);
        record.setFacing(Face(copy, original.Facing()));
        record.setOwner(OwnerOf(options, original, k));
      }
      if (original.isLinked()) {
        for (int e = 0; e < field::LinkCount; ++e) {
          const std::uint16_t target = original.Links(e);
          const std::uint16_t place = target >= 1 && target <= kSlotCount ? placeOf[target] : 0;
          const ConstObjectRecord linked = place == 0 ? original : before.slot(kept[place - 1u]);
          const int first = firstOnSpot({linked.PosX(), linked.PosY()}, k);
          record.setLinks(e, place == 0 ? 0
                                        : static_cast<std::uint16_t>(
                                              slotOfPlace[static_cast<std::size_t>(place - 1 + first * n)] + 1));
        }
      }
      const int slot = slotOfPlace[static_cast<std::size_t>(k * n + p)];
      const auto actual = map.slot(slot).bytes();
      if (std::memcmp(actual.data(), expected.data(), kSlotSize) == 0) continue;
      std::size_t at = 0;
      while (actual[at] == expected[at]) ++at;
      Fail(name, Where(slot, k == 0 ? "a kept record is not its original with links renumbered"
                                    : "a copy is not its original moved, faced, re-owned and linked") +
                     " (copy of slot " + std::to_string(kept[static_cast<std::size_t>(p)] + 1) + ", byte " +
                     std::to_string(at) + " is " + std::to_string(actual[at]) + ", expected " +
                     std::to_string(expected[at]) + ")");
    }
  }
  FUZZ_CHECK(AllZero(map, kObjectTableStart + kSlotSize * static_cast<std::size_t>(nextSlot), kObjectTableEnd), name,
             "a slot after the last written one is not all zero");
}

FUZZ_NO_COVERAGE void CheckMirroredLand(const LevelImage& map, const MirrorOptions& options, const char* name) {
  const Copies copies = CopiesOf(options.family, options.mode);
  const Land land(map);
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      for (int k = 0; k < copies.count; ++k) {
        const Cell to = Place(copies.copy[static_cast<std::size_t>(k)], Cell{r, c});
        FUZZ_CHECK(land(to.r, to.c) == land(r, c), name,
                   "the land is not symmetric: cell (" + std::to_string(r) + ", " + std::to_string(c) + ")");
      }
    }
  }
}

// Every source cell keeps its land; every other cell is written by exactly one
// turn of exactly one source cell, with that cell's land.
FUZZ_NO_COVERAGE void CheckTurnedLand(const LevelImage& map, const LevelImage& before, int mode, const char* name) {
  const Copies copies = CopiesOf(SymmetryFamily::Turn, mode);
  const Land after(map);
  const Land was(before);
  std::array<std::uint8_t, kMapCells * kMapCells> writes{};
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      if (!TurnLandSource(mode, {r, c})) continue;
      FUZZ_CHECK(after(r, c) == was(r, c), name,
                 "source cell (" + std::to_string(r) + ", " + std::to_string(c) + ") changed");
      for (int k = 0; k < copies.count; ++k) {
        const Cell to = Place(copies.copy[static_cast<std::size_t>(k)], Cell{r, c});
        ++writes[static_cast<std::size_t>(to.r * kMapCells + to.c)];
        FUZZ_CHECK(after(to.r, to.c) == was(r, c), name,
                   "cell (" + std::to_string(to.r) + ", " + std::to_string(to.c) + ") is not the turned cell (" +
                       std::to_string(r) + ", " + std::to_string(c) + ")");
      }
    }
  }
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      const int w = writes[static_cast<std::size_t>(r * kMapCells + c)];
      FUZZ_CHECK(w == (TurnLandSource(mode, {r, c}) ? 0 : 1), name,
                 "cell (" + std::to_string(r) + ", " + std::to_string(c) + ") is covered " + std::to_string(w) +
                     " times by the source sector's turns");
    }
  }
}

void DoSymmetry(Session& s, Script& script) {
  const MirrorOptions options = ReadSymmetryOptions(script);
  const char* name = CommandName(options);
  s.before = s.map;
  const MirrorResult result = MirrorLevel(s.map, options);

  const bool validMode = options.mode >= 0 && options.mode < kModeCount;
  if (!result.ok) {
    FUZZ_CHECK(s.map == s.before, name, "a refused command changed the level: " + result.error);
    FUZZ_CHECK(!result.error.empty(), name, "a refused command gave no reason");
    FUZZ_CHECK(!validMode || (options.objects && RecordsNeeded(options.mode, result.kept) > kSlotCount), name,
               "refused though the objects fit: " + result.error);
    return;
  }
  FUZZ_CHECK(validMode, name, "an unknown mode was accepted");
  CheckOwnerlessBytes(s.map, s.before, name);
  if (options.objects) {
    CheckObjects(s.map, s.before, options, result, name);
  } else {
    FUZZ_CHECK(SameBytes(s.map, s.before, kObjectTableStart, kObjectTableEnd), name,
               "the object table changed with objects off");
  }
  if (!options.land) {
    FUZZ_CHECK(SameBytes(s.map, s.before, 0, kHeightMapSize), name, "the land changed with land off");
  } else if (options.family == SymmetryFamily::Turn) {
    CheckTurnedLand(s.map, s.before, options.mode, name);
  } else {
    CheckMirroredLand(s.map, options, name);
  }

  // Both families: a level just made symmetrical stays as it is.
  s.again = s.map;
  const MirrorResult second = MirrorLevel(s.again, options);
  FUZZ_CHECK(second.ok, name, "the same command again was refused: " + second.error);
  FUZZ_CHECK(s.again == s.map, name, "the same command again changed the level");
}

// A few commands reach everything a longer script would, at a fraction of the cost.
constexpr int kMaxCommands = 4;

void Run(const std::uint8_t* data, std::size_t size) {
  static Session s;
  const FuzzInput input = SplitInput(data, size);
  BuildLevel(input.level, s.map);
  Script script(input.script);
  for (int commands = 0; commands < kMaxCommands && !script.done(); ++commands) DoSymmetry(s, script);
}

}  // namespace
}  // namespace tellurin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tellurin::fuzz::Run(data, size);
  return 0;
}
