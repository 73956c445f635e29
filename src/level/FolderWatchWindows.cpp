// Folder watching on Windows: ReadDirectoryChangesW on each folder, always
// one read waiting, finished reads noticed through their events.

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "level/FileMessages.h"
#include "level/FolderWatch.h"
#include "level/Utf16.h"

namespace tellurin {

namespace {

constexpr DWORD kNotifyFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                                FILE_NOTIFY_CHANGE_CREATION;

// One watched folder with the buffer and event that its pending read uses. `reading` is true
// exactly while a read is outstanding, and `add`, `wait` and the destructor rely on it.
struct Watched {
  std::string folder;
  HANDLE handle = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  std::vector<DWORD> buffer = std::vector<DWORD>(16 * 1024);  // DWORD-aligned, as the records are
  bool reading = false;

  // Manual reset, because `wait` tests an event a second time after waking; an event that reset
  // itself would already have lost its signal by then.
  Watched() { overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
  ~Watched() {
    if (handle != INVALID_HANDLE_VALUE) {
      CancelIoEx(handle, &overlapped);  // the read may have been started on another thread
      DWORD ignored = 0;
      // Cancelling only asks for an end. Until the read has really finished, the system may still
      // write to `buffer` and `overlapped`, so they must not be freed before this blocking call
      // returns.
      if (reading) GetOverlappedResult(handle, &overlapped, &ignored, TRUE);
      CloseHandle(handle);
    }
    if (overlapped.hEvent != nullptr) CloseHandle(overlapped.hEvent);
  }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  bool arm() {
    ResetEvent(overlapped.hEvent);
    // The buffer is 16 * 1024 DWORDs, 65,536 bytes. FALSE leaves subfolders' contents out, and the
    // byte count comes later, from GetOverlappedResult.
    reading = ReadDirectoryChangesW(handle, buffer.data(), static_cast<DWORD>(buffer.size() * sizeof(DWORD)), FALSE,
                                    kNotifyFilter, nullptr, &overlapped, nullptr) != 0;
    return reading;
  }

  // What the finished read brought; the next read is then started.
  void collect(std::vector<FolderChange>& changes) {
    DWORD bytes = 0;
    const bool ok = GetOverlappedResult(handle, &overlapped, &bytes, FALSE) != 0;
    reading = false;
    if (!ok || bytes == 0) {
      // The buffer overflowed, or the folder went away: anything may have changed.
      changes.push_back({folder, ""});
    } else {
      const auto* base = reinterpret_cast<const unsigned char*>(buffer.data());
      // Records form a chain: each offset counts from the start of its own record, and 0 marks the
      // last.
      for (DWORD at = 0;;) {
        FILE_NOTIFY_INFORMATION record;
        std::memcpy(&record, base + at, sizeof record - sizeof record.FileName);
        // The length is in bytes and no terminator follows the name: "a.lvl" arrives as 10 bytes,
        // giving 5 characters.
        std::wstring name(record.FileNameLength / sizeof(wchar_t), L'\0');
        std::memcpy(name.data(), base + at + offsetof(FILE_NOTIFY_INFORMATION, FileName), record.FileNameLength);
        changes.push_back({folder, Narrow(name)});
        if (record.NextEntryOffset == 0) break;
        at += record.NextEntryOffset;
      }
    }
    // An overflow (success with 0 bytes) starts the next read as usual. After a failed read none
    // is started, so `reading` stays false until `add` is called for the folder again.
    if (ok && !arm()) changes.push_back({folder, ""});
  }
};

}  // namespace

struct FolderWatch::System {
  // Held by pointer so that a growing vector never moves an OVERLAPPED or buffer that a pending
  // read points to.
  std::vector<std::unique_ptr<Watched>> folders;
};

FolderWatch::FolderWatch() : system_(std::make_unique<System>()) {}
FolderWatch::~FolderWatch() = default;

FileResult FolderWatch::add(const std::string& folder) {
  // An entry whose read has stopped does not count as watched; it falls through and gets a new
  // handle.
  for (const auto& watched : system_->folders)
    if (watched->folder == folder && watched->reading) return FileResult::success();
  const std::optional<std::wstring> wide = WidenName(folder);
  if (!wide) return file_messages::CannotOpen("the name is not one Windows can take");
  // WaitForMultipleObjects takes no more handles than this in one call.
  if (system_->folders.size() >= MAXIMUM_WAIT_OBJECTS) return file_messages::CannotOpen("too many folders");
  auto watched = std::make_unique<Watched>();
  watched->folder = folder;
  // Backup semantics are what let CreateFileW open a folder, and sharing deletion lets other
  // programs rename or delete it meanwhile.
  watched->handle =
      CreateFileW(wide->c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  if (watched->handle == INVALID_HANDLE_VALUE || !watched->arm())
    return file_messages::CannotOpen(SystemErrorText(GetLastError()));
  // A folder that went away and came back replaces its old watch.
  std::erase_if(system_->folders, [&](const auto& old) { return old->folder == folder; });
  system_->folders.push_back(std::move(watched));
  return FileResult::success();
}

std::vector<FolderChange> FolderWatch::wait(int milliseconds) {
  std::vector<FolderChange> changes;
  std::vector<HANDLE> events;
  for (const auto& watched : system_->folders)
    if (watched->reading) events.push_back(watched->overlapped.hEvent);
  if (events.empty()) {
    // There is no handle to wait on, so the time is slept away; a caller's loop keeps its pace
    // instead of spinning.
    Sleep(static_cast<DWORD>(milliseconds));
    return changes;
  }
  const DWORD woke =
      WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, static_cast<DWORD>(milliseconds));
  // With 3 events, success is WAIT_OBJECT_0 + 0 to 2; the timeout and failure codes both lie above
  // that.
  if (woke >= WAIT_OBJECT_0 + events.size()) return changes;
  // The wait names just one signalled event, so each is tested again without waiting, and folders
  // that changed together are reported together.
  for (const auto& watched : system_->folders)
    if (watched->reading && WaitForSingleObject(watched->overlapped.hEvent, 0) == WAIT_OBJECT_0)
      watched->collect(changes);
  return changes;
}

}  // namespace tellurin
