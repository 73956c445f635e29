#include "window/win32/FileWatch.h"

#include "level/FolderWatch.h"
#include "level/Utf8Path.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {

namespace {

// How often the thread looks whether it must end.
constexpr int kWaitMilliseconds = 100;

// Windows' names ignore case.
bool SameName(const std::string& a, const std::string& b) {
  return CompareStringOrdinal(Widen(a).c_str(), -1, Widen(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

void FileWatch::follow(const std::string& path) {
  stop();
  if (path.empty()) return;
  stopping_ = false;
  thread_ = std::thread([this, path] { watch(path); });
}

void FileWatch::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void FileWatch::watch(std::string path) {
  const std::string folder = FolderOf(path);
  const std::string parent = FolderOf(folder);
  const std::string name = BareName(path);
  const std::string folderName = BareName(folder);
  FolderWatch watch;
  watch.add(folder);
  if (!parent.empty() && parent != folder) watch.add(parent);
  while (!stopping_) {
    bool changed = false;
    for (const FolderChange& change : watch.wait(kWaitMilliseconds)) {
      if (change.folder == folder) {
        changed |= change.name.empty() || SameName(change.name, name);
        // Back under its name after a rename: watched again where it is now.
        if (change.name.empty()) watch.add(folder);
      } else {
        changed |= change.name.empty() || SameName(change.name, folderName);
        if (SameName(change.name, folderName)) watch.add(folder);
      }
    }
    if (changed) PostMessageW(window_, message_, 0, 0);
  }
}

}  // namespace tellurin::win32
