#pragma once

// What a level file holds on disk at one moment, for the programs that follow
// a file another program writes: the window reloads it, `--watch` checks it
// again. A file being written may be any length for a moment, so a look is
// trusted only once the next look, a short while later, saw the same.

#include <string>

#include "level/FileState.h"
#include "level/LevelImage.h"

namespace tellurin {

// How long a file must hold still before it is read as the level it now is.
inline constexpr int kSettleMilliseconds = 200;

struct LevelOnDisk {
  enum class Kind {
    Whole,       // a level (a longer file's bytes past it are its tail)
    Short,       // shorter than a level
    Missing,     // no file of that name
    Unreadable,  // there, but the system would not let it be read
  };
  Kind kind = Kind::Missing;
  FileState state;     // Whole and Short: which file, its length and time, the hash of the level's bytes
  LevelImage image;    // Whole: the level
  std::string reason;  // Unreadable: why, as a sentence
};

LevelOnDisk LookAtLevel(const std::string& path);

// Whether two looks saw the file the same: kind, identity, length, time and bytes.
bool SameLook(const LevelOnDisk& a, const LevelOnDisk& b);

// Whether the file now holds other bytes than when `before` was taken: another
// file, another length or other bytes under the level. A touch that changed
// only its time does not count.
bool HoldsOtherBytes(const FileState& before, const FileState& now);

}  // namespace tellurin
