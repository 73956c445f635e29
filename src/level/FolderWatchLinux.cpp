// Folder watching on Linux: one inotify instance, a watch per folder.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "level/FileMessages.h"
#include "level/FolderWatch.h"

namespace tellurin {

// Turns inotify events into folder changes through one non-blocking descriptor. add registers a
// folder and files its name under the watch descriptor the kernel returns; wait polls, drains the
// queue and looks each event's descriptor up in that map. An entry lives from add until the kernel
// reports its watch as gone.
struct FolderWatch::System {
  int fd = -1;
  // By watch descriptor: the names the folder was given by (one folder, one descriptor).
  std::map<int, std::vector<std::string>> folders;
};

FolderWatch::FolderWatch() : system_(std::make_unique<System>()) {
  system_->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

FolderWatch::~FolderWatch() {
  if (system_->fd >= 0) ::close(system_->fd);
}

FileResult FolderWatch::add(const std::string& folder) {
  if (system_->fd < 0) return file_messages::CannotOpen(std::strerror(errno));
  constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                    IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  const int wd = ::inotify_add_watch(system_->fd, folder.c_str(), kEvents);
  if (wd < 0) return file_messages::CannotOpen(std::strerror(errno));
  // inotify hands back the same descriptor for the same folder, so "levels" and "./levels" share
  // one entry, and each event is then reported once per name.
  std::vector<std::string>& names = system_->folders[wd];
  if (std::find(names.begin(), names.end(), folder) == names.end()) names.push_back(folder);
  return FileResult::success();
}

std::vector<FolderChange> FolderWatch::wait(int milliseconds) {
  std::vector<FolderChange> changes;
  if (system_->fd < 0) return changes;
  pollfd ready{system_->fd, POLLIN, 0};
  if (::poll(&ready, 1, milliseconds) <= 0) return changes;
  alignas(inotify_event) char buffer[16 * 1024];
  while (true) {
    const ssize_t got = ::read(system_->fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were lost: every folder may have changed anywhere.
        for (const auto& [wd, names] : system_->folders)
          for (const std::string& folder : names) changes.push_back({folder, ""});
        continue;
      }
      const auto folder = system_->folders.find(event->wd);
      if (folder == system_->folders.end()) continue;
      const bool wholeFolder = (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0 || event->len == 0;
      for (const std::string& name : folder->second)
        changes.push_back({name, wholeFolder ? std::string() : std::string(event->name)});
      // A folder moved away is watched no more where it went: a new folder
      // made under its name gets a watch of its own.
      if (event->mask & IN_MOVE_SELF) ::inotify_rm_watch(system_->fd, event->wd);
      if (event->mask & (IN_IGNORED | IN_MOVE_SELF)) system_->folders.erase(folder);
    }
  }
  return changes;
}

}  // namespace tellurin
