#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>
#include <span>
#include <string>

#include "level/LevelImage.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// Owner for a copy of an object owned by `owner`: the map's entry for 0..3,
// the owner itself otherwise.
std::int16_t OwnerFor(const OwnerMap& owners, std::int16_t owner);

// Owner of copy `copy` (1..3) of an object: the owner map applied that many
// times; linked records and neutral owner 255 keep theirs.
std::uint8_t OwnerOfCopy(ConstObjectRecord record, const OwnerMap& owners, int copy);

// Of the record at `original` (0) and its copies 1..k-1 by `transforms`, the
// first that stands where copy k would: that copy is not made. -1 when copy
// k stands apart from them all.
int WrittenAtTheSameSpot(Position original, std::span<const Transform> transforms, int k);

// Number of non-empty slots in the mode's source sector.
int CountKeptObjects(const LevelImage& map, SymmetryFamily family, KnownMode mode);
inline int CountKeptObjects(const LevelImage& map, KnownMode mode) {
  return CountKeptObjects(map, SymmetryFamily::Mirror, mode);
}
// Records that replication would write for n kept objects (2n or 4n).
int RecordsNeeded(KnownMode mode, int kept);
inline constexpr int kRecordCapacity = kSlotCount;

struct MirrorObjectsResult {
  bool ok = true;
  int kept = 0;           // objects kept from the source sector
  int written = 0;        // records written, kept ones included
  int needed = 0;         // records to write: the kept ones and every copy that is written
  int room = kSlotCount;  // slots free for them: all but those of the objects outside the area
  // In a region: links that could follow nothing and were cut, as (the slot
  // of the object that linked, before; the slot it named). A link of a copy
  // to an object outside the region follows to that object's image there, and
  // a link from outside to a copy the region rewrites follows to the copy
  // written at its place; only where there is none is a link cut.
  std::vector<std::pair<int, int>> cutLinks;
};

// Rebuilds the object table: keeps the objects of the source sector, adds
// the family's copies (mirrored or turned) re-owned through `owners`,
// renumbers links. A copy that would stand where its own record or an
// earlier copy of it stands (an object on a diagonal mirror line) is not
// written: its place stays empty and links to it name the record there. When
// the records would not fit in the table nothing is changed and ok is false.
//
// In an area smaller than the map, objects standing outside it keep their
// slots and bytes (their links to kept objects follow them; to dropped ones
// they name nothing), and the kept objects of the area and their copies take
// the other slots in ascending order. A copy's link to an object outside the
// area names nothing, since that object gets no copy.
MirrorObjectsResult ReplicateObjects(LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners,
                                     const AffectedArea& area = {});
inline MirrorObjectsResult MirrorObjects(LevelImage& map, KnownMode mode, const OwnerMap& owners) {
  return ReplicateObjects(map, SymmetryFamily::Mirror, mode, owners);
}

}  // namespace tellurin
