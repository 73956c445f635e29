#pragma once

#include <cstdint>
#include <string>

namespace tellurin {

// What a file looked like at one moment: enough to notice later that another
// program has written or replaced it. Taken when a level is read or written.
struct FileStamp {
  bool exists = false;
  bool readOnly = false;        // the owner may not write it (the read-only attribute on Windows)
  std::uint64_t size = 0;
  std::int64_t modified = 0;    // last write, nanoseconds since the epoch
  std::uint64_t device = 0;     // with `file`, which file the name led to
  std::uint64_t file = 0;
  std::int64_t takenAt = 0;     // when the stamp was taken, on the same clock as `modified`

  // Two stamps of the same name agree when they see the same file with the same size and time.
  bool sameFileAndTime(const FileStamp& other) const {
    return exists == other.exists && size == other.size && modified == other.modified && device == other.device &&
           file == other.file;
  }
};

// Stamps the file a path names now; `exists` is false when it cannot be examined.
FileStamp StampFile(const std::string& path);

enum class StampVerdict {
  Same,     // nothing about the file changed
  Changed,  // written or replaced since
  Unsure,   // looks the same, but a write in the same tick of the file system's clock would not show: compare the bytes
};

// Compares a stamp taken earlier with one taken now. A file that is gone is
// not called changed: writing it again loses nothing.
StampVerdict CompareStamps(const FileStamp& then, const FileStamp& now);

}  // namespace tellurin
