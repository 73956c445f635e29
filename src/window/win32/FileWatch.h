#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace tellurin {
class FolderWatch;
}

namespace tellurin::win32 {

// Watches one file through the directory change notification: its folder
// for the file written, replaced or deleted, and that folder's parent for
// the folder renamed; and about once a second its size and time, for a
// notification the system lost. The watch runs on a thread of its own and posts
// `message` to the window for each change; whether the file really changed
// is for the window's editor to decide.
class FileWatch {
 public:
  FileWatch(HWND window, UINT message) : window_(window), message_(message) {}
  ~FileWatch() { stop(); }
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // The file to watch; empty: none.
  void follow(const std::string& path);

  // What the system says of the file without opening it.
  struct FileLook {
    bool found = false;
    ULONGLONG size = 0;
    ULONGLONG written = 0;

    friend bool operator==(const FileLook&, const FileLook&) = default;
  };

 private:
  void stop();
  // The thread's loop: posts the message for each change, until stopped.
  void watch(const std::string& path, FolderWatch& watch, FileLook seen);

  HWND window_;
  UINT message_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

}  // namespace tellurin::win32
