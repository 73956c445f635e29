#include "symmetry/ObjectMirror.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "symmetry/Transforms.h"

namespace tellurin {

namespace {

bool IsValidMode(int mode) { return mode >= 0 && mode < kModeCount; }

// `a` when `pick` holds, else `b`. Records of every kind come mixed in a
// table, so a choice per record must not become a jump, which would be
// mispredicted about as often as taken; a mask keeps it straight-line code.
template <typename Int>
Int Choose(bool pick, Int a, Int b) {
  const auto mask = static_cast<Int>(-static_cast<int>(pick));
  return static_cast<Int>((a & mask) | (b & ~mask));
}

// Link entry e (0..9) of a record, as stored: two bytes, little-endian.
std::uint8_t* LinkBytes(ObjectRecord record, int e) {
  return record.bytes().data() + field::Links + 2 * static_cast<std::size_t>(e);
}

template <typename Byte>
bool IsKept(BasicObjectRecord<Byte> record, SymmetryFamily family, int mode) {
  return !record.isEmpty() && InObjectSourceSector(family, mode, {record.PosX(), record.PosY()});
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

// Whether a slot is kept depends on where its object lies, which follows no
// pattern, so the loop does not branch on it: every slot is written down at
// the next free entry, and only a kept one advances past it.
void FindKept(const Table& table, SymmetryFamily family, int mode, KeptObjects& kept) {
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const bool keep = IsKept(table.record(i), family, mode);
    kept.keptSlots[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(i);
    n += static_cast<int>(keep);
    kept.newIndex.set(i + 1, Choose(keep, n, 0));
  }
  kept.n = n;
}

// The kept records move to places 1..n, in slot order. Place p is never
// after the slot it takes its record from, so moving them front to back
// overwrites only records already moved or dropped. The linked ones are
// noted on the way, again without a branch.
void MoveKeptToFront(const Table& table, KeptObjects& kept) {
  int linked = 0;
  for (int place = 1; place <= kept.n; ++place) {
    const int slot = kept.keptSlots[static_cast<std::size_t>(place - 1)];
    if (slot != place - 1) std::memcpy(table.at(place - 1), table.at(slot), kSlotSize);
    kept.linkedPlaces[static_cast<std::size_t>(linked)] = static_cast<std::uint16_t>(place);
    linked += static_cast<int>(table.record(place - 1).isLinked());
  }
  kept.linked = linked;
}

// Maps every link entry of a record that is not 0 through `newIndex`, when
// one is given, and adds `shift` to it. Entries that are 0 come in no order,
// so they are rewritten too rather than branched around: the index maps 0 to
// 0, and they get no shift.
void RewriteLinks(ObjectRecord record, const NewIndex* newIndex, int shift) {
  for (int e = 0; e < field::LinkCount; ++e) {
    std::uint8_t* link = LinkBytes(record, e);
    const std::uint16_t entry = TwoCharsToInt(link);
    const std::uint16_t target = newIndex != nullptr ? (*newIndex)[entry] : entry;
    IntToTwoChars(static_cast<std::uint16_t>(target + Choose(entry != 0, shift, 0)), link);
  }
}

// Links of kept records follow their targets to the new places; a
// target that was not kept, or a value that names no slot, becomes 0.
void RenumberLinks(const Table& table, const KeptObjects& kept) {
  for (int i = 0; i < kept.linked; ++i)
    RewriteLinks(table.record(kept.linkedPlaces[static_cast<std::size_t>(i)] - 1), &kept.newIndex, 0);
}

// Copy k of every kept record, at places k*n + 1 .. (k+1)*n, made from the
// kept record at places 1..n, with the transform known at compile time.
template <Transform T>
void MakeCopy(const Table& table, const KeptObjects& kept, int k, const OwnerMap& owners) {
  const int n = kept.n;
  for (int place = 1; place <= n; ++place) {
    const ConstObjectRecord original = table.constRecord(place - 1);
    // Read before the copy is written: any byte written could be one of the original's.
    const Position moved = TransformPosition(T, {original.PosX(), original.PosY()});
    // Without a facing the offset is 0, and that byte is carried as it is.
    const std::size_t facingAt = original.facingOffset();
    const std::uint8_t facing = original.bytes()[facingAt];
    const std::uint8_t turned = Choose(facingAt != 0, TransformFacing(T, facing), facing);
    const std::uint8_t owner = OwnerOfCopy(original, owners, k);

    const ObjectRecord copy = table.record(k * n + place - 1);
    std::memcpy(copy.bytes().data(), original.bytes().data(), kSlotSize);
    copy.setPosX(moved.x);
    copy.setPosY(moved.y);
    copy.bytes()[facingAt] = turned;
    copy.setOwner(owner);
  }
  // Renumbered entries are at most n, so entry + k*n stays within 4n <= 2000.
  for (int i = 0; i < kept.linked; ++i)
    RewriteLinks(table.record(k * n + kept.linkedPlaces[static_cast<std::size_t>(i)] - 1), nullptr, k * n);
}

void MakeCopies(const Table& table, const KeptObjects& kept, std::span<const Transform> transforms,
                const OwnerMap& owners) {
  for (std::size_t t = 0; t < transforms.size(); ++t) {
    const int k = static_cast<int>(t) + 1;
    switch (transforms[t]) {
      case Transform::VerticalMirror: MakeCopy<Transform::VerticalMirror>(table, kept, k, owners); break;
      case Transform::HorizontalMirror: MakeCopy<Transform::HorizontalMirror>(table, kept, k, owners); break;
      case Transform::HalfTurn: MakeCopy<Transform::HalfTurn>(table, kept, k, owners); break;
      case Transform::BackslashMirror: MakeCopy<Transform::BackslashMirror>(table, kept, k, owners); break;
      case Transform::SlashMirror: MakeCopy<Transform::SlashMirror>(table, kept, k, owners); break;
      case Transform::QuarterTurn: MakeCopy<Transform::QuarterTurn>(table, kept, k, owners); break;
      case Transform::ThreeQuarterTurn: MakeCopy<Transform::ThreeQuarterTurn>(table, kept, k, owners); break;
    }
  }
}

// Slots after the last record written are emptied.
void ClearFrom(LevelImage& map, int count) {
  const auto table = map.objectTable();
  std::fill(table.begin() + static_cast<std::ptrdiff_t>(kSlotSize) * count, table.end(), std::uint8_t{0});
}

}  // namespace

std::int16_t OwnerFor(const OwnerMap& owners, std::int16_t owner) {
  // Worked out without a branch, as owners come mixed in a table.
  const bool colour = (owner >= 0) & (owner <= kOwnerGreen);
  const std::uint8_t chosen = owners[static_cast<std::size_t>(Choose<int>(colour, owner, 0))];
  // An entry outside 0..3 stands for a group with no button selected.
  return Choose<std::int16_t>(colour & (chosen <= kOwnerGreen), chosen, owner);
}

std::uint8_t OwnerOfCopy(ConstObjectRecord record, const OwnerMap& owners, int copy) {
  const std::uint8_t owner = record.Owner();
  std::int16_t result = owner;
  for (int k = 0; k < copy; ++k) result = OwnerFor(owners, result);
  // Linked records and neutral objects keep their owner in every copy. Which
  // records those are follows no pattern, so the choice is made without a branch.
  const bool keepsOwner = record.isLinked() | (owner == kOwnerNeutral);
  return Choose<std::uint8_t>(keepsOwner, owner, static_cast<std::uint8_t>(result));
}

std::uint16_t TwoCharsToInt(const std::uint8_t* twoBytes) {
  return static_cast<std::uint16_t>(twoBytes[0] + 256 * twoBytes[1]);
}

void IntToTwoChars(std::uint16_t value, std::uint8_t* twoBytes) {
  twoBytes[0] = static_cast<std::uint8_t>(value % 256);
  twoBytes[1] = static_cast<std::uint8_t>(value / 256);
}

int CountKeptObjects(const LevelImage& map, SymmetryFamily family, int mode) {
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i)
    if (IsKept(map.slot(i), family, mode)) ++n;
  return n;
}

int RecordsNeeded(int mode, int kept) {
  return kept * (1 + static_cast<int>(TransformsForMode(mode).size()));
}

MirrorObjectsResult ReplicateObjects(LevelImage& map, SymmetryFamily family, int mode, const OwnerMap& owners) {
  MirrorObjectsResult result;
  if (!IsValidMode(mode)) {
    result.ok = false;
    return result;
  }
  // The table is rebuilt in place: kept records to the front, copies after them.
  const Table table(map);
  KeptObjects kept;
  FindKept(table, family, mode, kept);
  result.kept = kept.n;
  const int needed = RecordsNeeded(mode, kept.n);
  if (needed > kRecordCapacity) {
    result.ok = false;  // the table could not hold them: leave it as it is
    return result;
  }
  MoveKeptToFront(table, kept);
  RenumberLinks(table, kept);
  MakeCopies(table, kept, TransformsForMode(family, mode), owners);
  ClearFrom(map, needed);
  result.written = needed;
  return result;
}

}  // namespace tellurin
