#include "level/LevelOnDisk.h"

#include <filesystem>
#include <system_error>

#include "level/SafeFile.h"
#include "level/Utf8Path.h"

namespace tellurin {

LevelOnDisk LookAtLevel(const std::string& path) {
  LevelOnDisk look;
  std::uint64_t length = 0;
  std::size_t got = 0;
  const FileResult read = ReadFileStart(path, look.image.bytes(), length, got, &look.state);
  if (!read.ok) {
    // Missing is the default kind, so this early return reports it; if the existence check itself
    // fails, ec is set and the file counts as Unreadable.
    std::error_code ec;
    // A name that leads nowhere (a link to a deleted file too) is a file gone.
    if (!std::filesystem::exists(PathOf(path), ec) && !ec) return look;
    look.kind = LevelOnDisk::Kind::Unreadable;
    look.reason = read.reason;
    look.state = {};
    return look;
  }
  // A file of 192136 bytes, one under kLevelSize, is Short.
  look.kind = got == kLevelSize ? LevelOnDisk::Kind::Whole : LevelOnDisk::Kind::Short;
  return look;
}

bool SameLook(const LevelOnDisk& a, const LevelOnDisk& b) {
  return a.kind == b.kind && a.state.identity == b.state.identity && a.state.length == b.state.length &&
         a.state.modified == b.state.modified && a.state.startHash == b.state.startHash &&
         a.state.startLength == b.state.startLength && a.reason == b.reason;
}

bool HoldsOtherBytes(const FileState& before, const FileState& now) {
  return before.identity != now.identity || before.length != now.length || before.startHash != now.startHash ||
         before.startLength != now.startLength;
}

}  // namespace tellurin
