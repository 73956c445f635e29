#pragma once

// One level file followed while another program may write it: the window
// reloads it, `--watch` checks it again. Told of each notification it starts
// a wait; at the wait's end it looks at the file and gives it once it holds
// still; and it remembers what was last said of the file, so that a file
// that stays gone, short or unreadable is spoken of once.

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "level/LevelOnDisk.h"

namespace tellurin {

class FollowedFile {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FollowedFile(std::string path = {}) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // A notification of a change. A wait starts unless one runs: started anew
  // at every notification, a wait would never end while the folder stays
  // busy. True when this one started it.
  bool notified(Clock::time_point now);
  // When the running wait ends; nothing while none runs.
  const std::optional<Clock::time_point>& dueAt() const { return dueAt_; }
  bool waiting() const { return dueAt_.has_value(); }
  // The wait's end: the file is looked at. The file as it is, once this look
  // equals the one before it; otherwise nothing, and the next wait runs.
  std::optional<LevelOnDisk> lookNow(Clock::time_point now);
  // The wait ends later, without a look (the user is in the middle of something).
  void putOff(Clock::time_point now);

  // Whether the file was said to be as it is now: none of its bytes changed,
  // or it is still gone, or still unreadable for the same reason.
  bool saidAlready(const LevelOnDisk& look) const;
  void said(const LevelOnDisk& look);
  void forgetSaid() { said_.reset(); }

 private:
  struct Said {
    LevelOnDisk::Kind kind;
    FileState state;
    std::string reason;
  };

  std::string path_;
  std::optional<LevelOnDisk> latest_;  // the last look, while waiting for it to hold still
  std::optional<Clock::time_point> dueAt_;
  std::optional<Said> said_;
};

}  // namespace tellurin
