// The file layer on Windows: wide-character names, CreateFileW with sharing,
// FlushFileBuffers, and ReplaceFileW or MoveFileExW to put a new file in place.

#include "level/SafeFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/FileMessages.h"

namespace tellurin {
namespace {

namespace msg = file_messages;

// ---------------------------------------------------------------------------
// Texts and names.

std::string toUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                        nullptr);
  return out;
}

// The program keeps names in UTF-8; Windows takes them in UTF-16.
std::optional<std::wstring> toWide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                        size);
  if (out.find(L'\0') != std::wstring::npos) return std::nullopt;
  return out;
}

// The system's sentence for an error, without the final full stop.
std::string errorText(DWORD err) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, err,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "error " + std::to_string(err);
  return toUtf8(text);
}

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring folderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) {
    // "C:LEVL.DAT" names a file in drive C's current folder.
    if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
    return L".";
  }
  if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::wstring nameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || isSeparator(folder.back()) || folder.back() == L':') return folder + name;
  return folder + L"\\" + name;
}

bool isMissing(DWORD err) { return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND; }
bool isLocked(DWORD err) { return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION; }

FileResult readFailure(DWORD err) { return isLocked(err) ? msg::Locked() : msg::CannotRead(errorText(err)); }
FileResult writeFailure(DWORD err) { return isLocked(err) ? msg::Locked() : msg::CannotWrite(errorText(err)); }

// ---------------------------------------------------------------------------
// Handles and whole-buffer input and output.

// Owns one handle and closes it on every path out.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }

  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  void reset(HANDLE h = INVALID_HANDLE_VALUE) {
    if (valid()) ::CloseHandle(h_);
    h_ = h;
  }
  // Closes now and reports the error, 0 when it succeeded.
  DWORD close() {
    if (!valid()) return 0;
    const BOOL ok = ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : ::GetLastError();
  }

 private:
  HANDLE h_;
};

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

constexpr std::size_t kChunk = 1 << 20;

// Returns 0 on success or the error of the failure.
DWORD writeAll(HANDLE h, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    OVERLAPPED where = at(offset);
    DWORD done = 0;
    const DWORD ask = static_cast<DWORD>(std::min(size, kChunk));
    if (!::WriteFile(h, data, ask, &done, &where)) return ::GetLastError();
    if (done == 0) return ERROR_DISK_FULL;
    data += done;
    size -= done;
    offset += done;
  }
  return 0;
}

// Reads up to `size` bytes from `offset`; `got` tells how many arrived before the end of the file.
DWORD readAll(HANDLE h, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
  got = 0;
  while (got < size) {
    OVERLAPPED where = at(offset + got);
    DWORD done = 0;
    const DWORD ask = static_cast<DWORD>(std::min(size - got, kChunk));
    if (!::ReadFile(h, data + got, ask, &done, &where)) {
      const DWORD err = ::GetLastError();
      if (err == ERROR_HANDLE_EOF) break;
      return err;
    }
    if (done == 0) break;
    got += done;
  }
  return 0;
}

DWORD setLength(HANDLE h, std::uint64_t length) {
  LARGE_INTEGER where{};
  where.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFilePointerEx(h, where, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) return ::GetLastError();
  return 0;
}

// What is known of an open file.
struct OpenFile {
  std::uint64_t length = 0;
  DWORD links = 1;
  DWORD attributes = 0;
};

// Refuses what is not a plain file on a disk: devices, pipes, consoles, folders.
std::optional<FileResult> describe(HANDLE h, OpenFile& file) {
  if (::GetFileType(h) != FILE_TYPE_DISK) return msg::NotRegular();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return msg::CannotOpen(errorText(::GetLastError()));
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return msg::IsFolder();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return msg::NotRegular();
  file.length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  file.links = info.nNumberOfLinks;
  file.attributes = info.dwFileAttributes;
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Saving through a temporary file.

struct Contents {
  std::span<const std::uint8_t> bytes;
  OldTail tail;
};

// A file next to the target that does not exist yet. Removed on destruction
// unless it has been moved into place.
class TemporaryFile {
 public:
  // Returns 0 on success, otherwise the error of CreateFileW.
  DWORD create(const std::wstring& folder, const std::wstring& name) {
    // Named after the target so that a leftover after a crash is recognisable.
    const std::wstring stem = L"." + name.substr(0, 200) + L".";
    DWORD err = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = joinPath(folder, stem + uniqueSuffix());
      handle_.reset(::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
      if (handle_.valid()) return 0;
      err = ::GetLastError();
      path_.clear();
      if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) return err;
    }
    return err;
  }
  ~TemporaryFile() { discard(); }

  HANDLE handle() const { return handle_.get(); }
  const std::wstring& path() const { return path_; }
  DWORD close() { return handle_.close(); }
  void discard() {
    handle_.reset();
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
    path_.clear();
  }
  // The file now lives under another name and is no longer this object's to remove.
  void release() { path_.clear(); }

  // A name for a second file beside the target, created and then removed so
  // that the name is known to be free.
  static std::wstring freeName(const std::wstring& folder, const std::wstring& name) {
    TemporaryFile probe;
    if (probe.create(folder, name) != 0) return {};
    std::wstring taken = probe.path();
    probe.discard();
    return taken;
  }

 private:
  static std::wstring uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const unsigned long long mix = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                                   ::GetTickCount64() ^ (static_cast<unsigned long long>(++counter) * 2654435761u);
    wchar_t text[17];
    static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuv";
    unsigned long long rest = mix;
    for (int i = 0; i < 6; ++i, rest >>= 5) text[i] = kDigits[rest & 31];
    text[6] = L'\0';
    return text;
  }

  Handle handle_;
  std::wstring path_;
};

FileResult folderFailure(DWORD err) {
  if (isMissing(err)) return msg::MissingFolder();
  return msg::FolderNotWritable(errorText(err), err == ERROR_WRITE_PROTECT);
}

// Fills `temp` with the new bytes, followed by the old file's bytes past them
// when those stay, and flushes it to the disk.
FileResult fillTemporary(TemporaryFile& temp, Contents contents, HANDLE old, const OpenFile& oldFile) {
  const std::size_t size = contents.bytes.size();
  if (DWORD err = writeAll(temp.handle(), contents.bytes.data(), size, 0)) return writeFailure(err);
  if (contents.tail == OldTail::Keep && old != INVALID_HANDLE_VALUE && oldFile.length > size) {
    std::vector<std::uint8_t> chunk(64 * 1024);
    std::uint64_t offset = size;
    while (true) {
      std::size_t got = 0;
      if (DWORD err = readAll(old, chunk.data(), chunk.size(), offset, got)) return readFailure(err);
      if (got == 0) break;
      if (DWORD err = writeAll(temp.handle(), chunk.data(), got, offset)) return writeFailure(err);
      offset += got;
    }
  }
  if (!::FlushFileBuffers(temp.handle())) return writeFailure(::GetLastError());
  if (DWORD err = temp.close()) return writeFailure(err);
  return FileResult::success();
}

// Overwrites an open file where it is. Used only where a temporary file
// cannot stand in for the target. A write that fails part-way puts the old
// bytes back.
FileResult overwriteInPlace(HANDLE h, const OpenFile& old, Contents contents) {
  const std::size_t size = contents.bytes.size();
  // The bytes the write may change: its own range, and with the tail dropped everything after it.
  std::vector<std::uint8_t> previous(contents.tail == OldTail::Keep
                                         ? std::min<std::uint64_t>(size, old.length)
                                         : static_cast<std::size_t>(old.length));
  std::size_t got = 0;
  if (DWORD err = readAll(h, previous.data(), previous.size(), 0, got)) return readFailure(err);
  previous.resize(got);

  DWORD err = writeAll(h, contents.bytes.data(), size, 0);
  if (err == 0 && contents.tail == OldTail::Drop && old.length > size) err = setLength(h, size);
  if (err == 0 && !::FlushFileBuffers(h)) err = ::GetLastError();
  if (err != 0) {
    writeAll(h, previous.data(), previous.size(), 0);
    setLength(h, old.length);
    ::FlushFileBuffers(h);
    return writeFailure(err);
  }
  return FileResult::success();
}

// The target does not exist: it appears whole or not at all.
FileResult createNew(const std::wstring& target, Contents contents) {
  TemporaryFile temp;
  if (DWORD err = temp.create(folderOf(target), nameOf(target))) return folderFailure(err);
  FileResult filled = fillTemporary(temp, contents, INVALID_HANDLE_VALUE, OpenFile{});
  if (!filled.ok) return filled;
  // Without MOVEFILE_REPLACE_EXISTING: a file that appeared meanwhile is not overwritten.
  if (!::MoveFileExW(temp.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return writeFailure(::GetLastError());
  }
  temp.release();
  return FileResult::success();
}

// Puts the filled temporary file in the target's place. ReplaceFileW keeps the
// target's attributes and security. The old file passes through a backup name,
// so that if the last step fails it can be put back and the target is as it was.
FileResult replaceTarget(TemporaryFile& temp, const std::wstring& target) {
  const std::wstring backup = TemporaryFile::freeName(folderOf(target), nameOf(target));
  if (backup.empty()) return writeFailure(ERROR_CANNOT_MAKE);
  if (::ReplaceFileW(target.c_str(), temp.path().c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
    temp.release();
    ::DeleteFileW(backup.c_str());
    return FileResult::success();
  }
  const DWORD err = ::GetLastError();
  // Some failures leave the old file under the backup name only: it goes back.
  if (::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  }
  // A backup is removed only while the target is there; otherwise it holds the old contents.
  if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) ::DeleteFileW(backup.c_str());
  return writeFailure(err);
}

// The target exists, is a plain file and is open for reading and writing.
FileResult saveExisting(const std::wstring& target, Handle& file, const OpenFile& old, Contents contents) {
  // A temporary file would break hard links.
  if (old.links > 1) return overwriteInPlace(file.get(), old, contents);

  TemporaryFile temp;
  if (DWORD err = temp.create(folderOf(target), nameOf(target))) {
    // The folder takes no new file, but the file itself may be written.
    if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT) return overwriteInPlace(file.get(), old, contents);
    return folderFailure(err);
  }
  FileResult filled = fillTemporary(temp, contents, file.get(), old);
  if (!filled.ok) return filled;
  // ReplaceFileW must be able to move the target, which this handle would prevent.
  file.reset();
  return replaceTarget(temp, target);
}

}  // namespace

// ---------------------------------------------------------------------------

FileResult ReadFileStart(const std::string& path, std::span<std::uint8_t> out, std::uint64_t& length,
                         std::size_t& got) {
  length = 0;
  got = 0;
  if (path.empty()) return msg::NoName();
  const std::optional<std::wstring> wide = toWide(path);
  if (!wide) return msg::InvalidName();

  // Look before opening: CreateFileW cannot open a folder as a file.
  const DWORD attributes = ::GetFileAttributesW(wide->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return msg::IsFolder();

  // Other programs may go on reading and writing the file meanwhile.
  Handle file(::CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD err = ::GetLastError();
    if (isMissing(err)) return msg::Missing();
    return readFailure(err);
  }
  OpenFile info;
  if (std::optional<FileResult> refused = describe(file.get(), info)) return *refused;
  length = info.length;
  if (length < out.size()) return FileResult::success();  // too short: the caller decides, nothing read

  if (DWORD err = readAll(file.get(), out.data(), out.size(), 0, got)) return readFailure(err);
  return FileResult::success();
}

FileResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, OldTail tail) {
  if (path.empty()) return msg::NoName();
  if (path.back() == '/' || path.back() == '\\') return msg::IsFolder();
  const std::optional<std::wstring> wide = toWide(path);
  if (!wide) return msg::InvalidName();
  const std::wstring& target = *wide;
  const Contents contents{bytes, tail};

  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return msg::IsFolder();
    if (attributes & FILE_ATTRIBUTE_READONLY) return msg::ReadOnly();
  }

  // Opening for writing is the real test; no byte is changed yet. A device
  // such as NUL opens too, and is refused by its type.
  Handle file(::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_FILE_NOT_FOUND) return createNew(target, contents);
    if (err == ERROR_PATH_NOT_FOUND) return msg::MissingFolder();
    if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT) return msg::ReadOnly();
    if (isLocked(err)) return msg::Locked();
    return msg::CannotOpen(errorText(err));
  }
  OpenFile old;
  if (std::optional<FileResult> refused = describe(file.get(), old)) return *refused;
  if (old.attributes & FILE_ATTRIBUTE_READONLY) return msg::ReadOnly();
  return saveExisting(target, file, old, contents);
}

}  // namespace tellurin
