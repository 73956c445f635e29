#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace tellurin::win32 {

// Watches one file through the directory change notification: its folder
// for the file written, replaced or deleted, and that folder's parent for
// the folder renamed. The watch runs on a thread of its own and posts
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

 private:
  void stop();
  void watch(std::string path);

  HWND window_;
  UINT message_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

}  // namespace tellurin::win32
