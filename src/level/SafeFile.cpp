// The rules of reading and saving a file, the same on every system: what is
// written in which order, and what happens on each failure. The system calls
// themselves are in each system's part (FileSystem.h).

#include "level/SafeFile.h"

#include <algorithm>
#include <vector>

#include "level/FileMessages.h"
#include "level/FileSystem.h"

namespace tellurin {
namespace {

namespace msg = file_messages;
using namespace file_platform;

struct Contents {
  std::span<const std::uint8_t> bytes;
  OldTail tail;
};

// A temporary file beside the target, removed on every path out unless it
// has taken the target's place.
class TemporaryFile {
 public:
  ~TemporaryFile() { discard(); }
  Error create(const std::string& target) { return CreateTemporary(target, file_, path_); }
  Native get() const { return file_.get(); }
  const std::string& path() const { return path_; }
  Error close() { return file_.close(); }
  void discard() {
    file_.reset();
    if (!path_.empty()) RemoveFile(path_);
    path_.clear();
  }
  // The file now lives under the target's name and is no longer this object's to remove.
  void release() { path_.clear(); }

 private:
  OpenFile file_;
  std::string path_;
};

// Reads `size` bytes from the start of `file` and tells whether they hash as `expected`.
bool StartHashes(Native file, std::uint64_t size, std::uint64_t expected) {
  std::vector<std::uint8_t> start(static_cast<std::size_t>(size));
  std::size_t got = 0;
  if (ReadAt(file, start.data(), start.size(), 0, got) != 0 || got != start.size()) return false;
  return HashBytes(start.data(), start.size()) == expected;
}

// The file is the one that was read, and a save over it loses nothing that
// another program wrote since: the same length, and the same bytes where the
// new ones go. Bytes past them are copied at save time anyway.
bool StillAsRead(Native file, const FileInfo& now, const FileState& read) {
  if (now.state.identity != read.identity || now.state.length != read.length) return false;
  return StartHashes(file, read.startLength, read.startHash);
}

// Nobody wrote to the open file since `before` was taken.
bool Untouched(Native file, const FileInfo& before) {
  FileInfo now;
  if (Describe(file, now) != 0) return false;
  return now.state.length == before.state.length && now.state.modified == before.state.modified;
}

// Writes the new bytes into `temp`, then the old file's bytes past them when those stay.
FileResult Fill(Native temp, Contents contents, Native old, std::uint64_t oldLength) {
  const std::size_t size = contents.bytes.size();
  if (Error err = WriteAt(temp, contents.bytes.data(), size, 0)) return WriteFailure(err);
  if (contents.tail == OldTail::Keep && old != kNoFile && oldLength > size) {
    std::vector<std::uint8_t> chunk(64 * 1024);
    std::uint64_t offset = size;
    while (true) {
      std::size_t got = 0;
      if (Error err = ReadAt(old, chunk.data(), chunk.size(), offset, got)) return ReadFailure(err);
      if (got == 0) break;
      if (Error err = WriteAt(temp, chunk.data(), got, offset)) return WriteFailure(err);
      offset += got;
    }
  }
  return FileResult::success();
}

// Overwrites an open file where it is, used only where a temporary file cannot
// stand in for it. The bytes the write may change are held in memory first,
// so that whatever fails part-way, they are written back.
FileResult OverwriteInPlace(Native file, const FileInfo& old, Contents contents) {
  // Without its old bytes a failure could not be undone: better not to start.
  if (old.unreadable != 0) return ReadFailure(old.unreadable);
  const std::size_t size = contents.bytes.size();
  const std::uint64_t oldLength = old.state.length;
  // Its own range, and with the tail dropped everything after it.
  std::vector<std::uint8_t> previous(
      static_cast<std::size_t>(contents.tail == OldTail::Keep ? std::min<std::uint64_t>(size, oldLength) : oldLength));
  std::size_t got = 0;
  if (Error err = ReadAt(file, previous.data(), previous.size(), 0, got)) return ReadFailure(err);
  previous.resize(got);

  std::size_t written = 0;
  bool shortened = false;
  Error err = WriteAt(file, contents.bytes.data(), size, 0, &written);
  if (err == 0 && contents.tail == OldTail::Drop && oldLength > size) {
    err = SetLength(file, size);
    shortened = err == 0;
  }
  if (err == 0) err = Flush(file);
  if (err == 0) return FileResult::success();

  // Back go the bytes that changed: only those, since writing past the point
  // where the write failed would fail again.
  const std::size_t changed = shortened ? previous.size() : std::min(previous.size(), written);
  Error undo = WriteAt(file, previous.data(), changed, 0);
  if (undo == 0) undo = SetLength(file, oldLength);
  if (undo == 0) undo = Flush(file);
  FileResult failed = WriteFailure(err);
  if (undo != 0) failed.reason += msg::NotRestored();
  return failed;
}

// The target does not exist, or (`replaceEntry`) its entry is to be replaced
// whatever it is: the new file appears whole or not at all. It is synced to
// the disk first unless `sync` says otherwise: a report of thousands of files
// would wait for the disk thousands of times for files it can make again.
FileResult CreateNew(const std::string& target, Contents contents, bool replaceEntry = false,
                     FileSync sync = FileSync::Now) {
  TemporaryFile temp;
  if (Error err = temp.create(target)) return FolderFailure(err);
  if (FileResult filled = Fill(temp.get(), contents, kNoFile, 0); !filled.ok) return filled;
  if (Error err = TakePermissions(temp.get(), kNoFile)) return WriteFailure(err);
  if (Error err = sync == FileSync::Now ? Flush(temp.get()) : 0) return WriteFailure(err);
  if (Error err = temp.close()) return WriteFailure(err);
  if (Error err = replaceEntry ? ReplaceEntry(temp.path(), target) : PutInPlace(temp.path(), target))
    return WriteFailure(err);
  temp.release();
  return FileResult::success();
}

// The target exists, is a regular file and is open for writing.
FileResult SaveExisting(const std::string& target, OpenFile& file, const FileInfo& old, Contents contents) {
  // A temporary file would break hard links, and it cannot carry a tail it cannot read.
  const bool tailUnreadable =
      old.unreadable != 0 && contents.tail == OldTail::Keep && old.state.length > contents.bytes.size();
  if (old.hardLinked || tailUnreadable) return OverwriteInPlace(file.get(), old, contents);

  TemporaryFile temp;
  if (Error err = temp.create(target)) {
    // The folder takes no new file, but the file itself may be written.
    if (FolderRefusesNewFiles(err)) return OverwriteInPlace(file.get(), old, contents);
    return FolderFailure(err);
  }
  // The replacement must keep the owner, or its permissions would grant access
  // to someone else; and everything else the old file had. Where that is not
  // possible the file is overwritten where it is.
  if (TakeOwner(temp.get(), file.get()) != 0) {
    temp.discard();
    return OverwriteInPlace(file.get(), old, contents);
  }
  const Native tailSource = old.unreadable == 0 ? file.get() : kNoFile;
  if (FileResult filled = Fill(temp.get(), contents, tailSource, old.state.length); !filled.ok) return filled;
  if (TakePermissions(temp.get(), file.get()) != 0) {
    temp.discard();
    return OverwriteInPlace(file.get(), old, contents);
  }
  if (Error err = Flush(temp.get())) return WriteFailure(err);
  if (Error err = temp.close()) return WriteFailure(err);
  // Bytes another program added while the tail was copied would be lost.
  if (!Untouched(file.get(), old)) return msg::ChangedMeanwhile();
  if (Error err = ReplaceTarget(temp.path(), target, file)) return WriteFailure(err);
  temp.release();
  return FileResult::success();
}

}  // namespace

FileResult ReadFileStart(const std::string& path, std::span<std::uint8_t> out, std::uint64_t& length, std::size_t& got,
                         FileState* state) {
  length = 0;
  got = 0;
  if (path.empty()) return msg::NoName();
  OpenFile file;
  FileInfo info;
  if (FileResult opened = OpenForReading(path, file, info); !opened.ok) return opened;
  length = info.state.length;
  if (length >= out.size()) {
    if (Error err = ReadAt(file.get(), out.data(), out.size(), 0, got)) return ReadFailure(err);
  }  // else too short: the caller decides, nothing read
  if (state != nullptr) {
    *state = info.state;
    state->startHash = HashBytes(out.data(), got);
    state->startLength = got;
  }
  return FileResult::success();
}

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, OldTail tail,
                           const FileState* asRead) {
  if (path.empty()) return msg::NoName();
  std::string target;
  if (FileResult named = SaveTarget(path, target); !named.ok) return named;
  const Contents contents{bytes, tail};

  OpenFile file;
  FileInfo old;
  bool missing = false;
  const FileResult opened = OpenForSaving(target, file, old, missing);
  if (missing) return asRead != nullptr ? msg::ChangedMeanwhile() : CreateNew(target, contents);
  if (!opened.ok) return opened;
  if (asRead != nullptr && !StillAsRead(file.get(), old, *asRead)) return msg::ChangedMeanwhile();
  return SaveExisting(target, file, old, contents);
}

FileResult ReplaceFolderEntry(const std::string& path, std::span<const std::uint8_t> bytes, FileSync sync) {
  if (path.empty()) return msg::NoName();
  bool isLink = false;
  if (FileResult entry = EntryToReplace(path, isLink); !entry.ok) return entry;
  const Contents contents{bytes, OldTail::Drop};
  if (sync == FileSync::Now && !isLink) {
    // A file of one name is saved as a level is: its permissions and owner
    // kept, and written where it is when the folder takes no new file.
    OpenFile file;
    FileInfo old;
    bool missing = false;
    const FileResult opened = OpenForSaving(path, file, old, missing);
    if (missing) return CreateNew(path, contents);
    if (!opened.ok) return opened;
    if (!old.hardLinked) return SaveExisting(path, file, old, contents);
  }
  // A link, or one name of several: a file of its own takes the entry.
  return CreateNew(path, contents, true, sync);
}

}  // namespace tellurin
