#pragma once

#include <string>
#include <utility>

#include "level/LevelImage.h"

namespace tellurin {

// Outcome of reading or writing a level file. `reason` is a sentence for the
// user when `ok` is false ("The file is 1,024 bytes long; a level file has
// 192,137 bytes.").
struct FileResult {
  bool ok = true;
  bool readOnly = false;  // save refused because the target is read-only
  std::string reason;

  static FileResult success() { return {}; }
  static FileResult failure(std::string why, bool readOnlyTarget = false) {
    return {false, readOnlyTarget, std::move(why)};
  }
};

// Reads the first kLevelSize bytes of a regular file into `out`. Refuses
// missing, unreadable, special (directory, FIFO, socket, device) and short
// files without blocking; `out` is untouched unless the read succeeds.
FileResult ReadLevelFile(const std::string& path, LevelImage& out);

// Writes the image over the start of `path`, keeping any bytes the file has
// past kLevelSize, creating the file when it does not exist. The new contents
// go to a temporary file in the same folder that is renamed over the target,
// so the target is either fully old or fully new. A target whose owner has no
// write permission counts as read-only and is refused.
FileResult SaveLevelFile(const std::string& path, const LevelImage& image);

}  // namespace tellurin
