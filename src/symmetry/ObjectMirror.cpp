#include "symmetry/ObjectMirror.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "level/OwnerName.h"


namespace tellurin {

namespace {

// Link entry e (0..9) of a record, as stored: two bytes, little-endian.
std::uint8_t* LinkBytes(ObjectRecord record, int e) {
  return record.bytes().data() + field::Links + 2 * static_cast<std::size_t>(e);
}

bool IsKept(ConstObjectRecord record, SymmetryFamily family, const SymmetryMode& mode) {
  return !record.isEmpty() && mode.inObjectSource(family, {record.PosX(), record.PosY()});
}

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

// The object table as raw records. Every slot number used below is one the
// loops derive themselves, within 0..1999, so accesses are not checked again.
class Table {
 public:
  explicit Table(LevelImage& map) : bytes_(map.objectTable().data()) {}
  std::uint8_t* at(int slot) const { return bytes_ + kSlotSize * static_cast<std::size_t>(slot); }
  ObjectRecord record(int slot) const { return ObjectRecord(std::span<std::uint8_t, kSlotSize>(at(slot), kSlotSize)); }
  ConstObjectRecord constRecord(int slot) const {
    return ConstObjectRecord(std::span<const std::uint8_t, kSlotSize>(at(slot), kSlotSize));
  }

 private:
  std::uint8_t* bytes_;
};

// The slots of the kept objects, in slot order: the object at keptSlots[p - 1]
// goes to place p. linkedPlaces lists the places that hold linked records.
struct KeptObjects {
  std::array<std::uint16_t, kSlotCount> keptSlots;
  int n = 0;
  NewIndex newIndex;
  std::array<std::uint16_t, kSlotCount> linkedPlaces;
  int linked = 0;
};

void FindKept(const Table& table, SymmetryFamily family, const SymmetryMode& mode, KeptObjects& kept) {
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    if (!IsKept(table.constRecord(i), family, mode)) continue;
    kept.keptSlots[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(i);
    ++n;
    kept.newIndex.set(i + 1, n);
  }
  kept.n = n;
}

// The kept records move to places 1..n, in slot order. Place p is never
// after the slot it takes its record from, so moving them front to back
// overwrites only records already moved or dropped. The linked ones are
// noted on the way.
void MoveKeptToFront(const Table& table, KeptObjects& kept) {
  int linked = 0;
  for (int place = 1; place <= kept.n; ++place) {
    const int slot = kept.keptSlots[static_cast<std::size_t>(place - 1)];
    if (slot != place - 1) std::memcpy(table.at(place - 1), table.at(slot), kSlotSize);
    if (table.record(place - 1).isLinked())
      kept.linkedPlaces[static_cast<std::size_t>(linked++)] = static_cast<std::uint16_t>(place);
  }
  kept.linked = linked;
}

// Rewrites every link entry of a record that is not 0 as `map(entry)`; an
// entry of 0 means no link and stays.
template <typename Map>
void RewriteLinks(ObjectRecord record, Map&& map) {
  for (int e = 0; e < field::LinkCount; ++e) {
    std::uint8_t* link = LinkBytes(record, e);
    const std::uint16_t entry = TwoCharsToInt(link);
    if (entry != 0) IntToTwoChars(map(entry), link);
  }
}

// Links of kept records follow their targets to the new places; a
// target that was not kept, or a value that names no slot, becomes 0.
void RenumberLinks(const Table& table, const KeptObjects& kept) {
  for (int i = 0; i < kept.linked; ++i)
    RewriteLinks(table.record(kept.linkedPlaces[static_cast<std::size_t>(i)] - 1),
                 [&](std::uint16_t entry) { return kept.newIndex[entry]; });
}

Position PositionAt(const Table& table, int place) {
  const ConstObjectRecord record = table.constRecord(place - 1);
  return {record.PosX(), record.PosY()};
}

// Copy k of every kept record, at places k*n + 1 .. (k+1)*n, made from the
// kept record at places 1..n. A copy that would stand on a record written
// before it leaves its place empty, and links to it name that record.
void MakeCopy(const Table& table, const KeptObjects& kept, std::span<const Transform> transforms, int k,
              const OwnerMap& owners) {
  const int n = kept.n;
  const Transform t = transforms[static_cast<std::size_t>(k - 1)];
  for (int place = 1; place <= n; ++place) {
    const ConstObjectRecord original = table.constRecord(place - 1);
    const ObjectRecord copy = table.record(k * n + place - 1);
    if (WrittenAtTheSameSpot(PositionAt(table, place), transforms, k) >= 0) {
      std::fill(copy.bytes().begin(), copy.bytes().end(), std::uint8_t{0});
      continue;
    }
    std::memcpy(copy.bytes().data(), original.bytes().data(), kSlotSize);
    const Position moved = TransformPosition(t, {original.PosX(), original.PosY()});
    copy.setPosX(moved.x);
    copy.setPosY(moved.y);
    if (copy.hasFacing()) copy.setFacing(TransformFacing(t, original.Facing()));
    copy.setOwner(OwnerOfCopy(original, owners, k));
  }
  // Renumbered entries are at most n, so entry + k*n stays within 4n <= 2000.
  for (int i = 0; i < kept.linked; ++i) {
    const ObjectRecord copy = table.record(k * n + kept.linkedPlaces[static_cast<std::size_t>(i)] - 1);
    if (copy.isEmpty()) continue;
    RewriteLinks(copy, [&](std::uint16_t entry) {
      const int first = WrittenAtTheSameSpot(PositionAt(table, entry), transforms, k);
      return static_cast<std::uint16_t>(entry + (first >= 0 ? first : k) * n);
    });
  }
}

// Returns the number of records written, kept ones included.
int MakeCopies(const Table& table, const KeptObjects& kept, std::span<const Transform> transforms,
               const OwnerMap& owners) {
  int written = kept.n;
  for (int k = 1; k <= static_cast<int>(transforms.size()); ++k) {
    MakeCopy(table, kept, transforms, k, owners);
    for (int place = 1; place <= kept.n; ++place)
      if (!table.constRecord(k * kept.n + place - 1).isEmpty()) ++written;
  }
  return written;
}

// Slots after the last record written are emptied.
void ClearFrom(LevelImage& map, int count) {
  const auto table = map.objectTable();
  std::fill(table.begin() + static_cast<std::ptrdiff_t>(kSlotSize) * count, table.end(), std::uint8_t{0});
}

}  // namespace

// Copy k stands on a spot taken already when a mirror line runs through the
// record (the backslash mirror of the diagonal modes maps its line onto
// itself), or when two copies coincide (in mode 5 the half turn and the slash
// mirror of a point on the backslash line). Turns have no such points: their
// centre lies between cells.
int WrittenAtTheSameSpot(Position original, std::span<const Transform> transforms, int k) {
  const Position spot = TransformPosition(transforms[static_cast<std::size_t>(k - 1)], original);
  if (spot == original) return 0;
  for (int j = 1; j < k; ++j)
    if (TransformPosition(transforms[static_cast<std::size_t>(j - 1)], original) == spot) return j;
  return -1;
}

std::string OwnerMapLetters(const OwnerMap& owners) {
  std::string text;
  for (const std::uint8_t owner : owners) text += owner < kPlayerColours.size() ? kPlayerColours[owner].letter : '?';
  return text;
}

std::int16_t OwnerFor(const OwnerMap& owners, std::int16_t owner) {
  if (owner < 0 || owner > kOwnerGreen) return owner;
  const std::uint8_t chosen = owners[static_cast<std::size_t>(owner)];
  // An entry outside 0..3 stands for a group with no button selected.
  return chosen <= kOwnerGreen ? chosen : owner;
}

std::uint8_t OwnerOfCopy(ConstObjectRecord record, const OwnerMap& owners, int copy) {
  const std::uint8_t owner = record.Owner();
  // Linked records and neutral objects keep their owner in every copy.
  if (record.isLinked() || owner == kOwnerNeutral) return owner;
  std::int16_t result = owner;
  for (int k = 0; k < copy; ++k) result = OwnerFor(owners, result);
  return static_cast<std::uint8_t>(result);
}

int CountKeptObjects(const LevelImage& map, SymmetryFamily family, int mode) {
  const SymmetryMode* row = FindSymmetryMode(mode);
  if (row == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i)
    if (IsKept(map.slot(i), family, *row)) ++n;
  return n;
}

int RecordsNeeded(int mode, int kept) {
  const SymmetryMode* row = FindSymmetryMode(mode);
  return row != nullptr ? kept * (1 + row->copies()) : kept;
}

MirrorObjectsResult ReplicateObjects(LevelImage& map, SymmetryFamily family, int mode, const OwnerMap& owners) {
  MirrorObjectsResult result;
  const SymmetryMode* row = FindSymmetryMode(mode);
  if (row == nullptr) {
    result.ok = false;
    return result;
  }
  // The table is rebuilt in place: kept records to the front, copies after them.
  const Table table(map);
  KeptObjects kept;
  FindKept(table, family, *row, kept);
  result.kept = kept.n;
  const int needed = RecordsNeeded(mode, kept.n);
  if (needed > kRecordCapacity) {
    result.ok = false;  // the table could not hold them: leave it as it is
    return result;
  }
  MoveKeptToFront(table, kept);
  RenumberLinks(table, kept);
  result.written = MakeCopies(table, kept, row->transforms(family), owners);
  ClearFrom(map, needed);
  return result;
}

}  // namespace tellurin
