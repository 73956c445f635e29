#pragma once

#include <string>
#include <utility>

namespace tellurin {

// What kind of failure a file operation met, for callers that answer some
// kinds on their own; every other failure is Other and is shown as its reason.
enum class FileFailure {
  None,
  ReadOnly,          // the target file itself is read-only
  ChangedMeanwhile,  // another program changed the file since it was read
  CannotOpen,        // the system refused to open it; `detail` says why
  WrongSize,         // a picture of other dimensions than the format takes
  Other,
};

// Outcome of reading or writing a file. `reason` is a sentence for the user
// when `ok` is false ("The file is 1,024 bytes long; a level file has
// 192,137 bytes."); `detail`, where there is one, the system's own words.
struct FileResult {
  bool ok = true;
  FileFailure kind = FileFailure::None;
  std::string reason;
  std::string detail;

  static FileResult success() { return {}; }
  static FileResult failure(std::string why, FileFailure kind = FileFailure::Other, std::string detail = {}) {
    return {false, kind, std::move(why), std::move(detail)};
  }
};

}  // namespace tellurin
