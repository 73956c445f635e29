#include "level/LevelFile.h"

#include <cstdint>
#include <utility>

#include "level/FileMessages.h"
#include "level/SafeFile.h"

namespace tellurin {

FileResult ReadLevelFile(const std::string& path, LevelImage& out, FileState* state) {
  LevelImage fresh;
  std::uint64_t length = 0;
  std::size_t got = 0;
  FileResult read = ReadFileStart(path, fresh.bytes(), length, got, state);
  if (!read.ok) return read;
  if (length < kLevelSize) return file_messages::TooShort(length);
  if (got < kLevelSize) return file_messages::TooShort(got);  // shrank while reading
  out = std::move(fresh);
  return FileResult::success();
}

FileResult SaveLevelFile(const std::string& path, const LevelImage& image, const FileState* asRead, OldTail tail) {
  // Unless dropped, bytes past the level belong to whoever put them there; they stay.
  return WriteFileSafely(path, image.bytes(), tail, asRead);
}

}  // namespace tellurin
