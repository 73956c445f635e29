#include "cli/LevelFiles.h"

#include "cli/Messages.h"
#include "cli/VisibleText.h"
#include "level/FileMessages.h"
#include "level/LevelFile.h"

namespace tellurin::cli {

namespace {

std::string CannotOpenText(const std::string& path, const FileResult& result) {
  // "cannot open X: The file cannot be opened: why" would say it twice.
  const std::string why = result.kind == FileFailure::CannotOpen ? result.detail + "." : result.reason;
  return "cannot open " + ShownName(path) + ": " + why;
}

}  // namespace

bool LoadLevel(const std::string& path, LevelImage& level, std::string* reason, FileState* state) {
  const FileResult result = ReadLevelFile(path, level, state);
  if (result.ok) return true;
  Fail(CannotOpenText(path, result));
  if (reason != nullptr) *reason = result.reason;
  return false;
}

FileResult ReadLevelQuietly(const std::string& path, LevelImage& level, std::string& message) {
  const FileResult result = ReadLevelFile(path, level);
  if (!result.ok) message = CannotOpenText(path, result);
  return result;
}

bool SaveLevel(const std::string& path, const LevelImage& level, const FileState* asRead, OldTail tail) {
  const FileResult result = SaveLevelFile(path, level, asRead, tail);
  if (result.ok) return true;
  Fail("cannot save " + ShownName(path) + ": " + WriteFailureText(result));
  return false;
}

std::string WriteFailureText(const FileResult& result) {
  // Only the file itself is "read-only"; a folder on a read-only file system says so in its reason.
  return result.kind == FileFailure::ReadOnly ? std::string("the file is read-only") : result.reason;
}

}  // namespace tellurin::cli
