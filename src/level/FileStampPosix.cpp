// Stamping a file on POSIX systems.

#include <sys/stat.h>
#include <time.h>

#include "level/FileStamp.h"

namespace tellurin {

FileStamp StampFile(const std::string& path) {
  FileStamp stamp;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Read before the file is examined, so the moment is never later than the look at the file. Same
  // unit and epoch as modified.
  stamp.takenAt = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  struct stat info{};
  // Symbolic links are followed. Any failure, not just a missing name, leaves only takenAt filled
  // in.
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.readOnly = (info.st_mode & S_IWUSR) == 0;
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.file = static_cast<std::uint64_t>(info.st_ino);
  return stamp;
}

}  // namespace tellurin
