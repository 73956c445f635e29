// The file layer's system calls on POSIX systems: descriptors, mkstemp,
// fsync, rename, owners, permission bits and extended attributes.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "level/FileMessages.h"
#include "level/FileSystem.h"
#include "level/SafeFile.h"

namespace tellurin::file_platform {
namespace {

namespace msg = file_messages;

std::string errorText(int err) { return std::system_category().message(err); }
int fd(Native file) { return static_cast<int>(file); }

int openRetrying(const char* path, int flags) {
  int opened = -1;
  do {
    opened = ::open(path, flags);
  } while (opened < 0 && errno == EINTR);
  return opened;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Follows a chain of symbolic links to the file they finally name, which may
// not exist yet. Saving writes there, so the links themselves stay links.
std::optional<std::string> followLinks(const std::string& path, std::string& reason) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      if (errno == ENOTDIR) {
        reason = msg::MissingFolder().reason;
      } else {
        reason = msg::CannotOpen(errorText(errno)).reason;
      }
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return current;

    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = 0;
    while (true) {
      n = ::readlink(current.c_str(), buffer.data(), buffer.size());
      if (n < 0) {
        reason = msg::CannotOpen(errorText(errno)).reason;
        return std::nullopt;
      }
      if (static_cast<std::size_t>(n) < buffer.size()) break;
      buffer.resize(buffer.size() * 2);  // the link grew since lstat
    }
    const std::string target(buffer.data(), static_cast<std::size_t>(n));
    current = (!target.empty() && target.front() == '/') ? target : joinPath(folderOf(current), target);
  }
  reason = msg::CannotOpen(errorText(ELOOP)).reason;
  return std::nullopt;
}

// The process's file creation mask, read without changing it where the system allows.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

void describe(const struct stat& st, FileInfo& info) {
  info.state.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  info.state.length = static_cast<std::uint64_t>(st.st_size);
  info.state.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  info.state.readOnly = (st.st_mode & S_IWUSR) == 0;
  info.hardLinked = st.st_nlink > 1;
}

// Flushes the folder entry of a rename to disk. A folder that cannot be
// opened or synced does not undo the save, so errors are ignored.
void syncFolder(const std::string& folder) {
  const int dir = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  Flush(dir);
  ::close(dir);
}

// --- Extended attributes (access control lists among them) -------------------

// The names of a file's extended attributes; none where the file system keeps none.
std::optional<std::vector<std::string>> attributeNames(int file) {
  std::vector<char> list;
  while (true) {
    const ssize_t size = ::flistxattr(file, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>();
      return std::nullopt;
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : ::flistxattr(file, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return std::nullopt;  // the list grew meanwhile: ask again
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::string name(list.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::optional<std::vector<char>> attributeValue(int file, const std::string& name) {
  while (true) {
    const ssize_t size = ::fgetxattr(file, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::vector<char> value(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : ::fgetxattr(file, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Makes `temp`'s extended attributes those of `old`: copies each that differs
// and removes what `old` does not have (such as an access list inherited from
// the folder). Attributes that are already equal, such as a security label
// given by the folder, are left alone, so they need no privilege.
int copyAttributes(int temp, int old) {
  const auto oldNames = attributeNames(old);
  const auto tempNames = attributeNames(temp);
  if (!oldNames || !tempNames) return errno != 0 ? errno : EIO;
  for (const std::string& name : *tempNames) {
    if (std::find(oldNames->begin(), oldNames->end(), name) != oldNames->end()) continue;
    if (::fremovexattr(temp, name.c_str()) != 0) return errno;
  }
  for (const std::string& name : *oldNames) {
    const auto value = attributeValue(old, name);
    if (!value) return errno;
    if (attributeValue(temp, name) == value) continue;
    if (::fsetxattr(temp, name.c_str(), value->data(), value->size(), 0) != 0) return errno;
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------

Error CloseFile(Native file) {
  // After EINTR the descriptor is already released on Linux; retrying could close another file.
  return ::close(fd(file)) == 0 || errno == EINTR ? 0 : static_cast<Error>(errno);
}

Error ReadAt(Native file, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd(file), data + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return static_cast<Error>(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

Error WriteAt(Native file, const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t* written) {
  if (written != nullptr) *written = 0;
  while (size > 0) {
    const ssize_t n = ::pwrite(fd(file), data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return static_cast<Error>(errno);
    }
    if (n == 0) return ENOSPC;
    data += n;
    size -= static_cast<std::size_t>(n);
    if (written != nullptr) *written += static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return 0;
}

Error Flush(Native file) {
  while (::fsync(fd(file)) != 0) {
    if (errno != EINTR) return static_cast<Error>(errno);
  }
  return 0;
}

Error SetLength(Native file, std::uint64_t length) {
  while (::ftruncate(fd(file), static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) return static_cast<Error>(errno);
  }
  return 0;
}

Error Describe(Native file, FileInfo& info) {
  struct stat st {};
  if (::fstat(fd(file), &st) != 0) return static_cast<Error>(errno);
  describe(st, info);
  return 0;
}

FileResult ReadFailure(Error err) { return msg::CannotRead(errorText(static_cast<int>(err))); }
FileResult WriteFailure(Error err) { return msg::CannotWrite(errorText(static_cast<int>(err))); }
FileResult FolderFailure(Error err) {
  if (err == ENOENT || err == ENOTDIR) return msg::MissingFolder();
  return msg::FolderNotWritable(errorText(static_cast<int>(err)));
}
bool FolderRefusesNewFiles(Error err) { return err == EACCES || err == EPERM || err == EROFS; }

FileResult OpenForReading(const std::string& path, OpenFile& file, FileInfo& info) {
  // Look before opening: opening a FIFO or a device can block or have side effects.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return msg::Missing();
    if (err == EACCES) return ReadFailure(static_cast<Error>(err));
    return msg::CannotOpen(errorText(err));
  }
  if (S_ISDIR(st.st_mode)) return msg::IsFolder();
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();

  file.reset(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    const int err = errno;
    if (err == ENOENT) return msg::Missing();
    return ReadFailure(static_cast<Error>(err));
  }
  // The name may have been given to something else between the two looks.
  if (::fstat(fd(file.get()), &st) != 0) return ReadFailure(static_cast<Error>(errno));
  if (S_ISDIR(st.st_mode)) return msg::IsFolder();
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();
  describe(st, info);
  return FileResult::success();
}

FileResult SaveTarget(const std::string& path, std::string& target) {
  if (path.back() == '/') {
    // A name for a folder: say whether there is one.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return msg::MissingFolder();
    return msg::IsFolder();
  }
  std::string reason;
  const std::optional<std::string> resolved = followLinks(path, reason);
  if (!resolved) return FileResult::failure(reason);
  target = *resolved;
  return FileResult::success();
}

FileResult OpenForSaving(const std::string& target, OpenFile& file, FileInfo& info, bool& missing) {
  missing = false;
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      missing = true;
      return FileResult::success();
    }
    if (errno == ENOTDIR) return msg::MissingFolder();
    return msg::CannotOpen(errorText(errno));
  }
  if (S_ISDIR(st.st_mode)) return msg::IsFolder();
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();
  // Without its owner's write permission a file counts as read-only, even for
  // a user whom the system would let write it anyway.
  if ((st.st_mode & S_IWUSR) == 0) return msg::ReadOnly();

  // Opening for writing is the real test of permission; no byte is changed yet.
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
  file.reset(openRetrying(target.c_str(), O_RDWR | kFlags));
  if (!file.valid() && errno == EACCES) {
    info.unreadable = EACCES;
    file.reset(openRetrying(target.c_str(), O_WRONLY | kFlags));
  }
  if (!file.valid()) {
    const int err = errno;
    if (err == EROFS) return msg::ReadOnlyFileSystem();
    if (err == EACCES || err == EPERM) return msg::ReadOnly();
    return msg::CannotOpen(errorText(err));
  }
  if (::fstat(fd(file.get()), &st) != 0) return msg::CannotOpen(errorText(errno));
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();
  if ((st.st_mode & S_IWUSR) == 0) return msg::ReadOnly();
  describe(st, info);
  return FileResult::success();
}

Error CreateTemporary(const std::string& target, OpenFile& file, std::string& path) {
  const std::size_t slash = target.find_last_of('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // The name is cut short so that the pattern stays a valid file name.
  std::string leaf(1, '.');
  leaf.append(name, 0, 200);
  leaf.append(".XXXXXX");
  const std::string pattern = joinPath(folderOf(target), leaf);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int created = ::mkstemp(buffer.data());
  if (created < 0) return static_cast<Error>(errno);
  ::fcntl(created, F_SETFD, FD_CLOEXEC);
  path.assign(buffer.data());
  file.reset(created);
  return 0;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

Error TakeOwner(Native temp, Native old) {
  struct stat mine {};
  struct stat theirs {};
  if (::fstat(fd(temp), &mine) != 0 || ::fstat(fd(old), &theirs) != 0) return static_cast<Error>(errno);
  if (mine.st_uid == theirs.st_uid && mine.st_gid == theirs.st_gid) return 0;
  return ::fchown(fd(temp), theirs.st_uid, theirs.st_gid) == 0 ? 0 : static_cast<Error>(errno);
}

Error TakePermissions(Native temp, Native old) {
  mode_t mode = static_cast<mode_t>(0666 & ~currentUmask());
  if (old != kNoFile) {
    struct stat st {};
    if (::fstat(fd(old), &st) != 0) return static_cast<Error>(errno);
    mode = st.st_mode & 07777;
    // An access list is an attribute: copied first, the permission bits then set exactly.
    if (int err = copyAttributes(fd(temp), fd(old))) return static_cast<Error>(err);
  }
  return ::fchmod(fd(temp), mode) == 0 ? 0 : static_cast<Error>(errno);
}

Error PutInPlace(const std::string& temp, const std::string& target) {
  if (::rename(temp.c_str(), target.c_str()) != 0) return static_cast<Error>(errno);
  syncFolder(folderOf(target));
  return 0;
}

Error ReplaceTarget(const std::string& temp, const std::string& target, OpenFile&) { return PutInPlace(temp, target); }

FileResult EntryToReplace(const std::string& path, bool& isLink) {
  isLink = false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path.back() == '/' ? msg::MissingFolder() : FileResult::success();
    if (errno == ENOTDIR) return msg::MissingFolder();
    return msg::CannotOpen(errorText(errno));
  }
  if (S_ISDIR(st.st_mode) || path.back() == '/') return msg::IsFolder();
  isLink = S_ISLNK(st.st_mode);
  if (isLink) return FileResult::success();  // the link goes, what it leads to stays
  // A device or a FIFO is not the program's to remove; a read-only file is the owner's "keep this".
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();
  if ((st.st_mode & S_IWUSR) == 0) return msg::ReadOnly();
  return FileResult::success();
}

// rename() replaces the entry itself: a symbolic link there is not followed.
// The folder is not synced: the file can be made again.
Error ReplaceEntry(const std::string& temp, const std::string& target) {
  return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : static_cast<Error>(errno);
}

}  // namespace tellurin::file_platform

namespace tellurin {

void FailWritesPastTheFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tellurin
