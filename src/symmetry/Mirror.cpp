#include "symmetry/Mirror.h"

#include "symmetry/LandMirror.h"
#include "symmetry/Transforms.h"

namespace tellurin {

std::string TooManyObjectsMessage(int kept, int needed) {
  return "Too many objects to mirror: " + std::to_string(kept) + " objects in the source sector would need " +
         std::to_string(needed) + " slots, and a level has " + std::to_string(kSlotCount) + ".";
}

MirrorResult MirrorLevel(LevelImage& map, const MirrorOptions& options) {
  MirrorResult result;
  if (options.mode < 0 || options.mode >= kModeCount) {
    result.ok = false;
    result.error = "Unknown symmetry mode: " + std::to_string(options.mode);
    return result;
  }
  if (options.objects) {
    // Refuse before the land half runs, so that a refused command leaves the
    // whole level as it was.
    const int kept = CountKeptObjects(map, options.mode);
    const int needed = RecordsNeeded(options.mode, kept);
    if (needed > kRecordCapacity) {
      result.ok = false;
      result.error = TooManyObjectsMessage(kept, needed);
      result.kept = kept;
      return result;
    }
  }
  if (options.land) MirrorLand(map, options.mode);
  if (options.objects) {
    // The land half leaves the object table alone, so the count above still holds.
    const MirrorObjectsResult objects = MirrorObjects(map, options.mode, options.owners);
    result.kept = objects.kept;
    result.written = objects.written;
  }
  return result;
}

}  // namespace tellurin
