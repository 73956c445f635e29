#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/Region.h"

namespace tellurin {

struct MirrorOptions {
  int mode = 2;
  OwnerMap owners = kStartOwnerMap;
  bool land = true;
  bool objects = true;
  SymmetryFamily family = SymmetryFamily::Mirror;  // Turn: copies are turned, not mirrored
  // Only this region and its images change; none: the whole map.
  std::optional<MapRegion> region = std::nullopt;

  AffectedArea area() const { return region ? AffectedArea(*region, family, mode) : AffectedArea(); }
};

struct MirrorResult {
  bool ok = true;
  std::string error;  // set when !ok: the message for the user
  int kept = 0;
  int written = 0;
  // In a region, the links cut for want of a copy to follow (MirrorObjectsResult).
  std::vector<std::pair<int, int>> cutLinks;
};

// The Mirror command on an image, or with family Turn the Turn command: land
// half then object half. When the objects would overflow the table the image
// is left entirely unchanged.
MirrorResult MirrorLevel(LevelImage& map, const MirrorOptions& options);
// The same in an area worked out before: options.area(), which it must be.
MirrorResult MirrorLevel(LevelImage& map, const MirrorOptions& options, const AffectedArea& area);

// "Too many objects to mirror: n objects in the source sector would need m
// slots, and a level has 2000." ("to turn" for the turn family). When objects
// outside a region hold some of the slots (room below 2000), the message says
// how many are left: "Too many objects to mirror the region: n objects in its
// source part would need m slots, and 1500 are free beside the 500 objects
// outside it."
std::string TooManyObjectsMessage(int kept, int needed, SymmetryFamily family = SymmetryFamily::Mirror,
                                  int room = kSlotCount);

}  // namespace tellurin
