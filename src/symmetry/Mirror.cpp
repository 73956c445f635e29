/*
 * Runs the Mirror or Turn command on a level: checks the mode, replicates the objects, then copies
 * the land, and words the refusal when the objects do not fit.
 */
#include "symmetry/Mirror.h"

#include "symmetry/LandMirror.h"

namespace tellurin {

std::string TooManyObjectsMessage(int kept, int needed, SymmetryFamily family, int room) {
  // A full table of room means no objects have to be kept outside a region, so the plain message
  // fits even if a region was given.
  if (room < kSlotCount)
    return std::string("Too many objects to ") + FamilyName(family) + " the region: " + std::to_string(kept) +
           " objects in its source part would need " + std::to_string(needed) + " slots, and " + std::to_string(room) +
           " are free beside the " + std::to_string(kSlotCount - room) + " objects outside it.";
  return std::string("Too many objects to ") + FamilyName(family) + ": " + std::to_string(kept) +
         " objects in the source sector would need " + std::to_string(needed) + " slots, and a level has " +
         std::to_string(kSlotCount) + ".";
}

MirrorResult MirrorLevel(LevelImage& map, const MirrorOptions& options) {
  MirrorResult result;
  // Must come before options.area() and the conversion to KnownMode, which both take the mode as
  // existing.
  if (FindSymmetryMode(options.mode) == nullptr) {
    result.ok = false;
    result.error = "Unknown symmetry mode: " + std::to_string(options.mode);
    return result;
  }
  return MirrorLevel(map, options, options.area());
}

MirrorResult MirrorLevel(LevelImage& map, const MirrorOptions& options, const AffectedArea& area) {
  MirrorResult result;
  // The halves touch different bytes, so the object half can go first: when
  // it refuses it has changed nothing, and the land is then left alone too.
  const KnownMode mode = options.mode;
  if (options.objects) {
    const MirrorObjectsResult objects = ReplicateObjects(map, options.family, mode, options.owners, area);
    // Set before the check, so a refused result still tells how many objects were counted, while
    // `written` stays 0.
    result.kept = objects.kept;
    if (!objects.ok) {
      result.ok = false;
      result.error = TooManyObjectsMessage(objects.kept, objects.needed, options.family, objects.room);
      return result;
    }
    result.written = objects.written;
    result.cutLinks = objects.cutLinks;
  }
  if (options.land) SymmetrizeLand(map, options.family, mode, area);
  return result;
}

}  // namespace tellurin
