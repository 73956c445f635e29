#pragma once

// Objects edited one by one, and symmetrically: with their copies under the
// mode's transforms they form a group, and an action on one member is an
// action on the group, so that a symmetrical level stays symmetrical. The
// group is found from the table as it stands (no record says which object
// copies which): the original stands in the source sector, each copy where
// the mode's transform k carries it, of the same kind, owned as Mirror owns it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// Which objects an action reaches: with `symmetric`, every copy of each
// object under the family and mode, owners through the owner map.
struct ObjectCopies {
  bool symmetric = true;
  SymmetryFamily family = SymmetryFamily::Mirror;
  KnownMode mode = 2;
  OwnerMap owners = kStartOwnerMap;
};

inline constexpr int kMaxGroupMembers = 4;

// An object and its copies. Member 0 is the original, member k the copy
// that transform k of the mode makes of it (the order Mirror writes them).
struct ObjectGroup {
  int members = 1;  // 1 and the mode's copies; 1 when not editing symmetrically
  // The slot of each member; -1 where none stands.
  std::array<int, kMaxGroupMembers> objects{-1, -1, -1, -1};
  // A member whose place is an earlier member's (an object on a mirror line
  // is its own copy) has no record of its own: the earlier member, else -1.
  std::array<int, kMaxGroupMembers> sameSpotAs{-1, -1, -1, -1};
  int picked = 0;   // the member the group was found from
  Position origin;  // where the original stands (or would)

  // The slot that stands for member m: its own, or the one whose place it shares.
  int slotOf(int member) const {
    const int at = sameSpotAs[static_cast<std::size_t>(member)];
    return objects[static_cast<std::size_t>(at >= 0 ? at : member)];
  }
  // The members' slots, each once, member 0 first.
  std::vector<int> slotsInUse() const;
};

// The group of the object in `slot` (which must be in use). Slots in
// `taken` (other groups' members, where objects stand on one another) are
// no member of it.
ObjectGroup FindObjectGroup(const LevelImage& map, int slot, const ObjectCopies& copies,
                            std::span<const int> taken = {});

// The transform that takes the original to member m, and back.
Transform MemberTransform(const ObjectCopies& copies, int member);  // member >= 1
Position MemberPosition(const ObjectCopies& copies, int member, Position origin);

// What an action did. When it needed more empty slots than the table had,
// nothing was written and ok is false.
struct ObjectEditResult {
  bool ok = true;
  int needed = 0;  // empty slots the action needed
  int free = 0;    // empty slots the table had
  // The slots the objects acted on stand in now, in the order they were
  // named (a placed object: its new slot), each once.
  std::vector<int> objects;
  // Objects a move held at the edge of their sector: past it their copies
  // would change sides, and so their owners.
  std::vector<int> held;
};

// Moves the objects by (dx, dy) position units, each held inside 0..255 (and
// with copies, inside its sector); every copy moves to the image of the new
// place, its facing unchanged. An object on a mirror line that leaves it
// gets its copy in an empty slot; one that comes onto the line loses the copy
// standing there (links to it then name the object itself).
ObjectEditResult MoveObjects(LevelImage& map, std::span<const int> objects, int dx, int dy, const ObjectCopies& copies);

// Places a duplicate of each object (its bytes, its links) where `at` says,
// the first at `at` and the others as far from it as they stand from the
// first; with copies, the duplicate's copies too, re-owned as Mirror owns
// them (a duplicate outside the source sector keeps its owner where the
// owner map allows). New objects take empty slots in ascending order.
ObjectEditResult PlaceObjects(LevelImage& map, std::span<const int> objects, Position at, const ObjectCopies& copies);

// The slots the objects and, with copies, their copies stand in: what Delete removes.
std::vector<int> SlotsToDelete(const LevelImage& map, std::span<const int> objects, const ObjectCopies& copies);
// Links that name any of `removed`, from objects that stay: (linking slot, slot named).
std::vector<std::pair<int, int>> LinksNaming(const LevelImage& map, std::span<const int> removed);
// Empties the slots and sets the links that name them to 0.
void DeleteSlots(LevelImage& map, std::span<const int> removed);

// A change the Object panel makes; what is not set stays.
struct ObjectChange {
  std::optional<std::uint8_t> owner{};
  std::optional<std::uint8_t> type{};
  std::optional<std::uint8_t> subtype{};
  std::optional<std::uint8_t> facing{};
};
// Changes the objects and, with copies, their copies: owners through the
// owner map, facings turned by each copy's transform.
ObjectEditResult ChangeObjects(LevelImage& map, std::span<const int> objects, const ObjectChange& change,
                               const ObjectCopies& copies);

// Writes members of a group anew from one member's version, as Mirror would
// make them from it: member `from` (0, the original; or a copy, taken back
// to the original's place, owner and facing) with its kind, other bytes and
// links; each member in `written` at its transform's place, re-owned and
// turned, linking to the same member of each target. A member without a slot
// takes an empty one; one sharing an earlier member's place is left alone.
ObjectEditResult RewriteFromMember(LevelImage& map, const ObjectGroup& group, int from, std::span<const int> written,
                                   const ObjectCopies& copies);

}  // namespace tellurin
