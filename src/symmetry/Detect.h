#pragma once

#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// Which symmetry a level has, found without being told: the family, mode and
// owner map under which Mirror (or Turn) would change nothing.

// The places that break a symmetry. A place is what the symmetry makes
// equal: a cell of the source sector with its copies, or a spot with the
// spots its copies stand on. It counts once when its members are not all
// alike, however many of them differ, so that one stray cell weighs the same
// in a four-way mode (where it differs from three copies) as in a two-way one.
struct BrokenPlaces {
  int cells = 0;
  int objects = 0;
  int total() const { return cells + objects; }
};
BrokenPlaces PlacesBreaking(const LevelImage& map, const SymmetryReport& report, SymmetryFamily family, KnownMode mode);

struct Detection {
  SymmetryFamily family = SymmetryFamily::Mirror;
  KnownMode mode = 2;
  OwnerMap owners = kStartOwnerMap;
  FindingCounts counts;  // as check counts them
  BrokenPlaces places;   // the distance to this symmetry
  bool symmetrical() const { return counts.total() == 0; }
};

// The order in which symmetries are tried, the preferred first: four-way
// modes before two-way ones, mirrors before turns, then by mode number.
struct SymmetryChoice {
  SymmetryFamily family;
  KnownMode mode;
};
const std::vector<SymmetryChoice>& DetectionOrder();

// The owner map the copies in a level follow for a family and mode: for each
// owned object of the source sector, the owners of the objects of its kind
// where its copies belong; each colour's copies go to the owner most of them
// show. A colour whose copies show nothing keeps the window's start choice,
// unless another owner map fits the copies as well and shares the sectors
// fairly (OwnerShares.h): then the first such map.
OwnerMap InferOwners(const LevelImage& map, SymmetryFamily family, KnownMode mode);

// The first symmetry in DetectionOrder in which the level is symmetrical, its
// owners inferred; when there is none, the one with the fewest broken places
// (the first of equals: four-way before two-way, mirror before turn).
// `bestReport`, when given, receives the check of the level in the symmetry
// found, as CheckSymmetry gives it.
Detection DetectSymmetry(const LevelImage& map, SymmetryReport* bestReport = nullptr);

// "mirror, + Both Axes, owners RYGB".
std::string DetectionText(const Detection& detection);
// "2 cells, 1 object": the broken places of land and of objects.
std::string CountsText(const Detection& detection);
// What detection found, as a line says it: "mirror, + Both Axes, owners
// RYGB", or "not symmetrical; closest: turn, | Vertical Axis, owners YGBR:
// 3 cells, 1 object".
std::string DetectionVerdict(const Detection& detection);
// The same for a short label: "mirror, + Both Axes, owners RYGB", or
// "closest: turn, | Vertical Axis, owners YGBR".
std::string DetectionBrief(const Detection& detection);

}  // namespace tellurin
