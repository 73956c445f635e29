// The file layer on POSIX systems: descriptors, mkstemp, fsync and rename.

#include "level/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "level/FileMessages.h"

namespace tellurin {
namespace {

namespace msg = file_messages;

// ---------------------------------------------------------------------------
// Small helpers: texts, descriptors, whole-buffer input and output.

std::string errorText(int err) { return std::system_category().message(err); }

// Owns one file descriptor and closes it on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now and reports the error close returned, 0 when it succeeded.
  int close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    // After EINTR the descriptor is already released on Linux; retrying could close another file.
    return rc == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 on success or the errno of the failure. Interrupted calls are
// retried and short transfers continued. A negative offset writes at the
// file's position, any other writes at that offset.
int writeAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset = -1) {
  while (size > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    data += n;
    size -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
  return 0;
}

// Reads up to `size` bytes from `offset`; `got` tells how many arrived before the end of the file.
int preadAll(int fd, std::uint8_t* data, std::size_t size, off_t offset, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int openRetrying(const char* path, int flags) {
  int fd = -1;
  do {
    fd = ::open(path, flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int fsyncRetrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Paths.

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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
        reason = "The folder does not exist.";
      } else {
        reason = "The file cannot be opened: " + errorText(errno) + ".";
      }
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return current;

    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = 0;
    while (true) {
      n = ::readlink(current.c_str(), buffer.data(), buffer.size());
      if (n < 0) {
        reason = "The file cannot be opened: " + errorText(errno) + ".";
        return std::nullopt;
      }
      if (static_cast<std::size_t>(n) < buffer.size()) break;
      buffer.resize(buffer.size() * 2);  // the link grew since lstat
    }
    const std::string target(buffer.data(), static_cast<std::size_t>(n));
    current = (!target.empty() && target.front() == '/') ? target : joinPath(folderOf(current), target);
  }
  reason = "The file cannot be opened: " + errorText(ELOOP) + ".";
  return std::nullopt;
}

// The process's file creation mask, read without changing it where the system allows.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// ---------------------------------------------------------------------------
// Saving through a temporary file.

// What to write: the new bytes, and whether an existing file's bytes past
// them stay.
struct Contents {
  std::span<const std::uint8_t> bytes;
  OldTail tail;
};

// A temporary file next to the target. Removed on destruction unless it has
// been renamed into place.
class TemporaryFile {
 public:
  // Returns 0 on success, otherwise the errno of mkstemp.
  int create(const std::string& folder, const std::string& name) {
    // Named after the target so that a leftover after a crash is recognisable;
    // the name is cut short so the pattern stays a valid file name.
    std::string leaf(1, '.');
    leaf.append(name, 0, 200);
    leaf.append(".XXXXXX");
    const std::string pattern = joinPath(folder, leaf);
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) return errno;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    path_.assign(buffer.data());
    fd_.reset(fd);
    return 0;
  }
  ~TemporaryFile() { discard(); }

  int fd() const { return fd_.get(); }
  int close() { return fd_.close(); }
  void discard() {
    fd_.reset();
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
  }
  int renameOver(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    path_.clear();
    return 0;
  }

 private:
  Descriptor fd_;
  std::string path_;
};

FileResult writeFailure(int err) { return msg::CannotWrite(errorText(err)); }
FileResult readFailure(int err) { return msg::CannotRead(errorText(err)); }

// Flushes the folder entry of a rename to disk. A folder that cannot be
// opened or synced does not undo the save, so errors are ignored.
void syncFolder(const std::string& folder) {
  Descriptor dir(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) fsyncRetrying(dir.get());
}

// Fills `temp` with the new bytes, followed by the old file's bytes past them
// when those stay, gives it the old file's permission bits and puts it in the
// old file's place.
FileResult replaceThroughTemporary(TemporaryFile& temp, const std::string& target, Contents contents, int oldFd,
                                   const struct stat& old) {
  const std::size_t size = contents.bytes.size();
  if (int err = writeAll(temp.fd(), contents.bytes.data(), size)) return writeFailure(err);

  if (contents.tail == OldTail::Keep && oldFd >= 0 && old.st_size > static_cast<off_t>(size)) {
    std::vector<std::uint8_t> chunk(64 * 1024);
    off_t offset = static_cast<off_t>(size);
    while (true) {
      std::size_t got = 0;
      if (int err = preadAll(oldFd, chunk.data(), chunk.size(), offset, got)) return readFailure(err);
      if (got == 0) break;
      if (int err = writeAll(temp.fd(), chunk.data(), got)) return writeFailure(err);
      offset += static_cast<off_t>(got);
    }
  }

  // After any change of owner, since that clears the set-id bits.
  if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) return writeFailure(errno);
  if (int err = fsyncRetrying(temp.fd())) return writeFailure(err);
  if (int err = temp.close()) return writeFailure(err);
  if (int err = temp.renameOver(target)) return writeFailure(err);
  syncFolder(folderOf(target));
  return FileResult::success();
}

void truncateRetrying(int fd, off_t length) {
  while (::ftruncate(fd, length) != 0 && errno == EINTR) {
  }
}

// Overwrites an open file where it is. Used only where a temporary file
// cannot stand in for the target. A write that fails part-way puts the old
// bytes back when they could be read beforehand.
FileResult overwriteInPlace(int fd, bool readable, const struct stat& old, Contents contents) {
  const std::size_t size = contents.bytes.size();
  // The bytes the write may change: its own range, and with the tail dropped everything after it.
  std::vector<std::uint8_t> previous;
  if (readable) {
    const auto oldSize = static_cast<std::size_t>(old.st_size);
    previous.resize(contents.tail == OldTail::Keep ? std::min(size, oldSize) : oldSize);
    std::size_t got = 0;
    if (int err = preadAll(fd, previous.data(), previous.size(), 0, got)) return readFailure(err);
    previous.resize(got);
  }

  int err = writeAll(fd, contents.bytes.data(), size, 0);
  if (err == 0 && contents.tail == OldTail::Drop && old.st_size > static_cast<off_t>(size)) {
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
      if (errno != EINTR) {
        err = errno;
        break;
      }
    }
  }
  if (err == 0) err = fsyncRetrying(fd);
  if (err != 0) {
    if (readable) {
      writeAll(fd, previous.data(), previous.size(), 0);
      truncateRetrying(fd, old.st_size);
      fsyncRetrying(fd);
    }
    return writeFailure(err);
  }
  return FileResult::success();
}

FileResult folderFailure(int err) {
  if (err == ENOENT || err == ENOTDIR) return msg::MissingFolder();
  return msg::FolderNotWritable(errorText(err), err == EROFS);
}

// The target does not exist: it appears whole or not at all.
FileResult createNew(const std::string& target, Contents contents) {
  TemporaryFile temp;
  if (int err = temp.create(folderOf(target), nameOf(target))) return folderFailure(err);
  struct stat fresh {};
  fresh.st_mode = static_cast<mode_t>(0666 & ~currentUmask());
  return replaceThroughTemporary(temp, target, contents, -1, fresh);
}

// The target exists and is a regular file that may be written.
FileResult saveExisting(const std::string& target, Contents contents, int fd, bool readable,
                        const struct stat& old) {
  // A temporary file would break hard links, and it cannot carry a tail it cannot read.
  const bool tailUnreadable =
      !readable && contents.tail == OldTail::Keep && old.st_size > static_cast<off_t>(contents.bytes.size());
  if (old.st_nlink > 1 || tailUnreadable) return overwriteInPlace(fd, readable, old, contents);

  TemporaryFile temp;
  if (int err = temp.create(folderOf(target), nameOf(target))) {
    if (err == EACCES || err == EPERM || err == EROFS) return overwriteInPlace(fd, readable, old, contents);
    return folderFailure(err);
  }

  // The new file must keep the old one's owner and group, or its permission
  // bits would grant access to someone else. Where that is not possible the
  // file is overwritten where it is.
  struct stat mine {};
  if (::fstat(temp.fd(), &mine) != 0) return writeFailure(errno);
  if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
      ::fchown(temp.fd(), old.st_uid, old.st_gid) != 0) {
    temp.discard();
    return overwriteInPlace(fd, readable, old, contents);
  }
  return replaceThroughTemporary(temp, target, contents, readable ? fd : -1, old);
}

}  // namespace

// ---------------------------------------------------------------------------

FileResult ReadFileStart(const std::string& path, std::span<std::uint8_t> out, std::uint64_t& length,
                         std::size_t& got) {
  length = 0;
  got = 0;
  if (path.empty()) return msg::NoName();

  // Look before opening: opening a FIFO or a device can block or have side effects.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return msg::Missing();
    if (err == EACCES) return readFailure(err);
    return msg::CannotOpen(errorText(err));
  }
  if (S_ISDIR(st.st_mode)) return msg::IsFolder();
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();

  Descriptor fd(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    const int err = errno;
    if (err == ENOENT) return msg::Missing();
    return readFailure(err);
  }
  // The name may have been given to something else between the two looks.
  if (::fstat(fd.get(), &st) != 0) return readFailure(errno);
  if (S_ISDIR(st.st_mode)) return msg::IsFolder();
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();
  length = static_cast<std::uint64_t>(st.st_size);
  if (length < out.size()) return FileResult::success();  // too short: the caller decides, nothing read

  if (int err = preadAll(fd.get(), out.data(), out.size(), 0, got)) return readFailure(err);
  return FileResult::success();
}

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, OldTail tail) {
  if (path.empty()) return msg::NoName();
  if (path.back() == '/') return msg::IsFolder();

  std::string reason;
  const std::optional<std::string> resolved = followLinks(path, reason);
  if (!resolved) return FileResult::failure(reason);
  const std::string& target = *resolved;
  const Contents contents{bytes, tail};

  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return createNew(target, contents);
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
  bool readable = true;
  Descriptor fd(openRetrying(target.c_str(), O_RDWR | kFlags));
  if (!fd.valid() && errno == EACCES) {
    readable = false;
    fd.reset(openRetrying(target.c_str(), O_WRONLY | kFlags));
  }
  if (!fd.valid()) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS) return msg::ReadOnly();
    return msg::CannotOpen(errorText(err));
  }
  if (::fstat(fd.get(), &st) != 0) return msg::CannotOpen(errorText(errno));
  if (!S_ISREG(st.st_mode)) return msg::NotRegular();
  if ((st.st_mode & S_IWUSR) == 0) return msg::ReadOnly();

  return saveExisting(target, contents, fd.get(), readable, st);
}

}  // namespace tellurin
