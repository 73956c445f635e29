#include "symmetry/ObjectMirror.h"

#include <algorithm>
#include <memory>

#include "symmetry/Transforms.h"

namespace tellurin {

namespace {

bool IsValidMode(int mode) { return mode >= 0 && mode < kModeCount; }

// Link entry e (0..9) of a record, as stored: two bytes, little-endian.
std::uint8_t* LinkBytes(ObjectRecord record, int e) {
  return record.bytes().data() + field::Links + 2 * static_cast<std::size_t>(e);
}

bool IsKept(ConstObjectRecord record, int mode) {
  return !record.isEmpty() && InObjectSourceSector(mode, {record.PosX(), record.PosY()});
}

// Whole 55-byte records at places 1..2000. Reused between runs so that a
// mirror costs no allocation after the first one; every run overwrites the
// places it uses before reading them.
class RecordList {
 public:
  using Record = std::array<std::uint8_t, kSlotSize>;

  static RecordList& ForThisThread() {
    thread_local std::unique_ptr<RecordList> list = std::make_unique<RecordList>();
    return *list;
  }

  // place is 1-based, 1..kRecordCapacity.
  ObjectRecord at(int place) { return ObjectRecord(std::span<std::uint8_t, kSlotSize>(records_[Index(place)])); }
  const Record& bytes(int place) const { return records_[Index(place)]; }
  void put(int place, std::span<const std::uint8_t, kSlotSize> record) {
    std::copy(record.begin(), record.end(), records_[Index(place)].begin());
  }

 private:
  static std::size_t Index(int place) { return static_cast<std::size_t>(place - 1); }
  std::array<Record, kRecordCapacity> records_{};
};

// For each 1-based slot number, the place its record was kept at, or 0.
class NewIndex {
 public:
  void set(int slotNumber, int place) { places_[static_cast<std::size_t>(slotNumber)] = static_cast<std::uint16_t>(place); }
  // A link entry may hold any 16-bit value; one that names no slot maps to 0.
  std::uint16_t operator[](std::uint16_t slotNumber) const {
    return slotNumber <= kSlotCount ? places_[slotNumber] : std::uint16_t{0};
  }

 private:
  std::array<std::uint16_t, kSlotCount + 1> places_{};  // entry 0 unused: 0 means "no link"
};

// The kept records, in slot order, at places 1..n.
int Collect(const LevelImage& map, int mode, RecordList& list, NewIndex& newIndex) {
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const ConstObjectRecord record = map.slot(i);
    if (!IsKept(record, mode)) continue;
    ++n;
    list.put(n, record.bytes());
    newIndex.set(i + 1, n);
  }
  return n;
}

// Links of kept records follow their targets to the new places; a
// target that was not kept, or a value that names no slot, becomes 0.
void RenumberLinks(RecordList& list, int n, const NewIndex& newIndex) {
  for (int place = 1; place <= n; ++place) {
    const ObjectRecord record = list.at(place);
    if (!record.isLinked()) continue;
    for (int e = 0; e < field::LinkCount; ++e) {
      std::uint8_t* link = LinkBytes(record, e);
      const std::uint16_t entry = TwoCharsToInt(link);
      if (entry != 0) IntToTwoChars(newIndex[entry], link);
    }
  }
}

// Copy k of every kept record, at places k*n + 1 .. (k+1)*n.
void MakeCopies(RecordList& list, int n, std::span<const Transform> transforms, const OwnerMap& owners) {
  for (int place = 1; place <= n; ++place) {
    const ConstObjectRecord kept(std::span<const std::uint8_t, kSlotSize>(list.bytes(place)));
    const bool linked = kept.isLinked();
    for (std::size_t t = 0; t < transforms.size(); ++t) {
      const int k = static_cast<int>(t) + 1;
      const int copyPlace = k * n + place;
      list.put(copyPlace, kept.bytes());
      const ObjectRecord copy = list.at(copyPlace);

      const Position moved = TransformPosition(transforms[t], {kept.PosX(), kept.PosY()});
      copy.setPosX(moved.x);
      copy.setPosY(moved.y);
      if (kept.hasFacing()) copy.setFacing(TransformFacing(transforms[t], kept.Facing()));
      if (linked) {
        // Renumbered entries are at most n, so entry + k*n stays within 4n <= 2000.
        for (int e = 0; e < field::LinkCount; ++e) {
          std::uint8_t* link = LinkBytes(copy, e);
          const std::uint16_t entry = TwoCharsToInt(link);
          if (entry != 0) IntToTwoChars(static_cast<std::uint16_t>(entry + k * n), link);
        }
      }
      copy.setOwner(OwnerOfCopy(kept, owners, k));
    }
  }
}

// The table becomes places 1..count followed by empty slots.
void WriteTable(LevelImage& map, const RecordList& list, int count) {
  const auto table = map.objectTable();
  std::fill(table.begin(), table.end(), std::uint8_t{0});
  for (int place = 1; place <= count; ++place) {
    const auto& record = list.bytes(place);
    std::copy(record.begin(), record.end(), table.begin() + static_cast<std::ptrdiff_t>(kSlotSize) * (place - 1));
  }
}

}  // namespace

std::int16_t OwnerFor(const OwnerMap& owners, std::int16_t owner) {
  if (owner < 0 || owner > kOwnerGreen) return owner;
  const std::uint8_t chosen = owners[static_cast<std::size_t>(owner)];
  // An entry outside 0..3 stands for a group with no button selected.
  return chosen <= kOwnerGreen ? std::int16_t{chosen} : owner;
}

std::uint8_t OwnerOfCopy(ConstObjectRecord record, const OwnerMap& owners, int copy) {
  const std::uint8_t owner = record.Owner();
  // Linked records and neutral objects keep their owner in every copy.
  if (record.isLinked() || owner == kOwnerNeutral) return owner;
  std::int16_t result = owner;
  for (int k = 0; k < copy; ++k) result = OwnerFor(owners, result);
  return static_cast<std::uint8_t>(result);
}

std::uint16_t TwoCharsToInt(const std::uint8_t* twoBytes) {
  return static_cast<std::uint16_t>(twoBytes[0] + 256 * twoBytes[1]);
}

void IntToTwoChars(std::uint16_t value, std::uint8_t* twoBytes) {
  twoBytes[0] = static_cast<std::uint8_t>(value % 256);
  twoBytes[1] = static_cast<std::uint8_t>(value / 256);
}

int CountKeptObjects(const LevelImage& map, int mode) {
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i)
    if (IsKept(map.slot(i), mode)) ++n;
  return n;
}

int RecordsNeeded(int mode, int kept) {
  return kept * (1 + static_cast<int>(TransformsForMode(mode).size()));
}

MirrorObjectsResult MirrorObjects(LevelImage& map, int mode, const OwnerMap& owners) {
  MirrorObjectsResult result;
  if (!IsValidMode(mode)) {
    result.ok = false;
    return result;
  }
  RecordList& list = RecordList::ForThisThread();
  NewIndex newIndex;
  const int n = Collect(map, mode, list, newIndex);
  result.kept = n;
  const int needed = RecordsNeeded(mode, n);
  if (needed > kRecordCapacity) {
    result.ok = false;  // the table could not hold them: leave it as it is
    return result;
  }
  RenumberLinks(list, n, newIndex);
  MakeCopies(list, n, TransformsForMode(mode), owners);
  WriteTable(map, list, needed);
  result.written = needed;
  return result;
}

}  // namespace tellurin
