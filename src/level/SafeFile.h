#pragma once

// The two file operations the program builds on, one implementation per
// system: reading the start of a file, and replacing a file's contents so
// that the file is either fully old or fully new.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "level/FileResult.h"
#include "level/FileState.h"

namespace tellurin {

// Reads up to `out.size()` bytes from the start of a regular file. `length`
// is the file's length when it was opened and `got` how many bytes arrived.
// Refuses missing, unreadable, locked and special files (folders, FIFOs,
// sockets, devices) without blocking. `state`, when given, receives what a
// later save needs to tell whether the file changed meanwhile.
FileResult ReadFileStart(const std::string& path, std::span<std::uint8_t> out, std::uint64_t& length, std::size_t& got,
                         FileState* state = nullptr);

// What happens to the bytes of an existing file past the new contents.
enum class OldTail {
  Drop,  // the file becomes exactly the new bytes
  Keep,  // the new bytes replace the start of the file; a longer file keeps the rest
};

// Writes `bytes` to `path`, creating the file when it does not exist. The
// new contents go to a temporary file in the same folder that then takes the
// target's place, so on any failure the target is as it was and no temporary
// file remains. An existing target keeps its permissions and owner. A target
// whose owner has no write permission (the read-only attribute on Windows) is
// refused as read-only, whoever runs the program. Where the folder takes no
// new file, or where the replacement could not keep the owner or the
// attributes, an existing target is overwritten where it is, its old bytes held
// in memory and written back on any failure. With `asRead`, a target that is
// no longer the file that was read, or whose bytes under the new ones changed
// since, is refused, and so is one written to while the save ran.
FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, OldTail tail,
                           const FileState* asRead = nullptr);

// Whether a new file is synced to the disk before it takes its name.
enum class FileSync {
  Now,    // a file the user asked for
  Never,  // one of thousands a run makes anew (a report's), which it can make again
};

// Writes `bytes` as a new file that takes the folder entry `path`, for the
// files the program makes (pictures, height maps, pages, results). Whatever
// the entry held is replaced: a symbolic link by the file itself, one name of
// a hard-linked file by a file of its own; what the link led to and the other
// names stay as they were; such a new file gets the permissions of a new
// file. A file of one name is replaced as WriteFileSafely replaces it (its
// permissions and owner kept). It appears whole or not at all. Refused: a
// folder, a special file (a device, a FIFO) and a read-only file at `path`.
FileResult ReplaceFolderEntry(const std::string& path, std::span<const std::uint8_t> bytes,
                              FileSync sync = FileSync::Now);

// A write past a file-size limit (ulimit -f) would end the program where it
// stands, half a file written. Called once at start: such a write fails with
// "File too large" instead, and the save rolls back and reports it.
void FailWritesPastTheFileSizeLimit();

}  // namespace tellurin
