#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// How far a level is from being symmetrical in one family and mode with one
// owner map: what the Mirror (or Turn) command would still change. Slots are
// 0-based indexes.

// A copy that Mirror would place for an object of the source sector, but which
// no object in use matches (same Subtype and Type, position, owner and, for
// types 2 and 5, facing).
struct MissingCopy {
  int slot = 0;  // the object of the source sector
  Position position;
  std::uint8_t owner = 0;
  int copy = 1;  // 1..3, the transform of the mode that makes it
  Transform transform = Transform::VerticalMirror;
  Position expectedPosition;
  std::uint8_t expectedOwner = 0;
};

// An object outside the source sector that is no copy of any object in it;
// Mirror would drop it.
struct StrayObject {
  int slot = 0;
  Position position;
  std::uint8_t owner = 0;
};

// A link of a linked object of the source sector that Mirror would change.
enum class LinkFault {
  NotRepeated,  // copy `copy` does not link to the same copy of the target
  Cut,          // the target gets no copy (it is outside the source sector): Mirror sets the link to 0
  Extra,        // copy `copy` links to `target` where the object itself links to nothing Mirror keeps
};

struct UnpairedLink {
  int slot = 0;    // the linking object
  int entry = 0;   // link entry 0..9
  int target = 0;  // the slot that the entry names (for Extra, the one the copy names)
  int copy = 1;    // 1..3; 0 for Cut
  LinkFault fault = LinkFault::NotRepeated;
};

// An object that stands on an earlier one and is alike it but for its owner
// (and facing and links): a double that earlier versions of Mirror wrote onto
// objects on a diagonal line. Mirror keeps both, so it is no finding of the
// symmetry itself, but a player may own one object more there.
struct StackedDouble {
  int slot = 0;     // the later record
  int earlier = 0;  // the record it stands on
  Position position;
};

struct SymmetryReport {
  int differingCells = 0;
  std::vector<MapCell> differingCellList;  // every one, in row order
  std::vector<MissingCopy> missingCopies;
  std::vector<StrayObject> strayObjects;
  std::vector<UnpairedLink> unpairedLinks;
  std::vector<StackedDouble> stackedDoubles;  // reported, but not what symmetrical() asks

  bool symmetrical() const {
    return differingCells == 0 && missingCopies.empty() && strayObjects.empty() && unpairedLinks.empty();
  }

  // The slots of the objects that break the symmetry, ascending, each once:
  // objects of the source sector with a missing (or wrongly owned or faced)
  // copy, stray objects and objects with an unpaired link.
  std::vector<int> objectsBreakingSymmetry() const;
};

// A finding count of each kind, as check counts them.
struct FindingCounts {
  int differingCells = 0;
  int missingCopies = 0;
  int strayObjects = 0;
  int unpairedLinks = 0;

  int total() const { return differingCells + missingCopies + strayObjects + unpairedLinks; }
};
FindingCounts CountsOf(const SymmetryReport& report);

// Checks the land against the mirrored (turned) land of the mode (0..5), and
// every object of the source sector against the copies that Mirror (Turn)
// would make of it, links included. A copy that Mirror does not write, since
// it would stand on its own original (an object on a diagonal mirror line), is
// not expected. Stacked doubles are listed besides.
// With an area smaller than the map the links are checked as Mirror in that
// area treats them: a link to an object outside it stays in the object and
// names nothing in its copies.
SymmetryReport CheckSymmetry(const LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners,
                             const AffectedArea& area = {});
inline SymmetryReport CheckSymmetry(const LevelImage& map, KnownMode mode, const OwnerMap& owners) {
  return CheckSymmetry(map, SymmetryFamily::Mirror, mode, owners);
}

// Keeps only what Mirror (Turn) in the area would change: differing cells of
// the area and objects standing in it; a link that is not repeated only when
// its target stands in the area too (a copy made in the area links to no
// object outside it); a link that would be cut when its target stands in the area.
void LimitToArea(SymmetryReport& report, const LevelImage& map, const AffectedArea& area);

// CheckSymmetry without the stacked doubles, which are the same in every
// symmetry: for trying many symmetries on one level.
SymmetryReport CheckSymmetryOnly(const LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners,
                                 const AffectedArea& area = {});

// Every stacked double of a level, whatever its symmetry.
std::vector<StackedDouble> FindStackedDoubles(const LevelImage& map);

}  // namespace tellurin
