// The file layer's system calls on Windows: wide-character names, CreateFileW
// with sharing, FlushFileBuffers, and ReplaceFileW or MoveFileExW to put a new
// file in place.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "level/FileMessages.h"
#include "level/FileSystem.h"
#include "level/SafeFile.h"
#include "level/Utf16.h"

namespace tellurin::file_platform {
namespace {

namespace msg = file_messages;

HANDLE handle(Native file) { return reinterpret_cast<HANDLE>(file); }

// Names reaching the system calls were checked by SaveTarget or OpenForReading.
std::wstring wide(const std::string& utf8) { return WidenName(utf8).value_or(std::wstring()); }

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
bool exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

constexpr std::size_t kChunk = 1 << 20;

// Refuses what is not a plain file on a disk: devices, pipes, consoles, folders.
std::optional<FileResult> describeOpened(HANDLE h, FileInfo& info, DWORD& attributes) {
  if (::GetFileType(h) != FILE_TYPE_DISK) return msg::NotRegular();
  BY_HANDLE_FILE_INFORMATION about{};
  if (!::GetFileInformationByHandle(h, &about)) return msg::CannotOpen(SystemErrorText(::GetLastError()));
  if (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return msg::IsFolder();
  if (about.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return msg::NotRegular();
  Describe(reinterpret_cast<Native>(h), info);
  attributes = about.dwFileAttributes;
  return std::nullopt;
}

// A name beside `target` that no file has: `stem` and six random letters.
std::wstring candidateName(const std::wstring& folder, const std::wstring& stem) {
  static std::atomic<unsigned> counter{0};
  const unsigned long long mix = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64() ^
                                 (static_cast<unsigned long long>(++counter) * 2654435761u);
  static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuv";
  std::wstring suffix;
  unsigned long long rest = mix;
  for (int i = 0; i < 6; ++i, rest >>= 5) suffix += kDigits[rest & 31];
  return joinPath(folder, stem + suffix);
}

// Creates a new, empty file beside `target`; returns the error of CreateFileW.
DWORD createBeside(const std::wstring& target, HANDLE& created, std::wstring& path) {
  const std::wstring folder = folderOf(target);
  const std::wstring stem = L"." + nameOf(target).substr(0, 200) + L".";
  DWORD err = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = candidateName(folder, stem);
    created = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
    if (created != INVALID_HANDLE_VALUE) return 0;
    err = ::GetLastError();
    path.clear();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) return err;
  }
  return err;
}

}  // namespace

// ---------------------------------------------------------------------------

Error CloseFile(Native file) { return ::CloseHandle(handle(file)) ? 0 : ::GetLastError(); }

Error ReadAt(Native file, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
  got = 0;
  while (got < size) {
    OVERLAPPED where = at(offset + got);
    DWORD done = 0;
    const DWORD ask = static_cast<DWORD>(std::min(size - got, kChunk));
    if (!::ReadFile(handle(file), data + got, ask, &done, &where)) {
      const DWORD err = ::GetLastError();
      if (err == ERROR_HANDLE_EOF) break;
      return err;
    }
    if (done == 0) break;
    got += done;
  }
  return 0;
}

Error WriteAt(Native file, const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t* written) {
  if (written != nullptr) *written = 0;
  while (size > 0) {
    OVERLAPPED where = at(offset);
    DWORD done = 0;
    const DWORD ask = static_cast<DWORD>(std::min(size, kChunk));
    if (!::WriteFile(handle(file), data, ask, &done, &where)) return ::GetLastError();
    if (done == 0) return ERROR_DISK_FULL;
    data += done;
    size -= done;
    if (written != nullptr) *written += done;
    offset += done;
  }
  return 0;
}

Error Flush(Native file) { return ::FlushFileBuffers(handle(file)) ? 0 : ::GetLastError(); }

Error SetLength(Native file, std::uint64_t length) {
  LARGE_INTEGER where{};
  where.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFilePointerEx(handle(file), where, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle(file))) {
    return ::GetLastError();
  }
  return 0;
}

Error Describe(Native file, FileInfo& info) {
  BY_HANDLE_FILE_INFORMATION about{};
  if (!::GetFileInformationByHandle(handle(file), &about)) return ::GetLastError();
  info.state.identity = {about.dwVolumeSerialNumber,
                         (static_cast<std::uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow};
  info.state.length = (static_cast<std::uint64_t>(about.nFileSizeHigh) << 32) | about.nFileSizeLow;
  info.state.modified = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(about.ftLastWriteTime.dwHighDateTime) << 32) | about.ftLastWriteTime.dwLowDateTime);
  info.state.readOnly = (about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  info.hardLinked = about.nNumberOfLinks > 1;
  return 0;
}

FileResult ReadFailure(Error err) { return isLocked(err) ? msg::Locked() : msg::CannotRead(SystemErrorText(err)); }
FileResult WriteFailure(Error err) { return isLocked(err) ? msg::Locked() : msg::CannotWrite(SystemErrorText(err)); }
FileResult FolderFailure(Error err) {
  if (isMissing(err)) return msg::MissingFolder();
  return msg::FolderNotWritable(SystemErrorText(err));
}
bool FolderRefusesNewFiles(Error err) { return err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT; }

FileResult OpenForReading(const std::string& path, OpenFile& file, FileInfo& info) {
  const std::optional<std::wstring> name = WidenName(path);
  if (!name) return msg::InvalidName();
  // Look before opening: CreateFileW cannot open a folder as a file.
  const DWORD attributes = ::GetFileAttributesW(name->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return msg::IsFolder();

  // Other programs may go on reading and writing the file meanwhile.
  const HANDLE h = ::CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    if (isMissing(err)) return msg::Missing();
    return ReadFailure(err);
  }
  file.reset(reinterpret_cast<Native>(h));
  DWORD opened = 0;
  if (std::optional<FileResult> refused = describeOpened(h, info, opened)) return *refused;
  return FileResult::success();
}

FileResult SaveTarget(const std::string& path, std::string& target) {
  const std::optional<std::wstring> name = WidenName(path);
  if (!name) return msg::InvalidName();
  if (isSeparator(name->back())) {
    // A name for a folder: say whether there is one.
    return exists(*name) ? msg::IsFolder() : msg::MissingFolder();
  }
  target = path;
  return FileResult::success();
}

FileResult OpenForSaving(const std::string& target, OpenFile& file, FileInfo& info, bool& missing) {
  missing = false;
  const std::wstring name = wide(target);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return msg::IsFolder();
    if (attributes & FILE_ATTRIBUTE_READONLY) return msg::ReadOnly();
  }

  // Opening for writing is the real test; no byte is changed yet. A device
  // such as NUL opens too, and is refused by its type.
  const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_FILE_NOT_FOUND) {
      missing = true;
      return FileResult::success();
    }
    if (err == ERROR_PATH_NOT_FOUND) return msg::MissingFolder();
    if (err == ERROR_WRITE_PROTECT) return msg::ReadOnlyFileSystem();
    if (err == ERROR_ACCESS_DENIED) return msg::ReadOnly();
    if (isLocked(err)) return msg::Locked();
    return msg::CannotOpen(SystemErrorText(err));
  }
  file.reset(reinterpret_cast<Native>(h));
  DWORD opened = 0;
  if (std::optional<FileResult> refused = describeOpened(h, info, opened)) return *refused;
  if (opened & FILE_ATTRIBUTE_READONLY) return msg::ReadOnly();
  return FileResult::success();
}

Error CreateTemporary(const std::string& target, OpenFile& file, std::string& path) {
  HANDLE created = INVALID_HANDLE_VALUE;
  std::wstring name;
  if (DWORD err = createBeside(wide(target), created, name)) return err;
  file.reset(reinterpret_cast<Native>(created));
  path = Narrow(name);
  return 0;
}

void RemoveFile(const std::string& path) { ::DeleteFileW(wide(path).c_str()); }

// ReplaceFileW keeps the target's owner, attributes and security.
Error TakeOwner(Native, Native) { return 0; }
Error TakePermissions(Native, Native) { return 0; }

Error PutInPlace(const std::string& temp, const std::string& target) {
  // Without MOVEFILE_REPLACE_EXISTING: a file that appeared meanwhile is not overwritten.
  return ::MoveFileExW(wide(temp).c_str(), wide(target).c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : ::GetLastError();
}

FileResult EntryToReplace(const std::string& path, bool& isLink) {
  isLink = false;
  const std::optional<std::wstring> name = WidenName(path);
  if (!name) return msg::InvalidName();
  if (isSeparator(name->back())) return exists(*name) ? msg::IsFolder() : msg::MissingFolder();
  const DWORD attributes = ::GetFileAttributesW(name->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileResult::success();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return msg::IsFolder();
  isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (isLink) return FileResult::success();  // the link goes
  if (attributes & FILE_ATTRIBUTE_READONLY) return msg::ReadOnly();
  return FileResult::success();
}

// MoveFileExW replaces the entry itself: a symbolic link there is not followed.
Error ReplaceEntry(const std::string& temp, const std::string& target) {
  return ::MoveFileExW(wide(temp).c_str(), wide(target).c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : ::GetLastError();
}

// The old file passes through a backup name, so that if the last step fails
// it can be put back and the target is as it was.
Error ReplaceTarget(const std::string& temp, const std::string& target, OpenFile& old) {
  // ReplaceFileW must be able to move the target, which this handle would prevent.
  old.reset();
  const std::wstring to = wide(target);
  HANDLE probe = INVALID_HANDLE_VALUE;
  std::wstring backup;
  if (createBeside(to, probe, backup) != 0) return ERROR_CANNOT_MAKE;
  ::CloseHandle(probe);
  ::DeleteFileW(backup.c_str());  // the name is known to be free

  if (::ReplaceFileW(to.c_str(), wide(temp).c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
    ::DeleteFileW(backup.c_str());
    return 0;
  }
  const DWORD err = ::GetLastError();
  // Some failures leave the old file under the backup name only: it goes back.
  if (!exists(to)) ::MoveFileExW(backup.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
  // A backup is removed only while the target is there; otherwise it holds the old contents.
  if (exists(to)) ::DeleteFileW(backup.c_str());
  return err;
}

}  // namespace tellurin::file_platform

namespace tellurin {

// Windows has no file-size signal: a write past a quota already fails.
void FailWritesPastTheFileSizeLimit() {}

}  // namespace tellurin
