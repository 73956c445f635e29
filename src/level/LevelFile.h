#pragma once

#include <string>

#include "level/FileResult.h"
#include "level/FileState.h"
#include "level/LevelImage.h"
#include "level/SafeFile.h"

namespace tellurin {

// Reads the first kLevelSize bytes of a regular file into `out`. Refuses
// missing, unreadable, locked, special (directory, FIFO, socket, device) and
// short files without blocking; `out` is untouched unless the read succeeds.
// `state`, when given, receives which file was read and what it held.
FileResult ReadLevelFile(const std::string& path, LevelImage& out, FileState* state = nullptr);

// Writes the image over the start of `path`, keeping any bytes the file has
// past kLevelSize, creating the file when it does not exist. The new contents
// go to a temporary file in the same folder that replaces the target, so the
// target is either fully old or fully new. A target whose owner has no write
// permission counts as read-only and is refused. With `asRead` (from
// ReadLevelFile of the same path) a file another program changed since it was
// read is left alone and reported.
// With OldTail::Drop the file becomes exactly the level.
FileResult SaveLevelFile(const std::string& path, const LevelImage& image, const FileState* asRead = nullptr,
                         OldTail tail = OldTail::Keep);

}  // namespace tellurin
