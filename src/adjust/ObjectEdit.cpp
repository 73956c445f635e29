#include "adjust/ObjectEdit.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "symmetry/ObjectMirror.h"

namespace tellurin {

namespace {

using Record = std::array<std::uint8_t, kSlotSize>;

Record BytesOf(ConstObjectRecord record) {
  Record bytes;
  std::copy(record.bytes().begin(), record.bytes().end(), bytes.begin());
  return bytes;
}
ObjectRecord In(Record& bytes) { return ObjectRecord(std::span<std::uint8_t, kSlotSize>(bytes)); }
ConstObjectRecord In(const Record& bytes) { return ConstObjectRecord(std::span<const std::uint8_t, kSlotSize>(bytes)); }

Transform Inverse(Transform t) {
  if (t == Transform::QuarterTurn) return Transform::ThreeQuarterTurn;
  if (t == Transform::ThreeQuarterTurn) return Transform::QuarterTurn;
  return t;  // the mirrors and the half turn undo themselves
}

std::uint8_t Clamped(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

bool SameKind(ConstObjectRecord a, ConstObjectRecord b) { return a.Type() == b.Type() && a.Subtype() == b.Subtype(); }

void SetKind(ObjectRecord record, std::uint8_t subtype, std::uint8_t type) {
  record.bytes()[field::Subtype] = subtype;
  record.bytes()[field::Type] = type;
}

// Where the member stands and which member it is, for a place: the member
// whose transform carries a place of the source sector there; -1 for a place
// that is in no sector (on the diagonal of the slash mirror).
int MemberAt(const ObjectCopies& copies, int members, Position p, Position& origin) {
  for (int m = 0; m < members; ++m) {
    const Position from = m == 0 ? p : TransformPosition(Inverse(MemberTransform(copies, m)), p);
    if (copies.mode->inObjectSource(copies.family, from)) {
      origin = from;
      return m;
    }
  }
  return -1;
}

int MembersOf(const ObjectCopies& copies) {
  return copies.symmetric ? 1 + static_cast<int>(copies.mode->transforms(copies.family).size()) : 1;
}

// Which members share an earlier member's place, for an original at `origin`.
std::array<int, kMaxGroupMembers> SharedSpots(const ObjectCopies& copies, int members, Position origin) {
  std::array<int, kMaxGroupMembers> same{-1, -1, -1, -1};
  std::array<Position, kMaxGroupMembers> at{};
  for (int m = 0; m < members; ++m) {
    at[static_cast<std::size_t>(m)] = MemberPosition(copies, m, origin);
    for (int i = 0; i < m; ++i)
      if (at[static_cast<std::size_t>(i)] == at[static_cast<std::size_t>(m)]) {
        same[static_cast<std::size_t>(m)] = i;
        break;
      }
  }
  return same;
}

// The owner the original needs for member m to be owned by `owner`, where
// the owner map allows; the owner itself where it does not.
std::uint8_t OriginalOwnerFor(Record like, std::uint8_t owner, int member, const ObjectCopies& copies) {
  if (member == 0) return owner;
  for (const int o : {static_cast<int>(owner), 0, 1, 2, 3}) {
    In(like).setOwner(static_cast<std::uint8_t>(o));
    if (OwnerOfCopy(In(std::as_const(like)), copies.owners, member) == owner) return static_cast<std::uint8_t>(o);
  }
  return owner;
}

// Of the slots in use at `p` of the kind of `like` and not taken, the one
// owned and faced as expected; failing that the best of the rest; -1 for none.
int FindMember(const LevelImage& map, Position p, ConstObjectRecord like, std::optional<std::uint8_t> owner,
               std::uint8_t facing, const std::vector<int>& taken) {
  int best = -1;
  int bestScore = -1;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const ConstObjectRecord record = map.slot(slot);
    if (record.isEmpty() || PositionOf(record) != p || !SameKind(record, like)) continue;
    if (std::find(taken.begin(), taken.end(), slot) != taken.end()) continue;
    const int score = 2 * (owner && record.Owner() == *owner ? 1 : 0) + (record.Facing() == facing ? 1 : 0);
    if (score > bestScore) {
      best = slot;
      bestScore = score;
    }
  }
  return best;
}

// An action's writes, made all together or not at all: records written over
// slots, new records in empty slots (ascending, from those empty before the
// action), and slots emptied, with what links to them name instead.
class TablePlan {
 public:
  explicit TablePlan(const LevelImage& map) {
    // An empty slot a stale link still names is taken last: a new object
    // there would become that link's target unasked.
    std::vector<bool> named(kSlotCount, false);
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const ConstObjectRecord record = map.slot(slot);
      if (!record.isLinked()) continue;
      for (int i = 0; i < field::LinkCount; ++i) {
        const int target = record.Links(i) - 1;
        if (target >= 0 && target < kSlotCount) named[static_cast<std::size_t>(target)] = true;
      }
    }
    for (const bool stale : {true, false})
      for (int slot = kSlotCount - 1; slot >= 0; --slot)
        if (map.slot(slot).isEmpty() && named[static_cast<std::size_t>(slot)] == stale) free_.push_back(slot);
    freeCount_ = static_cast<int>(free_.size());
  }

  void write(int slot, const Record& bytes) { writes_.emplace_back(slot, bytes); }
  // The slot the record will take; -1 when none is left.
  int add(const Record& bytes) {
    ++added_;
    if (free_.empty()) return -1;
    const int slot = free_.back();
    free_.pop_back();
    writes_.emplace_back(slot, bytes);
    return slot;
  }
  void clear(int slot, int namedInstead) { cleared_.emplace_back(slot, namedInstead); }

  bool fits() const { return added_ <= freeCount_; }
  int needed() const { return added_; }
  int freeCount() const { return freeCount_; }

  // No slot is written twice, nor written and emptied: each member of each
  // group has a slot of its own. The sanitizer build's tests check it.
  bool eachSlotOnce() const {
    std::vector<int> slots;
    for (const auto& [slot, bytes] : writes_) slots.push_back(slot);
    for (const auto& [slot, instead] : cleared_) slots.push_back(slot);
    std::sort(slots.begin(), slots.end());
    return std::adjacent_find(slots.begin(), slots.end()) == slots.end();
  }

  void apply(LevelImage& map) const {
    assert(eachSlotOnce());
    for (const auto& [slot, instead] : cleared_)
      std::fill(map.slot(slot).bytes().begin(), map.slot(slot).bytes().end(), 0);
    for (const auto& [slot, bytes] : writes_) std::copy(bytes.begin(), bytes.end(), map.slot(slot).bytes().begin());
    if (cleared_.empty()) return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const ObjectRecord record = map.slot(slot);
      if (!record.isLinked()) continue;
      for (int i = 0; i < field::LinkCount; ++i) {
        const int named = record.Links(i) - 1;
        for (const auto& [gone, instead] : cleared_)
          if (named == gone) record.setLinks(i, static_cast<std::uint16_t>(instead + 1));
      }
    }
  }

 private:
  std::vector<int> free_;  // descending: the lowest is taken first
  int freeCount_ = 0;
  int added_ = 0;
  std::vector<std::pair<int, Record>> writes_;
  std::vector<std::pair<int, int>> cleared_;
};

// What of each member a rewrite sets; a new member gets everything.
struct Fields {
  bool kind = false;
  bool owner = false;
  bool facing = false;
};

// The original's record for a group: its own, or for a group found from a
// copy whose original is missing, the copy taken back to the original's place.
Record OriginalOf(const LevelImage& map, const ObjectGroup& group, const ObjectCopies& copies) {
  if (group.objects[0] >= 0) return BytesOf(map.slot(group.objects[0]));
  const int picked = group.slotOf(group.picked);
  Record bytes = BytesOf(map.slot(picked));
  const ObjectRecord original = In(bytes);
  original.setPosX(group.origin.x);
  original.setPosY(group.origin.y);
  if (group.picked > 0)
    original.setFacing(TransformFacing(Inverse(MemberTransform(copies, group.picked)), original.Facing()));
  return bytes;
}

// The links a new copy m of `original` carries: to copy m of each target
// that is an original itself, as Mirror links them; to nothing otherwise.
void LinkAsCopy(const LevelImage& map, ObjectRecord copy, int member, const ObjectCopies& copies) {
  if (!copy.isLinked()) return;
  for (int i = 0; i < field::LinkCount; ++i) {
    const int target = copy.Links(i) - 1;
    std::uint16_t entry = 0;
    if (target >= 0 && target < kSlotCount && !map.slot(target).isEmpty()) {
      const ObjectGroup group = FindObjectGroup(map, target, copies);
      if (group.picked == 0 && member < group.members && group.slotOf(member) >= 0)
        entry = static_cast<std::uint16_t>(group.slotOf(member) + 1);
    }
    copy.setLinks(i, entry);
  }
}

// Writes the group anew from its original's record as it is to be: each
// member at its transform's place. Members a broken group lacks stay missing
// unless `create`; one that no longer shares a place gets a slot, one that
// comes to share one loses its own. The slot standing for the picked member.
int RewriteGroup(TablePlan& plan, const LevelImage& map, const ObjectGroup& group, const Record& original,
                 const ObjectCopies& copies, Fields fields, bool create) {
  const Position origin = PositionOf(In(original));
  const std::array<int, kMaxGroupMembers> shared = SharedSpots(copies, group.members, origin);
  std::array<int, kMaxGroupMembers> now{-1, -1, -1, -1};
  for (int m = 0; m < group.members; ++m) {
    const auto at = static_cast<std::size_t>(m);
    if (shared[at] >= 0) continue;
    int slot = group.objects[at];
    const bool isNew = slot < 0;
    if (isNew && group.sameSpotAs[at] < 0 && !create) continue;
    Record bytes = isNew ? original : BytesOf(map.slot(slot));
    const ObjectRecord record = In(bytes);
    if (isNew || fields.kind) SetKind(record, In(original).Subtype(), In(original).Type());
    const Position place = MemberPosition(copies, m, origin);
    record.setPosX(place.x);
    record.setPosY(place.y);
    if (isNew || fields.owner)
      record.setOwner(m == 0 ? In(original).Owner() : OwnerOfCopy(In(original), copies.owners, m));
    if ((isNew || fields.facing || fields.kind) && record.hasFacing())
      record.setFacing(m == 0 ? In(original).Facing()
                              : TransformFacing(MemberTransform(copies, m), In(original).Facing()));
    if (isNew && m > 0) LinkAsCopy(map, record, m, copies);
    if (isNew) {
      slot = plan.add(bytes);
    } else {
      plan.write(slot, bytes);
    }
    now[at] = slot;
  }
  for (int m = 0; m < group.members; ++m) {
    const auto at = static_cast<std::size_t>(m);
    if (shared[at] < 0) continue;
    now[at] = now[static_cast<std::size_t>(shared[at])];
    if (group.objects[at] >= 0 && group.objects[at] != now[at]) plan.clear(group.objects[at], now[at]);
  }
  return now[static_cast<std::size_t>(group.picked)];
}

// A member standing in a slot an earlier group of the same action took
// (objects stacked on one another) is left out of this one: each slot is
// written once.
void Claim(ObjectGroup& group, std::vector<int>& claimed) {
  for (int m = 0; m < group.members; ++m) {
    int& slot = group.objects[static_cast<std::size_t>(m)];
    if (slot < 0) continue;
    if (std::find(claimed.begin(), claimed.end(), slot) != claimed.end() && m != group.picked) {
      slot = -1;
    } else {
      claimed.push_back(slot);
    }
  }
}

void AddOnce(std::vector<int>& objects, int slot) {
  if (slot >= 0 && std::find(objects.begin(), objects.end(), slot) == objects.end()) objects.push_back(slot);
}

ObjectEditResult Finish(LevelImage& map, const TablePlan& plan, ObjectEditResult result) {
  result.needed = plan.needed();
  result.free = plan.freeCount();
  if (!plan.fits()) {
    result.ok = false;
    result.objects.clear();
    return result;
  }
  plan.apply(map);
  return result;
}

}  // namespace

std::vector<int> ObjectGroup::slotsInUse() const {
  std::vector<int> in;
  for (int m = 0; m < members; ++m) AddOnce(in, objects[static_cast<std::size_t>(m)]);
  return in;
}

Transform MemberTransform(const ObjectCopies& copies, int member) {
  return copies.mode->transforms(copies.family)[static_cast<std::size_t>(member - 1)];
}

Position MemberPosition(const ObjectCopies& copies, int member, Position origin) {
  return member == 0 ? origin : TransformPosition(MemberTransform(copies, member), origin);
}

ObjectGroup FindObjectGroup(const LevelImage& map, int slot, const ObjectCopies& copies, std::span<const int> others) {
  ObjectGroup group;
  const ConstObjectRecord picked = map.slot(slot);
  group.origin = PositionOf(picked);
  group.objects[0] = slot;
  const int members = MembersOf(copies);
  if (members == 1) return group;
  Position origin;
  const int member = MemberAt(copies, members, PositionOf(picked), origin);
  if (member < 0) return group;  // in no sector: an object of its own
  group.objects[0] = -1;
  group.members = members;
  group.picked = member;
  group.origin = origin;
  group.sameSpotAs = SharedSpots(copies, members, origin);
  group.objects[static_cast<std::size_t>(member)] = slot;
  std::vector<int> taken(others.begin(), others.end());
  taken.push_back(slot);

  // The original: the object at the source sector's place that this one is the copy of.
  const Transform back = member > 0 ? Inverse(MemberTransform(copies, member)) : Transform::HalfTurn;
  if (member > 0) {
    Record expected = BytesOf(picked);
    In(expected).setOwner(OriginalOwnerFor(expected, picked.Owner(), member, copies));
    const int original =
        FindMember(map, origin, picked, In(expected).Owner(), TransformFacing(back, picked.Facing()), taken);
    group.objects[0] = original;
    if (original >= 0) taken.push_back(original);
  }
  const bool known = group.objects[0] >= 0;
  const Record original = known ? BytesOf(map.slot(group.objects[0])) : Record{};
  for (int m = 1; m < members; ++m) {
    const auto at = static_cast<std::size_t>(m);
    if (m == member || group.sameSpotAs[at] >= 0) continue;
    const Transform t = MemberTransform(copies, m);
    const std::uint8_t facing =
        known ? TransformFacing(t, In(original).Facing()) : TransformFacing(t, TransformFacing(back, picked.Facing()));
    const std::optional<std::uint8_t> owner =
        known ? std::optional<std::uint8_t>(OwnerOfCopy(In(original), copies.owners, m)) : std::nullopt;
    group.objects[at] = FindMember(map, MemberPosition(copies, m, origin), picked, owner, facing, taken);
    if (group.objects[at] >= 0) taken.push_back(group.objects[at]);
  }
  return group;
}

ObjectEditResult MoveObjects(LevelImage& map, std::span<const int> objects, int dx, int dy,
                             const ObjectCopies& copies) {
  TablePlan plan(map);
  ObjectEditResult result;
  std::vector<int> claimed;
  std::vector<ObjectGroup> moved;
  std::vector<int> movedTo;
  for (const int slot : objects) {
    if (slot < 0 || slot >= kSlotCount || map.slot(slot).isEmpty()) continue;
    // A member of a group moved already moves with it.
    const auto done = std::find_if(moved.begin(), moved.end(), [slot](const ObjectGroup& g) {
      const std::vector<int> in = g.slotsInUse();
      return std::find(in.begin(), in.end(), slot) != in.end();
    });
    if (done != moved.end()) {
      AddOnce(result.objects, movedTo[static_cast<std::size_t>(done - moved.begin())]);
      continue;
    }
    ObjectGroup group = FindObjectGroup(map, slot, copies, claimed);
    Claim(group, claimed);
    const Position from = PositionOf(std::as_const(map).slot(slot));
    // Back along the move until the original stays in its sector.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    Position origin = group.origin;
    for (int step = steps; step >= 0; --step) {
      const Position there{Clamped(from.x + (steps == 0 ? 0 : dx * step / steps)),
                           Clamped(from.y + (steps == 0 ? 0 : dy * step / steps))};
      if (group.members == 1) {
        origin = there;
        break;
      }
      const Position back =
          group.picked == 0 ? there : TransformPosition(Inverse(MemberTransform(copies, group.picked)), there);
      if (step == 0 || copies.mode->inObjectSource(copies.family, back)) {
        origin = step == 0 ? group.origin : back;
        if (step < steps) result.held.push_back(slot);
        break;
      }
    }
    Record original = OriginalOf(map, group, copies);
    In(original).setPosX(origin.x);
    In(original).setPosY(origin.y);
    const int now = RewriteGroup(plan, map, group, original, copies, Fields{}, false);
    moved.push_back(group);
    movedTo.push_back(now);
    AddOnce(result.objects, now);
  }
  return Finish(map, plan, std::move(result));
}

ObjectEditResult PlaceObjects(LevelImage& map, std::span<const int> objects, Position at, const ObjectCopies& copies) {
  TablePlan plan(map);
  ObjectEditResult result;
  const int members = MembersOf(copies);
  std::optional<Position> anchor;
  for (const int slot : objects) {
    if (slot < 0 || slot >= kSlotCount || map.slot(slot).isEmpty()) continue;
    const ConstObjectRecord source = std::as_const(map).slot(slot);
    if (!anchor) anchor = PositionOf(source);
    Position place{Clamped(at.x + source.PosX() - anchor->x), Clamped(at.y + source.PosY() - anchor->y)};
    Position origin = place;
    int member = members == 1 ? -1 : MemberAt(copies, members, place, origin);
    // A place in no sector (the slash diagonal, where Mirror keeps nothing):
    // the duplicate goes one unit aside, where its copies can follow it.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, 1}, {1, 0}, {0, -1}}) {
      if (members == 1 || member >= 0) break;
      const Position aside{Clamped(place.x + x), Clamped(place.y + y)};
      member = MemberAt(copies, members, aside, origin);
      if (member >= 0) place = aside;
    }
    Record duplicate = BytesOf(source);
    In(duplicate).setPosX(place.x);
    In(duplicate).setPosY(place.y);
    if (member < 0) {
      AddOnce(result.objects, plan.add(duplicate));
      continue;
    }
    // The original of the duplicate's group, at the source sector's place.
    Record original = duplicate;
    const ObjectRecord record = In(original);
    record.setPosX(origin.x);
    record.setPosY(origin.y);
    if (member > 0) {
      const Transform back = Inverse(MemberTransform(copies, member));
      record.setFacing(TransformFacing(back, record.Facing()));
      record.setOwner(OriginalOwnerFor(original, source.Owner(), member, copies));
    }
    // The links name what the object duplicated names, as the original names it.
    if (record.isLinked()) {
      const int sourceMember = FindObjectGroup(map, slot, copies).picked;
      for (int i = 0; i < field::LinkCount; ++i) {
        const int target = record.Links(i) - 1;
        if (target < 0 || target >= kSlotCount || map.slot(target).isEmpty()) continue;
        const ObjectGroup group = FindObjectGroup(map, target, copies);
        if (group.picked == sourceMember && group.slotOf(0) >= 0)
          record.setLinks(i, static_cast<std::uint16_t>(group.slotOf(0) + 1));
      }
    }
    ObjectGroup group;
    group.members = members;
    group.origin = origin;
    group.picked = member;
    group.sameSpotAs = SharedSpots(copies, members, origin);
    AddOnce(result.objects, RewriteGroup(plan, map, group, original, copies, Fields{}, true));
  }
  return Finish(map, plan, std::move(result));
}

std::vector<int> SlotsToDelete(const LevelImage& map, std::span<const int> objects, const ObjectCopies& copies) {
  std::vector<int> removed;
  for (const int slot : objects) {
    if (slot < 0 || slot >= kSlotCount || map.slot(slot).isEmpty()) continue;
    for (const int member : FindObjectGroup(map, slot, copies).slotsInUse()) AddOnce(removed, member);
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

std::vector<std::pair<int, int>> LinksNaming(const LevelImage& map, std::span<const int> removed) {
  std::vector<std::pair<int, int>> links;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const ConstObjectRecord record = map.slot(slot);
    if (!record.isLinked() || std::find(removed.begin(), removed.end(), slot) != removed.end()) continue;
    for (int i = 0; i < field::LinkCount; ++i) {
      const int named = record.Links(i) - 1;
      if (std::find(removed.begin(), removed.end(), named) != removed.end()) links.emplace_back(slot, named);
    }
  }
  return links;
}

void DeleteSlots(LevelImage& map, std::span<const int> removed) {
  TablePlan plan(map);
  for (const int slot : removed) plan.clear(slot, -1);
  plan.apply(map);
}

ObjectEditResult ChangeObjects(LevelImage& map, std::span<const int> objects, const ObjectChange& change,
                               const ObjectCopies& copies) {
  TablePlan plan(map);
  ObjectEditResult result;
  std::vector<int> done;
  for (const int slot : objects) {
    if (slot < 0 || slot >= kSlotCount || map.slot(slot).isEmpty()) continue;
    if (std::find(done.begin(), done.end(), slot) != done.end()) continue;
    ObjectGroup group = FindObjectGroup(map, slot, copies, done);
    Claim(group, done);
    Record original = OriginalOf(map, group, copies);
    const ObjectRecord record = In(original);
    const ConstObjectRecord picked = std::as_const(map).slot(slot);
    if (change.type || change.subtype)
      SetKind(record, change.subtype.value_or(picked.Subtype()), change.type.value_or(picked.Type()));
    if (change.owner) record.setOwner(OriginalOwnerFor(original, *change.owner, group.picked, copies));
    if (change.facing && record.hasFacing())
      record.setFacing(group.picked == 0
                           ? *change.facing
                           : TransformFacing(Inverse(MemberTransform(copies, group.picked)), *change.facing));
    const Fields fields{
        .kind = change.type || change.subtype, .owner = change.owner.has_value(), .facing = change.facing.has_value()};
    AddOnce(result.objects, RewriteGroup(plan, map, group, original, copies, fields, false));
  }
  return Finish(map, plan, std::move(result));
}

}  // namespace tellurin

namespace tellurin {

namespace {

// The links the original carries when member m is the version it takes: to
// the original of each target that member m's link names.
void LinkAsOriginal(const LevelImage& map, ObjectRecord original, int member, const ObjectCopies& copies) {
  if (!original.isLinked() || member == 0) return;
  for (int i = 0; i < field::LinkCount; ++i) {
    const int target = original.Links(i) - 1;
    std::uint16_t entry = 0;
    if (target >= 0 && target < kSlotCount && !map.slot(target).isEmpty()) {
      const ObjectGroup group = FindObjectGroup(map, target, copies);
      if (group.picked == member && group.objects[0] >= 0) entry = static_cast<std::uint16_t>(group.objects[0] + 1);
    }
    original.setLinks(i, entry);
  }
}

}  // namespace

ObjectEditResult RewriteFromMember(LevelImage& map, const ObjectGroup& group, int from, std::span<const int> written,
                                   const ObjectCopies& copies) {
  TablePlan plan(map);
  // The original as member `from` has it: taken back to the source sector's place.
  Record original = BytesOf(map.slot(group.slotOf(from)));
  if (from > 0) {
    const ObjectRecord record = In(original);
    record.setPosX(group.origin.x);
    record.setPosY(group.origin.y);
    if (record.hasFacing()) record.setFacing(TransformFacing(Inverse(MemberTransform(copies, from)), record.Facing()));
    record.setOwner(OriginalOwnerFor(original, record.Owner(), from, copies));
    LinkAsOriginal(map, record, from, copies);
  }
  const std::array<int, kMaxGroupMembers> shared = SharedSpots(copies, group.members, group.origin);
  ObjectEditResult result;
  for (const int m : written) {
    const auto at = static_cast<std::size_t>(m);
    if (m >= group.members || shared[at] >= 0) continue;
    Record bytes = original;
    const ObjectRecord record = In(bytes);
    const Position place = MemberPosition(copies, m, group.origin);
    record.setPosX(place.x);
    record.setPosY(place.y);
    if (m > 0) {
      record.setOwner(OwnerOfCopy(In(std::as_const(original)), copies.owners, m));
      if (record.hasFacing()) record.setFacing(TransformFacing(MemberTransform(copies, m), In(original).Facing()));
      LinkAsCopy(map, record, m, copies);
    }
    const int slot = group.objects[at];
    if (slot >= 0) {
      plan.write(slot, bytes);
      AddOnce(result.objects, slot);
    } else {
      AddOnce(result.objects, plan.add(bytes));
    }
  }
  return Finish(map, plan, result);
}

}  // namespace tellurin
