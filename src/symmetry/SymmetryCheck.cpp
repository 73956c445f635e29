#include "symmetry/SymmetryCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "symmetry/LandMirror.h"

namespace tellurin {

namespace {

constexpr int kMaxCopies = 3;

Position PositionOf(ConstObjectRecord record) { return {record.PosX(), record.PosY()}; }

int PositionKey(Position p) { return p.x * 256 + p.y; }

// The slots in use, looked up by position: a hash table whose chains run
// through fixed arrays, so that building it allocates nothing per object (a
// pack of levels is checked in one run, and allocation was most of the cost).
class SlotsByPosition {
 public:
  explicit SlotsByPosition(const LevelImage& map) {
    head_.fill(kEnd);
    // Chained from the last slot down, so that each chain lists its slots in ascending order.
    for (int s = kSlotCount - 1; s >= 0; --s) {
      const ConstObjectRecord record = map.slot(s);
      if (record.isEmpty()) continue;
      const int key = PositionKey(PositionOf(record));
      const auto at = static_cast<std::size_t>(s);
      keys_[at] = key;
      next_[at] = head_[Bucket(key)];
      head_[Bucket(key)] = static_cast<std::int16_t>(s);
    }
  }

  // Calls visit(slot) for every slot in use at `p`, in ascending order.
  template <typename Visit>
  void forEachAt(Position p, Visit&& visit) const {
    const int key = PositionKey(p);
    for (int s = head_[Bucket(key)]; s != kEnd; s = next_[static_cast<std::size_t>(s)])
      if (keys_[static_cast<std::size_t>(s)] == key) visit(s);
  }

 private:
  static constexpr int kBucketBits = 12;
  static constexpr std::int16_t kEnd = -1;
  static std::size_t Bucket(int key) {
    return (static_cast<std::uint32_t>(key) * 0x9E3779B1u) >> (32 - kBucketBits);
  }

  std::array<std::int16_t, std::size_t{1} << kBucketBits> head_;
  std::array<std::int16_t, kSlotCount> next_;
  std::array<int, kSlotCount> keys_;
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
  const std::span<const std::uint8_t, kHeightMapSize> before = map.heightMap();
  const std::span<const std::uint8_t, kHeightMapSize> after = std::as_const(mirrored).heightMap();
  constexpr std::size_t kRowSize = kHeightMapSize / kMapCells;
  for (int r = 0; r < kMapCells; ++r) {
    // Rows that match whole, all of them in a symmetrical level, need no look at their cells.
    const std::size_t row = static_cast<std::size_t>(r) * kRowSize;
    if (std::memcmp(before.data() + row, after.data() + row, kRowSize) == 0) continue;
    for (int c = 0; c < kMapCells; ++c) {
      if (map.height(r, c) == mirrored.height(r, c)) continue;
      ++report.differingCells;
      report.differingCellList.push_back({r, c});
    }
  }
}


// The family and mode being checked; a mode that does not exist has an empty
// source sector and makes no copies.
struct Symmetry {
  SymmetryFamily family;
  const SymmetryMode* mode;

  std::span<const Transform> transforms() const {
    return mode != nullptr ? mode->transforms(family) : std::span<const Transform>();
  }
};

bool IsKept(const LevelImage& map, Symmetry symmetry, int slot) {
  const ConstObjectRecord record = map.slot(slot);
  return symmetry.mode != nullptr && !record.isEmpty() && symmetry.mode->inObjectSource(symmetry.family, PositionOf(record));
}

bool AnyLinks(const LevelImage& map, std::span<const int> from, int entry, std::span<const int> to) {
  for (const int a : from)
    for (const int b : to)
      if (map.slot(a).Links(entry) == b + 1) return true;
  return false;
}

// Which objects are originals, which are copies of them, and the slots that
// match each copy of every object of the source sector.
struct CopyMatches {
  // For each slot of the source sector and each copy, the slots that match the
  // copy. Usually one; a duplicated object gives more. A copy that Mirror does
  // not write, since it would stand on its own original or on an earlier copy
  // (a diagonal mirror line), is matched by the record that stands there. The
  // matches of copy k + 1 of slot s are found[begin[s * kMaxCopies + k]] up to
  // the next entry's begin.
  std::vector<int> found;
  std::vector<int> begin = std::vector<int>(kSlotCount * kMaxCopies + 1, 0);
  std::vector<bool> notWritten = std::vector<bool>(kSlotCount * kMaxCopies, false);
  std::span<const int> counterparts(int slot, std::size_t k) const {
    const std::size_t at = static_cast<std::size_t>(slot) * kMaxCopies + k;
    return std::span<const int>(found).subspan(static_cast<std::size_t>(begin[at]),
                                               static_cast<std::size_t>(begin[at + 1] - begin[at]));
  }
  bool written(int slot, std::size_t k) const { return !notWritten[static_cast<std::size_t>(slot) * kMaxCopies + k]; }

  // A copy that lands inside the source sector counts as a copy of the
  // original in the earlier slot, not as an original of its own.
  std::vector<bool> isCopy = std::vector<bool>(kSlotCount, false);
  std::vector<bool> isOriginal = std::vector<bool>(kSlotCount, false);
};

CopyMatches MatchCopies(const LevelImage& map, const SlotsByPosition& slotsAt, Symmetry mode, const OwnerMap& owners,
                        SymmetryReport& report) {
  CopyMatches matches;
  const std::span<const Transform> transforms = mode.transforms();
  const std::size_t copies = std::min<std::size_t>(transforms.size(), kMaxCopies);
  matches.found.reserve(kSlotCount);
  for (int s = 0; s < kSlotCount; ++s) {
    const auto at = static_cast<std::size_t>(s);
    const auto endOfSlot = [&](std::size_t fromCopy) {
      for (std::size_t k = fromCopy; k < kMaxCopies; ++k)
        matches.begin[at * kMaxCopies + k + 1] = static_cast<int>(matches.found.size());
    };
    if (!IsKept(map, mode, s)) {
      endOfSlot(0);
      continue;
    }
    const bool original = !matches.isCopy[at];
    matches.isOriginal[at] = original;
    const ConstObjectRecord record = map.slot(s);
    for (std::size_t k = 0; k < copies; ++k) {
      const int copy = static_cast<int>(k) + 1;
      const int standsThere = WrittenAtTheSameSpot(PositionOf(record), transforms, copy);
      if (standsThere >= 0) {
        matches.notWritten[at * kMaxCopies + k] = true;
        if (standsThere == 0) {
          matches.found.push_back(s);
        } else {
          const std::span<const int> earlier = matches.counterparts(s, static_cast<std::size_t>(standsThere - 1));
          // Copied out first: the span looks into `found`, which the insert may move.
          const std::vector<int> same(earlier.begin(), earlier.end());
          matches.found.insert(matches.found.end(), same.begin(), same.end());
        }
        matches.begin[at * kMaxCopies + k + 1] = static_cast<int>(matches.found.size());
        continue;
      }
      const ExpectedCopy expected = CopyOf(record, transforms[k], OwnerOfCopy(record, owners, copy));
      const std::size_t before = matches.found.size();
      slotsAt.forEachAt(expected.position, [&](int candidate) {
        if (!expected.matches(map.slot(candidate))) return;
        matches.found.push_back(candidate);
        if (original && candidate != s) matches.isCopy[static_cast<std::size_t>(candidate)] = true;
      });
      matches.begin[at * kMaxCopies + k + 1] = static_cast<int>(matches.found.size());
      if (original && matches.found.size() == before)
        report.missingCopies.push_back(
            {s, PositionOf(record), record.Owner(), copy, transforms[k], expected.position, expected.owner});
    }
    endOfSlot(copies);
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
      for (std::size_t k = 0; k < kMaxCopies; ++k) {
        // A copy that is not written repeats no link.
        if (!matches.written(s, k)) continue;
        const std::span<const int> from = matches.counterparts(s, k);
        const std::span<const int> to = matches.counterparts(target, k);
        // A missing copy is reported as such already.
        if (from.empty() || to.empty()) continue;
        if (!AnyLinks(map, from, entry, to))
          report.unpairedLinks.push_back({s, entry, target, static_cast<int>(k) + 1});
      }
    }
  }
}

// Two records alike in every byte but the owner, the facing and the links:
// what Mirror made of an object on a diagonal line before it stopped
// writing a copy onto the object itself.
bool AlikeButForOwner(ConstObjectRecord a, ConstObjectRecord b) {
  if (a.Subtype() != b.Subtype() || a.Type() != b.Type()) return false;
  const std::size_t facing = a.facingOffset();
  for (std::size_t i = 0; i < kSlotSize; ++i) {
    if (i == field::Owner || (facing != 0 && i == facing)) continue;
    if (a.isLinked() && i >= field::Links && i < field::Links + 2 * field::LinkCount) continue;
    if (a.bytes()[i] != b.bytes()[i]) return false;
  }
  return true;
}

void FindStackedDoubles(const LevelImage& map, const SlotsByPosition& slotsAt, SymmetryReport& report) {
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty()) continue;
    int first = -1;
    slotsAt.forEachAt(PositionOf(record), [&](int other) {
      if (first < 0 && other < s && AlikeButForOwner(map.slot(other), record)) first = other;
    });
    if (first >= 0) report.stackedDoubles.push_back({s, first, PositionOf(record)});
  }
}

}  // namespace

std::vector<StackedDouble> FindStackedDoubles(const LevelImage& map) {
  SymmetryReport report;
  FindStackedDoubles(map, SlotsByPosition(map), report);
  return report.stackedDoubles;
}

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
  const Symmetry symmetry{family, FindSymmetryMode(mode)};
  CheckLand(map, family, mode, report);
  const SlotsByPosition slotsAt(map);
  const CopyMatches matches = MatchCopies(map, slotsAt, symmetry, owners, report);
  FindStrays(map, symmetry, matches, report);
  FindUnpairedLinks(map, symmetry, matches, report);
  FindStackedDoubles(map, slotsAt, report);
  return report;
}

void LimitToArea(SymmetryReport& report, const LevelImage& map, const AffectedArea& area) {
  const auto outside = [&](const auto& finding) { return !area.containsObjectAt(finding.position); };
  const auto slotOutside = [&](int slot) { return !area.containsObjectAt(PositionOf(map.slot(slot))); };
  std::erase_if(report.differingCellList, [&](MapCell cell) { return !area.contains(cell); });
  report.differingCells = static_cast<int>(report.differingCellList.size());
  std::erase_if(report.missingCopies, outside);
  std::erase_if(report.strayObjects, outside);
  std::erase_if(report.stackedDoubles, outside);
  std::erase_if(report.unpairedLinks,
                [&](const UnpairedLink& link) { return slotOutside(link.slot) || slotOutside(link.target); });
}

}  // namespace tellurin
