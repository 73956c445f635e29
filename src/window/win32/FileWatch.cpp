#include "window/win32/FileWatch.h"

#include <memory>

#include "level/FolderWatch.h"
#include "level/Utf8Path.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {

namespace {

// How often the thread looks whether it must end.
constexpr int kWaitMilliseconds = 100;

// Every so many waits the file's size and time are compared too, in case a
// notification was lost (as on some network drives, and now and then under Wine).
constexpr int kWaitsBetweenLooks = 10;

FileWatch::FileLook LookAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return {};
  return {true, (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
          (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

}  // namespace

void FileWatch::follow(const std::string& path) {
  stop();
  if (path.empty()) return;
  // The watches are set, and the file looked at, before this returns: a
  // change that comes right after is noticed, however late the thread starts.
  auto watch = std::make_shared<FolderWatch>();
  const std::string folder = FolderOf(path);
  const std::string parent = FolderOf(folder);
  watch->add(folder);
  if (!parent.empty() && parent != folder) watch->add(parent);
  const FileLook seen = LookAt(path);
  stopping_ = false;
  thread_ = std::thread([this, path, watch, seen] { this->watch(path, *watch, seen); });
}

void FileWatch::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void FileWatch::watch(const std::string& path, FolderWatch& watch, FileLook seen) {
  const std::string folder = FolderOf(path);
  const std::string name = BareName(path);
  const std::string folderName = BareName(folder);
  for (int waits = 1; !stopping_; ++waits) {
    bool changed = false;
    for (const FolderChange& change : watch.wait(kWaitMilliseconds)) {
      if (change.folder == folder) {
        changed |= change.name.empty() || FileNameKey(change.name) == FileNameKey(name);
        // Back under its name after a rename: watched again where it is now.
        if (change.name.empty()) watch.add(folder);
      } else {
        changed |= change.name.empty() || FileNameKey(change.name) == FileNameKey(folderName);
        if (FileNameKey(change.name) == FileNameKey(folderName)) watch.add(folder);
      }
    }
    if (waits % kWaitsBetweenLooks == 0) {
      const FileLook now = LookAt(path);
      changed |= now != seen;
      seen = now;
    }
    if (changed) PostMessageW(window_, message_, 0, 0);
  }
}

}  // namespace tellurin::win32
