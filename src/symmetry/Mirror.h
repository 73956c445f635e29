#pragma once

#include <string>

#include "level/LevelImage.h"
#include "symmetry/ObjectMirror.h"

namespace tellurin {

struct MirrorOptions {
  int mode = 2;
  OwnerMap owners = kStartOwnerMap;
  bool land = true;
  bool objects = true;
  SymmetryFamily family = SymmetryFamily::Mirror;  // Turn: copies are turned, not mirrored
};

struct MirrorResult {
  bool ok = true;
  std::string error;  // set when !ok: the message for the user
  int kept = 0;
  int written = 0;
};

// The Mirror command on an image, or with family Turn the Turn command: land
// half then object half. When the objects would overflow the table the image
// is left entirely unchanged.
MirrorResult MirrorLevel(LevelImage& map, const MirrorOptions& options);

// "Too many objects to mirror: n objects in the source sector would need m
// slots, and a level has 2000." ("to turn" for the turn family).
std::string TooManyObjectsMessage(int kept, int needed, SymmetryFamily family = SymmetryFamily::Mirror);

}  // namespace tellurin
