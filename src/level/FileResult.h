#pragma once

#include <string>
#include <utility>

namespace tellurin {

// Outcome of reading or writing a file. `reason` is a sentence for the user
// when `ok` is false ("The file is 1,024 bytes long; a level file has
// 192,137 bytes.").
struct FileResult {
  bool ok = true;
  bool readOnly = false;  // save refused because the target file itself is read-only
  std::string reason;

  static FileResult success() { return {}; }
  static FileResult failure(std::string why, bool readOnlyTarget = false) {
    return {false, readOnlyTarget, std::move(why)};
  }
};

}  // namespace tellurin
