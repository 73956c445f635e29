// Stamping a file on Windows: one handle opened for attributes only, so a
// file that another program holds open is still examined.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "level/FileStamp.h"

namespace tellurin {

namespace {

// 100-nanosecond ticks since 1601 as nanoseconds since 1970.
std::int64_t Nanoseconds(const FILETIME& time) {
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  // The subtracted count is 1970 in ticks since 1601, so that tick gives 0 and one 10'000'000
  // ticks later gives 1'000'000'000.
  return (ticks - 116'444'736'000'000'000) * 100;
}

bool ToWide(const std::string& utf8, std::wstring& wide) {
  if (utf8.empty()) return false;
  // This call only measures. The explicit length keeps a terminator out of the count, and
  // malformed UTF-8 yields 0 instead of replacement characters.
  const int size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) return false;
  wide.assign(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  // An embedded null would cut the name short at c_str(), and a different file would be stamped.
  return wide.find(L'\0') == std::wstring::npos;
}

}  // namespace

FileStamp StampFile(const std::string& path) {
  FileStamp stamp;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  stamp.takenAt = Nanoseconds(now);
  std::wstring wide;
  if (!ToWide(path, wide)) return stamp;
  // Backup semantics let a folder be opened too, so it also counts as existing. Without the
  // open-reparse-point flag, a symbolic link leads to its target.
  const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info{};
  // The outcome is kept so that the handle is closed on both paths.
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!known) return stamp;
  stamp.exists = true;
  stamp.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.modified = Nanoseconds(info.ftLastWriteTime);
  stamp.device = info.dwVolumeSerialNumber;
  // High half 1 and low half 5 give 4'294'967'301. The index tells files apart only within one
  // volume, hence device.
  stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return stamp;
}

}  // namespace tellurin
