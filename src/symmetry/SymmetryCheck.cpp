#include "symmetry/SymmetryCheck.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "symmetry/LandMirror.h"

namespace tellurin {

namespace {

constexpr int kMaxCopies = 3;

Position PositionOf(ConstObjectRecord record) { return {record.PosX(), record.PosY()}; }

int PositionKey(Position p) { return p.x * 256 + p.y; }

// The slots in use, looked up by position.
class SlotsByPosition {
 public:
  explicit SlotsByPosition(const LevelImage& map) {
    for (int s = 0; s < kSlotCount; ++s) {
      const ConstObjectRecord record = map.slot(s);
      if (!record.isEmpty()) slots_[PositionKey(PositionOf(record))].push_back(s);
    }
  }

  const std::vector<int>& at(Position p) const {
    static const std::vector<int> kNone;
    const auto it = slots_.find(PositionKey(p));
    return it == slots_.end() ? kNone : it->second;
  }

 private:
  std::unordered_map<int, std::vector<int>> slots_;
};

// What the copy of an object made by one transform looks like, as far as the
// check compares it.
struct ExpectedCopy {
  std::uint8_t subtype = 0;
  std::uint8_t type = 0;
  Position position;
  std::uint8_t owner = 0;
  bool hasFacing = false;
  std::uint8_t facing = 0;

  bool matches(ConstObjectRecord candidate) const {
    if (candidate.Subtype() != subtype || candidate.Type() != type) return false;
    if (PositionOf(candidate) != position || candidate.Owner() != owner) return false;
    return !hasFacing || candidate.Facing() == facing;
  }
};

ExpectedCopy CopyOf(ConstObjectRecord record, Transform transform, std::uint8_t owner) {
  ExpectedCopy expected;
  expected.subtype = record.Subtype();
  expected.type = record.Type();
  expected.position = TransformPosition(transform, PositionOf(record));
  expected.owner = owner;
  expected.hasFacing = record.hasFacing();
  if (expected.hasFacing) expected.facing = TransformFacing(transform, record.Facing());
  return expected;
}

void CheckLand(const LevelImage& map, SymmetryFamily family, int mode, SymmetryReport& report) {
  LevelImage mirrored = map;
  SymmetrizeLand(mirrored, family, mode);
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      if (map.height(r, c) == mirrored.height(r, c)) continue;
      ++report.differingCells;
      report.differingCellList.push_back({r, c});
    }
  }
}

// For each slot of the source sector and each copy, the slots that match the
// copy. Usually one; a copy that falls on its own original (the diagonal
// modes) or a duplicated object gives more.
using Counterparts = std::array<std::vector<int>, kMaxCopies>;

// The family and mode being checked.
struct Symmetry {
  SymmetryFamily family;
  int mode;
};

bool IsKept(const LevelImage& map, Symmetry symmetry, int slot) {
  const ConstObjectRecord record = map.slot(slot);
  return !record.isEmpty() && InObjectSourceSector(symmetry.family, symmetry.mode, PositionOf(record));
}

bool AnyLinks(const LevelImage& map, const std::vector<int>& from, int entry, const std::vector<int>& to) {
  for (const int a : from)
    for (const int b : to)
      if (map.slot(a).Links(entry) == b + 1) return true;
  return false;
}

// Which objects are originals, which are copies of them, and the slots that
// match each copy of every object of the source sector.
struct CopyMatches {
  std::vector<Counterparts> counterparts = std::vector<Counterparts>(kSlotCount);
  // On a diagonal mirror line a copy lands inside the source sector; it counts
  // as a copy of the original in the earlier slot (where Mirror writes the
  // originals), not as an original of its own.
  std::vector<bool> isCopy = std::vector<bool>(kSlotCount, false);
  std::vector<bool> isOriginal = std::vector<bool>(kSlotCount, false);
};

CopyMatches MatchCopies(const LevelImage& map, Symmetry mode, const OwnerMap& owners, SymmetryReport& report) {
  CopyMatches matches;
  const SlotsByPosition slotsAt(map);
  const std::span<const Transform> transforms = TransformsForMode(mode.family, mode.mode);
  const std::size_t copies = std::min<std::size_t>(transforms.size(), kMaxCopies);
  for (int s = 0; s < kSlotCount; ++s) {
    if (!IsKept(map, mode, s)) continue;
    const auto at = static_cast<std::size_t>(s);
    const bool original = !matches.isCopy[at];
    matches.isOriginal[at] = original;
    const ConstObjectRecord record = map.slot(s);
    for (std::size_t k = 0; k < copies; ++k) {
      const int copy = static_cast<int>(k) + 1;
      const ExpectedCopy expected = CopyOf(record, transforms[k], OwnerOfCopy(record, owners, copy));
      std::vector<int>& found = matches.counterparts[at][k];
      for (const int candidate : slotsAt.at(expected.position)) {
        if (!expected.matches(map.slot(candidate))) continue;
        found.push_back(candidate);
        if (original && candidate != s) matches.isCopy[static_cast<std::size_t>(candidate)] = true;
      }
      if (original && found.empty())
        report.missingCopies.push_back(
            {s, PositionOf(record), record.Owner(), copy, transforms[k], expected.position, expected.owner});
    }
  }
  return matches;
}

void FindStrays(const LevelImage& map, Symmetry mode, const CopyMatches& matches, SymmetryReport& report) {
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || IsKept(map, mode, s) || matches.isCopy[static_cast<std::size_t>(s)]) continue;
    report.strayObjects.push_back({s, PositionOf(record), record.Owner()});
  }
}

void FindUnpairedLinks(const LevelImage& map, Symmetry mode, const CopyMatches& matches, SymmetryReport& report) {
  for (int s = 0; s < kSlotCount; ++s) {
    if (!matches.isOriginal[static_cast<std::size_t>(s)] || !map.slot(s).isLinked()) continue;
    for (int entry = 0; entry < field::LinkCount; ++entry) {
      const int value = map.slot(s).Links(entry);
      if (value == 0 || value > kSlotCount) continue;
      const int target = value - 1;
      // Mirror clears links to objects outside the source sector; only links
      // between kept objects are repeated between their copies.
      if (!IsKept(map, mode, target)) continue;
      const Counterparts& from = matches.counterparts[static_cast<std::size_t>(s)];
      const Counterparts& to = matches.counterparts[static_cast<std::size_t>(target)];
      for (std::size_t k = 0; k < kMaxCopies; ++k) {
        // A missing copy is reported as such already.
        if (from[k].empty() || to[k].empty()) continue;
        if (!AnyLinks(map, from[k], entry, to[k]))
          report.unpairedLinks.push_back({s, entry, target, static_cast<int>(k) + 1});
      }
    }
  }
}

}  // namespace

std::vector<int> SymmetryReport::objectsBreakingSymmetry() const {
  std::vector<int> slots;
  for (const MissingCopy& missing : missingCopies) slots.push_back(missing.slot);
  for (const StrayObject& stray : strayObjects) slots.push_back(stray.slot);
  for (const UnpairedLink& link : unpairedLinks) slots.push_back(link.slot);
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

SymmetryReport CheckSymmetry(const LevelImage& map, SymmetryFamily family, int mode, const OwnerMap& owners) {
  SymmetryReport report;
  const Symmetry symmetry{family, mode};
  CheckLand(map, family, mode, report);
  const CopyMatches matches = MatchCopies(map, symmetry, owners, report);
  FindStrays(map, symmetry, matches, report);
  FindUnpairedLinks(map, symmetry, matches, report);
  return report;
}

}  // namespace tellurin
