#include "symmetry/SymmetryCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "symmetry/LandMirror.h"

namespace tellurin {

namespace {

constexpr int kMaxCopies = 3;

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
  static std::size_t Bucket(int key) { return (static_cast<std::uint32_t>(key) * 0x9E3779B1u) >> (32 - kBucketBits); }

  std::array<std::int16_t, std::size_t{1} << kBucketBits> head_;
  std::array<std::int16_t, kSlotCount> next_;
  std::array<int, kSlotCount> keys_;
};

using Record = std::array<std::uint8_t, kSlotSize>;

// The bytes of a record that the check compares with a copy: all of them but
// a linked record's links, which are checked against their targets' copies.
Record ComparedWithACopy(ConstObjectRecord record) {
  Record bytes;
  std::copy(record.bytes().begin(), record.bytes().end(), bytes.begin());
  if (record.isLinked()) std::fill_n(bytes.begin() + field::Links, 2 * field::LinkCount, std::uint8_t{0});
  return bytes;
}

// The copy of an object made by one transform, as Mirror writes it: every
// byte of the object, with its position, facing and owner those of the copy.
struct ExpectedCopy {
  Record bytes;

  Position position() const { return {bytes[field::PosX], bytes[field::PosY]}; }
  std::uint8_t owner() const { return bytes[field::Owner]; }
  bool matches(ConstObjectRecord candidate) const {
    const std::uint8_t* other = candidate.bytes().data();
    // A linked record matches only a linked one (the kind is compared), whose links are not compared here.
    if (!ConstObjectRecord(std::span<const std::uint8_t, kSlotSize>(bytes)).isLinked())
      return std::memcmp(other, bytes.data(), kSlotSize) == 0;
    constexpr std::size_t kLinksEnd = field::Links + 2 * field::LinkCount;
    return std::memcmp(other, bytes.data(), field::Links) == 0 &&
           std::memcmp(other + kLinksEnd, bytes.data() + kLinksEnd, kSlotSize - kLinksEnd) == 0;
  }
};

ExpectedCopy CopyOf(ConstObjectRecord record, Transform transform, std::uint8_t owner) {
  ExpectedCopy expected{ComparedWithACopy(record)};
  const ObjectRecord copy(std::span<std::uint8_t, kSlotSize>(expected.bytes));
  const Position moved = TransformPosition(transform, PositionOf(record));
  copy.setPosX(moved.x);
  copy.setPosY(moved.y);
  copy.setOwner(owner);
  if (record.hasFacing()) copy.setFacing(TransformFacing(transform, record.Facing()));
  return expected;
}

// A record's bytes eight at a time, each word mixed in: far quicker than a
// byte-wise hash, for a table that holds every copy looked for.
struct RecordHash {
  std::size_t operator()(const Record& bytes) const {
    std::uint64_t hash = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
      hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
      hash ^= hash >> 29;
    }
    return static_cast<std::size_t>(hash);
  }
};

void CheckLand(const LevelImage& map, SymmetryFamily family, KnownMode mode, SymmetryReport& report) {
  // Only the height map is mirrored: into a scratch level of this thread's,
  // not a copy of the whole level (detection checks a level twelve times).
  static thread_local const std::unique_ptr<LevelImage> scratch = std::make_unique<LevelImage>();
  LevelImage& mirrored = *scratch;
  std::copy(map.heightMap().begin(), map.heightMap().end(), mirrored.heightMap().begin());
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
  return symmetry.mode != nullptr && !record.isEmpty() &&
         symmetry.mode->inObjectSource(symmetry.family, PositionOf(record));
}

// Whether a record of `from` links at `entry` to one of `to` (ascending slots).
bool AnyLinks(const LevelImage& map, std::span<const int> from, int entry, std::span<const int> to) {
  return std::any_of(from.begin(), from.end(), [&](int a) {
    return std::binary_search(to.begin(), to.end(), static_cast<int>(map.slot(a).Links(entry)) - 1);
  });
}

// Which objects are originals, which are copies of them, and the slots that
// match each copy of every object of the source sector.
struct CopyMatches {
  // For each slot of the source sector and each copy, the slots that match the
  // copy. Usually one; a duplicated object gives more. A copy that Mirror does
  // not write, since it would stand on its own original or on an earlier copy
  // (a diagonal mirror line), is matched by the record that stands there. The
  // matches of copy k + 1 of slot s are found[range[s * kMaxCopies + k]].
  // Objects stacked on one spot expect the same copy: they share one list.
  std::vector<int> found;
  std::vector<std::pair<int, int>> range = std::vector<std::pair<int, int>>(kSlotCount * kMaxCopies, {0, 0});
  std::vector<bool> notWritten = std::vector<bool>(kSlotCount * kMaxCopies, false);
  std::span<const int> counterparts(int slot, std::size_t k) const {
    const auto [from, to] = range[static_cast<std::size_t>(slot) * kMaxCopies + k];
    return std::span<const int>(found).subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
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
  // The slots found for each copy looked for, and whether an original has claimed them as its copies.
  struct Group {
    std::pair<int, int> range;
    bool claimed = false;
  };
  std::unordered_map<Record, Group, RecordHash> groups;
  for (int s = 0; s < kSlotCount; ++s) {
    const auto at = static_cast<std::size_t>(s);
    if (!IsKept(map, mode, s)) continue;
    const bool original = !matches.isCopy[at];
    matches.isOriginal[at] = original;
    const ConstObjectRecord record = map.slot(s);
    for (std::size_t k = 0; k < copies; ++k) {
      const int copy = static_cast<int>(k) + 1;
      std::pair<int, int>& range = matches.range[at * kMaxCopies + k];
      const int standsThere = WrittenAtTheSameSpot(PositionOf(record), transforms, copy);
      if (standsThere >= 0) {
        matches.notWritten[at * kMaxCopies + k] = true;
        if (standsThere == 0) {
          range = {static_cast<int>(matches.found.size()), static_cast<int>(matches.found.size()) + 1};
          matches.found.push_back(s);
        } else {
          range = matches.range[at * kMaxCopies + static_cast<std::size_t>(standsThere - 1)];
        }
        continue;
      }
      const ExpectedCopy expected = CopyOf(record, transforms[k], OwnerOfCopy(record, owners, copy));
      auto [group, isNew] = groups.try_emplace(expected.bytes);
      if (isNew) {
        group->second.range.first = static_cast<int>(matches.found.size());
        slotsAt.forEachAt(expected.position(), [&](int candidate) {
          if (expected.matches(map.slot(candidate))) matches.found.push_back(candidate);
        });
        group->second.range.second = static_cast<int>(matches.found.size());
      }
      range = group->second.range;
      if (!original) continue;
      if (range.first == range.second) {
        report.missingCopies.push_back(
            {s, PositionOf(record), record.Owner(), copy, transforms[k], expected.position(), expected.owner()});
      } else if (!group->second.claimed) {
        group->second.claimed = true;
        for (const int candidate : matches.counterparts(s, k))
          if (candidate != s) matches.isCopy[static_cast<std::size_t>(candidate)] = true;
      }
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

// The slot a link entry names when a record stands there, else -1.
int NamedObject(const LevelImage& map, int value) {
  if (value < 1 || value > kSlotCount || map.slot(value - 1).isEmpty()) return -1;
  return value - 1;
}

// Every link of an original is what Mirror makes of it, and so is the same
// link in each written copy: a link to a kept object in the area names the
// same copy of it; any other link is cut to 0 in the copies, and in the
// original too unless its target stays where it is (outside the area).
void FindUnpairedLinks(const LevelImage& map, Symmetry mode, const CopyMatches& matches, const AffectedArea& area,
                       SymmetryReport& report) {
  const auto inArea = [&](int slot) { return area.containsObjectAt(PositionOf(map.slot(slot))); };
  // Objects stacked on one spot share their lists of copies, and ask the same
  // questions of them: each is answered once (a table of stacked objects
  // would otherwise take a time that grows with the square of their number).
  std::unordered_map<std::uint64_t, bool> answers;
  const auto once = [&](std::span<const int> a, std::span<const int> b, int entry, bool extra, auto&& ask) {
    if (a.size() * std::max<std::size_t>(b.size(), 1) < 16) return ask();
    const auto offset = [&](std::span<const int> list) {
      return static_cast<std::uint64_t>(list.empty() ? 0 : list.data() - matches.found.data());
    };
    const std::uint64_t key = (offset(a) << 36) | (offset(b) << 8) | static_cast<std::uint64_t>(entry) << 1 | extra;
    const auto [answer, isNew] = answers.try_emplace(key, false);
    if (isNew) answer->second = ask();
    return answer->second;
  };
  for (int s = 0; s < kSlotCount; ++s) {
    if (!matches.isOriginal[static_cast<std::size_t>(s)] || !map.slot(s).isLinked()) continue;
    for (int entry = 0; entry < field::LinkCount; ++entry) {
      const int target = NamedObject(map, map.slot(s).Links(entry));
      const bool repeated = target >= 0 && IsKept(map, mode, target) && inArea(target);
      if (target >= 0 && !repeated && inArea(target)) {
        report.unpairedLinks.push_back({s, entry, target, 0, LinkFault::Cut});
        continue;
      }
      for (std::size_t k = 0; k < kMaxCopies; ++k) {
        // A copy that is not written repeats no link.
        if (!matches.written(s, k)) continue;
        const std::span<const int> from = matches.counterparts(s, k);
        // A missing copy is reported as such already.
        if (from.empty()) continue;
        if (repeated) {
          const std::span<const int> to = matches.counterparts(target, k);
          if (!to.empty() && !once(from, to, entry, false, [&] { return AnyLinks(map, from, entry, to); }))
            report.unpairedLinks.push_back({s, entry, target, static_cast<int>(k) + 1});
          continue;
        }
        const auto namesNothing = [&](int c) { return NamedObject(map, map.slot(c).Links(entry)) < 0; };
        if (!once(from, {}, entry, true, [&] { return std::any_of(from.begin(), from.end(), namesNothing); }))
          report.unpairedLinks.push_back(
              {s, entry, NamedObject(map, map.slot(from[0]).Links(entry)), static_cast<int>(k) + 1, LinkFault::Extra});
      }
    }
  }
  if (area.wholeMap()) return;
  // An object outside the area stays as it is, but an object in the area that
  // Mirror does not keep is made anew (or dropped): a link to it is cut.
  for (int s = 0; s < kSlotCount; ++s) {
    if (map.slot(s).isEmpty() || !map.slot(s).isLinked() || inArea(s)) continue;
    for (int entry = 0; entry < field::LinkCount; ++entry) {
      const int target = NamedObject(map, map.slot(s).Links(entry));
      if (target >= 0 && inArea(target) && !IsKept(map, mode, target))
        report.unpairedLinks.push_back({s, entry, target, 0, LinkFault::Cut});
    }
  }
}

// Two records alike in every byte but the owner, the facing and the links
// are what Mirror made of an object on a diagonal line before it stopped
// writing a copy onto the object itself. These are the bytes compared, the
// others as 0.
Record ComparedBytes(ConstObjectRecord record) {
  Record bytes;
  std::copy(record.bytes().begin(), record.bytes().end(), bytes.begin());
  bytes[field::Owner] = 0;
  if (const std::size_t facing = record.facingOffset(); facing != 0) bytes[facing] = 0;
  if (record.isLinked()) std::fill_n(bytes.begin() + field::Links, 2 * field::LinkCount, std::uint8_t{0});
  return bytes;
}

// Objects on one spot are sorted by what is compared, so that each double
// finds the first record it is alike: a time that stays near linear however
// many objects share a spot.
void FindStackedDoubles(const LevelImage& map, SymmetryReport& report) {
  struct Entry {
    int key;
    Record bytes;
    int slot;
    auto operator<=>(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (!record.isEmpty()) entries.push_back({PositionKey(PositionOf(record)), ComparedBytes(record), s});
  }
  std::sort(entries.begin(), entries.end());
  for (std::size_t i = 1, first = 0; i < entries.size(); ++i) {
    if (entries[i].key != entries[first].key || entries[i].bytes != entries[first].bytes) {
      first = i;
      continue;
    }
    report.stackedDoubles.push_back({entries[i].slot, entries[first].slot, PositionOf(map.slot(entries[i].slot))});
  }
  std::sort(report.stackedDoubles.begin(), report.stackedDoubles.end(),
            [](const StackedDouble& a, const StackedDouble& b) { return a.slot < b.slot; });
}

}  // namespace

std::vector<StackedDouble> FindStackedDoubles(const LevelImage& map) {
  SymmetryReport report;
  FindStackedDoubles(map, report);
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

FindingCounts CountsOf(const SymmetryReport& report) {
  return {report.differingCells, static_cast<int>(report.missingCopies.size()),
          static_cast<int>(report.strayObjects.size()), static_cast<int>(report.unpairedLinks.size())};
}

SymmetryReport CheckSymmetryOnly(const LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners,
                                 const AffectedArea& area) {
  SymmetryReport report;
  const Symmetry symmetry{family, &mode.row()};
  CheckLand(map, family, mode, report);
  const SlotsByPosition slotsAt(map);
  const CopyMatches matches = MatchCopies(map, slotsAt, symmetry, owners, report);
  FindStrays(map, symmetry, matches, report);
  FindUnpairedLinks(map, symmetry, matches, area, report);
  return report;
}

SymmetryReport CheckSymmetry(const LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners,
                             const AffectedArea& area) {
  SymmetryReport report = CheckSymmetryOnly(map, family, mode, owners, area);
  FindStackedDoubles(map, report);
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
  // A cut link matters where its target is; the others where their object is.
  std::erase_if(report.unpairedLinks, [&](const UnpairedLink& link) {
    if (link.fault == LinkFault::Cut) return slotOutside(link.target);
    return slotOutside(link.slot) || (link.fault == LinkFault::NotRepeated && slotOutside(link.target));
  });
}

}  // namespace tellurin
