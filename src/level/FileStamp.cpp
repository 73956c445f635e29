#include "level/FileStamp.h"

namespace tellurin {

namespace {

// The coarsest modification-time step of a common file system (FAT keeps two
// seconds); a write within this span of taking the stamp may leave the time unchanged.
constexpr std::int64_t kClockStepNs = 2'000'000'000;

}  // namespace

StampVerdict CompareStamps(const FileStamp& then, const FileStamp& now) {
  if (!then.exists || !now.exists) return StampVerdict::Same;
  if (!then.sameFileAndTime(now)) return StampVerdict::Changed;
  if (then.takenAt - then.modified < kClockStepNs) return StampVerdict::Unsure;
  return StampVerdict::Same;
}

}  // namespace tellurin
