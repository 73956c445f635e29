#include "symmetry/ObjectMirror.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tellurin {

namespace {

// Link entry e (0..9) of a record, as stored: two bytes, little-endian.
std::uint8_t* LinkBytes(ObjectRecord record, int e) {
  return record.bytes().data() + field::Links + 2 * static_cast<std::size_t>(e);
}

bool IsKept(ConstObjectRecord record, SymmetryFamily family, const SymmetryMode& mode) {
  return !record.isEmpty() && mode.inObjectSource(family, {record.PosX(), record.PosY()});
}

using Record = std::array<std::uint8_t, kSlotSize>;

// The object table as raw records. Every slot number used below is one the
// loops derive themselves, within 0..1999, so accesses are not checked again.
class Table {
 public:
  explicit Table(LevelImage& map) : bytes_(map.objectTable().data()) {}
  std::uint8_t* at(int slot) const { return bytes_ + kSlotSize * static_cast<std::size_t>(slot); }
  ObjectRecord record(int slot) const { return ObjectRecord(std::span<std::uint8_t, kSlotSize>(at(slot), kSlotSize)); }

 private:
  std::uint8_t* bytes_;
};

ObjectRecord RecordIn(Record& bytes) { return ObjectRecord(std::span<std::uint8_t, kSlotSize>(bytes)); }

// What becomes of each slot. Objects outside the area stay in their slots;
// every other slot is free. The kept objects (the area's part of the source
// sector) and their copies are laid out at places 1, 2, ... which are the
// free slots in ascending order: with the whole map as the area, place p is
// slot p - 1.
struct Plan {
  std::array<bool, kSlotCount> outside{};
  std::vector<int> freeSlots;           // place p is freeSlots[p - 1]
  std::vector<int> keptSlots;           // the kept record at place p came from keptSlots[p - 1]
  std::array<int, kSlotCount> place{};  // of a kept slot, else 0
  std::vector<int> slotOfPlace;         // place p goes to slotOfPlace[p - 1]; -1 for an empty place left out
  int n() const { return static_cast<int>(keptSlots.size()); }
  // The 1-based slot number that place p names in a link.
  std::uint16_t slotNumberOf(int p) const {
    return static_cast<std::uint16_t>(slotOfPlace[static_cast<std::size_t>(p - 1)] + 1);
  }
  // The slot a link entry names, or -1 for 0 or a value that names no slot.
  static int Named(std::uint16_t entry) { return entry >= 1 && entry <= kSlotCount ? entry - 1 : -1; }
};

Plan MakePlan(const LevelImage& map, SymmetryFamily family, const SymmetryMode& mode, const AffectedArea& area) {
  Plan plan;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    const Position p = PositionOf(record);
    if (!record.isEmpty() && !area.containsObjectAt(p)) {
      plan.outside[static_cast<std::size_t>(s)] = true;
      continue;
    }
    plan.freeSlots.push_back(s);
    if (IsKept(record, family, mode)) {
      plan.keptSlots.push_back(s);
      plan.place[static_cast<std::size_t>(s)] = plan.n();
    }
  }
  return plan;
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

// Copy k (0 for the kept records themselves) of every kept record, at places
// k*n + 1 .. (k+1)*n. A copy that would stand on a record written before it
// leaves its place empty, and links to it name that record. Links name the
// slots the records end in: a kept target's new slot, an object outside the
// area its own, in the kept records only (its copies are not made here), and
// anything else nothing.
// Of the objects outside the area, one of `like`'s kind at `spot`, or -1.
int OutsideAt(const LevelImage& before, const Plan& plan, Position spot, ConstObjectRecord like) {
  for (int s = 0; s < kSlotCount; ++s) {
    if (!plan.outside[static_cast<std::size_t>(s)]) continue;
    const ConstObjectRecord record = before.slot(s);
    if (PositionOf(record) == spot && record.Type() == like.Type() && record.Subtype() == like.Subtype()) return s;
  }
  return -1;
}

void MakeCopy(const LevelImage& before, const Plan& plan, std::span<const Transform> transforms, int k,
              const OwnerMap& owners, std::vector<Record>& places, std::vector<std::pair<int, int>>& cut) {
  const int n = plan.n();
  // The copy of a kept record that copy k of a link to it names.
  const auto copyOf = [&](int keptPlace) {
    if (k == 0) return keptPlace;
    const Position target = PositionOf(before.slot(plan.keptSlots[static_cast<std::size_t>(keptPlace - 1)]));
    const int first = WrittenAtTheSameSpot(target, transforms, k);
    return (first >= 0 ? first : k) * n + keptPlace;
  };
  for (int L = 1; L <= n; ++L) {
    const ConstObjectRecord original = before.slot(plan.keptSlots[static_cast<std::size_t>(L - 1)]);
    Record& bytes = places[static_cast<std::size_t>(k * n + L - 1)];
    if (k > 0 && WrittenAtTheSameSpot(PositionOf(original), transforms, k) >= 0) continue;  // stays empty
    std::copy(original.bytes().begin(), original.bytes().end(), bytes.begin());
    const ObjectRecord copy = RecordIn(bytes);
    if (copy.isLinked()) {
      RewriteLinks(copy, [&](std::uint16_t entry) -> std::uint16_t {
        const int slot = Plan::Named(entry);
        if (slot < 0) return 0;
        const int kept = plan.place[static_cast<std::size_t>(slot)];
        if (kept > 0) return plan.slotNumberOf(copyOf(kept));
        if (!plan.outside[static_cast<std::size_t>(slot)]) return 0;
        if (k == 0) return entry;
        // A target outside the region: its image there, where one stands.
        const ConstObjectRecord target = before.slot(slot);
        const int image = OutsideAt(
            before, plan, TransformPosition(transforms[static_cast<std::size_t>(k - 1)], PositionOf(target)), target);
        if (image >= 0) return static_cast<std::uint16_t>(image + 1);
        cut.emplace_back(plan.keptSlots[static_cast<std::size_t>(L - 1)], slot);
        return 0;
      });
    }
    if (k == 0) continue;
    const Transform t = transforms[static_cast<std::size_t>(k - 1)];
    const Position moved = TransformPosition(t, PositionOf(original));
    copy.setPosX(moved.x);
    copy.setPosY(moved.y);
    if (copy.hasFacing()) copy.setFacing(TransformFacing(t, original.Facing()));
    copy.setOwner(OwnerOfCopy(original, owners, k));
  }
}

// Links of the objects that stay outside the area follow kept targets to
// their new slots; a link to an object the area dropped names nothing.
// A link to a copy the area rewrites follows to the record written at its
// place, of its kind; where none is, it is cut.
void FollowMovedTargets(const LevelImage& before, const Plan& plan, const std::vector<Record>& places,
                        const std::vector<bool>& filled, const Table& table, std::vector<std::pair<int, int>>& cut) {
  for (int s = 0; s < kSlotCount; ++s) {
    if (!plan.outside[static_cast<std::size_t>(s)] || !table.record(s).isLinked()) continue;
    RewriteLinks(table.record(s), [&](std::uint16_t entry) -> std::uint16_t {
      const int slot = Plan::Named(entry);
      if (slot < 0 || plan.outside[static_cast<std::size_t>(slot)]) return entry;
      const int kept = plan.place[static_cast<std::size_t>(slot)];
      if (kept > 0) return plan.slotNumberOf(kept);
      const ConstObjectRecord dropped = before.slot(slot);
      for (std::size_t q = 0; q < places.size(); ++q) {
        if (!filled[q] || plan.slotOfPlace[q] < 0) continue;
        const ConstObjectRecord written{std::span<const std::uint8_t, kSlotSize>(places[q])};
        if (PositionOf(written) == PositionOf(dropped) && written.Type() == dropped.Type() &&
            written.Subtype() == dropped.Subtype())
          return static_cast<std::uint16_t>(plan.slotOfPlace[q] + 1);
      }
      if (!dropped.isEmpty()) cut.emplace_back(s, slot);
      return 0;
    });
  }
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

int CountKeptObjects(const LevelImage& map, SymmetryFamily family, KnownMode mode) {
  int n = 0;
  for (int i = 0; i < kSlotCount; ++i)
    if (IsKept(map.slot(i), family, mode.row())) ++n;
  return n;
}

int RecordsNeeded(KnownMode mode, int kept) { return kept * (1 + mode->copies()); }

MirrorObjectsResult ReplicateObjects(LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners,
                                     const AffectedArea& area) {
  MirrorObjectsResult result;
  Plan plan = MakePlan(map, family, mode.row(), area);
  const auto transforms = mode->transforms(family);
  const int n = plan.n();
  const int placeCount = RecordsNeeded(mode, n);
  // Which places get a record: every kept one, and each copy that does not stand on an earlier record.
  std::vector<bool> filled(static_cast<std::size_t>(placeCount), true);
  for (int k = 1; k <= static_cast<int>(transforms.size()); ++k)
    for (int L = 1; L <= n; ++L)
      if (WrittenAtTheSameSpot(PositionOf(std::as_const(map).slot(plan.keptSlots[static_cast<std::size_t>(L - 1)])),
                               transforms, k) >= 0)
        filled[static_cast<std::size_t>(k * n + L - 1)] = false;
  result.kept = n;
  result.room = static_cast<int>(plan.freeSlots.size());
  result.needed = static_cast<int>(std::count(filled.begin(), filled.end(), true));
  if (result.needed > result.room) {
    result.ok = false;  // the table could not hold them: leave it as it is
    return result;
  }
  // Place p takes the p-th free slot; only where that would not fit do the empty places give up theirs.
  const bool closeUp = placeCount > result.room;
  int nextFree = 0;
  for (int q = 0; q < placeCount; ++q)
    plan.slotOfPlace.push_back(
        !closeUp || filled[static_cast<std::size_t>(q)] ? plan.freeSlots[static_cast<std::size_t>(nextFree++)] : -1);
  // Every record is built before the table changes; after that only the
  // slots of objects outside (never a kept one) and the free slots are written.
  std::vector<Record> places(static_cast<std::size_t>(placeCount), Record{});
  for (int k = 0; k <= static_cast<int>(transforms.size()); ++k)
    MakeCopy(map, plan, transforms, k, owners, places, result.cutLinks);
  const LevelImage before = map;
  const Table table(map);
  FollowMovedTargets(before, plan, places, filled, table, result.cutLinks);
  for (const int slot : plan.freeSlots) std::fill_n(table.at(slot), kSlotSize, std::uint8_t{0});
  for (std::size_t q = 0; q < places.size(); ++q) {
    if (!filled[q]) continue;
    std::copy(places[q].begin(), places[q].end(), table.at(plan.slotOfPlace[q]));
    ++result.written;
  }
  return result;
}

}  // namespace tellurin
