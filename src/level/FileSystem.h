#pragma once

// What each system's part of the file layer gives the shared rules in
// SafeFile.cpp: opening, reading, writing, flushing and replacing files, and
// the sentences for the system's errors. Names are UTF-8 everywhere; the
// Windows part turns them into UTF-16 itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "level/FileResult.h"
#include "level/FileState.h"

namespace tellurin::file_platform {

// A system error: errno on POSIX systems, GetLastError() on Windows; 0 is success.
using Error = std::uint32_t;

// A descriptor on POSIX systems, a HANDLE on Windows; -1 is none on both.
using Native = std::intptr_t;
inline constexpr Native kNoFile = -1;

Error CloseFile(Native file);

// Owns one open file and closes it on every path out.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { reset(); }

  Native get() const { return native_; }
  bool valid() const { return native_ != kNoFile; }
  void reset(Native file = kNoFile) {
    if (valid()) CloseFile(native_);
    native_ = file;
  }
  // Closes now and reports the error, 0 when it succeeded.
  Error close() {
    const Native file = native_;
    native_ = kNoFile;
    return file == kNoFile ? 0 : CloseFile(file);
  }

 private:
  Native native_ = kNoFile;
};

// What is known of an open file.
struct FileInfo {
  FileState state;          // identity, length and modification time; no hash
  bool hardLinked = false;  // more than one name leads to it
  Error unreadable = 0;     // why it could not be opened for reading too; 0 when it could
};

// Whole-buffer transfers at an offset: interrupted calls are retried and
// short transfers continued. `got` tells how many bytes arrived before the
// end; `written`, when given, how many were written before a failure.
Error ReadAt(Native file, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got);
Error WriteAt(Native file, const std::uint8_t* data, std::size_t size, std::uint64_t offset,
              std::size_t* written = nullptr);
Error Flush(Native file);  // to the disk
Error SetLength(Native file, std::uint64_t length);
Error Describe(Native file, FileInfo& info);

// The user's sentences for an error while reading a file, writing one, or
// making a new file in a folder.
FileResult ReadFailure(Error err);
FileResult WriteFailure(Error err);
FileResult FolderFailure(Error err);
// The folder takes no new file, though a file in it may still be writable.
bool FolderRefusesNewFiles(Error err);

// Opens a regular file for reading, without blocking on special files.
FileResult OpenForReading(const std::string& path, OpenFile& file, FileInfo& info);

// The name a save writes to: the file a chain of symbolic links ends at, or
// the path itself. Refuses names the system cannot take and folder names.
FileResult SaveTarget(const std::string& path, std::string& target);
// Opens an existing, writable regular file for saving; no byte changes yet.
// `missing` is set, and nothing opened, when there is no such file.
FileResult OpenForSaving(const std::string& target, OpenFile& file, FileInfo& info, bool& missing);

// Creates an empty file with a fresh name beside `target`, named after it so
// that a leftover after a crash is recognisable.
Error CreateTemporary(const std::string& target, OpenFile& file, std::string& path);
void RemoveFile(const std::string& path);

// Gives the new file `temp` the owner of `old`; where the system has no
// owners to keep, nothing. Called before writing: a change of owner clears
// the set-id bits that TakePermissions sets.
Error TakeOwner(Native temp, Native old);
// Gives `temp` the permissions of `old` (kNoFile: those of a new file), and
// whatever else of them the system does not carry over by itself. Called
// after writing, since writing can clear some of them.
Error TakePermissions(Native temp, Native old);

// Moves the closed, filled temporary file to a target that did not exist.
Error PutInPlace(const std::string& temp, const std::string& target);

// Whether a new file may take the folder entry `path`: refuses folders,
// special files (devices, FIFOs), read-only files and names the system
// cannot take. A link there may be replaced; it is not followed.
// `isLink` tells whether the entry is a symbolic link (a reparse point on Windows).
FileResult EntryToReplace(const std::string& path, bool& isLink);
// Moves the closed, filled temporary file to the folder entry `target`,
// replacing whatever file or link the entry held; what a link led to, and
// other names of a hard-linked file, stay as they were. Nothing is synced.
Error ReplaceEntry(const std::string& temp, const std::string& target);
// Moves the closed, filled temporary file over the existing target, which
// `old` holds open and which may be closed for it.
Error ReplaceTarget(const std::string& temp, const std::string& target, OpenFile& old);

}  // namespace tellurin::file_platform
