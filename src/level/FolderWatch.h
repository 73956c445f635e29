#pragma once

// The system's notification of changes in folders: inotify on Linux, the
// directory change notification (ReadDirectoryChangesW) on Windows. It says
// which entry changed, not how; what a file now holds is for the caller to read.

#include <memory>
#include <string>
#include <vector>

#include "level/FileResult.h"

namespace tellurin {

struct FolderChange {
  std::string folder;  // as it was given to FolderWatch::add
  // The entry's bare name. Empty when any entry may have changed: the system
  // lost count, or the folder itself was moved or deleted.
  std::string name;
};

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Starts watching the entries of a folder: files written, made, renamed to
  // or from it, deleted. A folder watched already is not watched twice.
  FileResult add(const std::string& folder);
  // Waits up to `milliseconds` (0: only what is there) for changes, and
  // returns what was noticed; nothing when the wait ended first or a signal
  // interrupted it.
  std::vector<FolderChange> wait(int milliseconds);

 private:
  struct System;
  std::unique_ptr<System> system_;
};

}  // namespace tellurin
