#include "cli/Watch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

#include "cli/CliSupport.h"
#include "cli/Interrupt.h"
#include "cli/JsonOutput.h"
#include "level/FileMessages.h"
#include "level/FolderWatch.h"
#include "level/FollowedFile.h"
#include "level/SafeFile.h"
#include "level/Utf8Path.h"

namespace tellurin::cli {

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait for notifications lasts at most: how soon Ctrl+C is heard.
constexpr int kWaitMilliseconds = 100;

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The names the game gives its levels, as the open dialog lists them.
bool IsLevelName(const std::string& name) {
  const std::string upper = Upper(name);
  return upper.starts_with("LEVL") && upper.ends_with(".DAT");
}

// How often folders that went away are looked for again.
constexpr int kLostFolderMilliseconds = 1000;

// Whether stdout is a pipe whose reader has gone (`check --watch | head -1`):
// the next line would end the program by SIGPIPE, however long that takes.
bool ReaderGone() {
#ifdef _WIN32
  return false;  // a failed write says it there
#else
  pollfd out{STDOUT_FILENO, 0, 0};
  return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
#endif
}

// Where a symbolic link leads in the end, as a folder and a bare name; nothing
// for a name that is no link.
std::optional<std::pair<std::string, std::string>> LinkTarget(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(PathOf(path), ec)) return std::nullopt;
  const std::filesystem::path target = std::filesystem::weakly_canonical(PathOf(path), ec);
  if (ec) return std::nullopt;
  return std::pair{TextOf(target.parent_path()), TextOf(target.filename())};
}

std::string ClockTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[16];
  return std::strftime(text, sizeof text, "%H:%M:%S", &local) > 0 ? text : "";
}

// One level file followed, by the folder watched for it and its bare name
// there; for a symbolic link, also by those of the file it names.
struct Followed {
  FollowedFile file;
  std::string folder;
  std::string name;
  std::optional<std::pair<std::string, std::string>> target{};
};

class Watch {
 public:
  Watch(bool json, const std::string& passed, const LevelReport& report)
      : json_(json), passed_(passed), report_(report) {}

  // The levels and folders named; false, after saying why, when a folder cannot be watched.
  // Ctrl+C ends it at any point, the levels reported so far.
  bool start(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
      if (InterruptingSignal() != 0) return true;
      if (IsFolder(argument)) {
        folders_.push_back(argument);
        std::vector<std::string> names;
        if (const std::optional<std::string> failure = LevelNamesIn(argument, names)) {
          Fail("cannot read the folder " + ShownName(argument) + ": " + *failure);
          return false;
        }
        for (const std::string& name : names) follow(TextOf(PathOf(argument) / PathOf(name)), argument);
      } else {
        const std::string folder = FolderOf(argument);
        follow(argument, folder.empty() ? "." : folder);
      }
    }
    for (const std::string& folder : folders_) {
      if (!watchFolder(folder)) return false;
    }
    for (Followed& level : levels_) {
      if (!watchFolder(level.folder)) return false;
      if (level.target) watchAgain(level.target->first);
    }
    for (Followed& level : levels_) {
      if (InterruptingSignal() != 0 || !report(level, LookAtLevel(level.file.path()))) break;
    }
    return true;
  }

  // Until Ctrl+C, or until no reader is left for the lines: false then, after saying so.
  bool run() {
    Clock::time_point lookForLost = Clock::now();
    while (InterruptingSignal() == 0) {
      if (ReaderGone() || !std::cout) return readerGone();
      const std::vector<FolderChange> changes = watch_.wait(kWaitMilliseconds);
      Clock::time_point now = Clock::now();
      for (const FolderChange& change : changes) noticed(change, now);
      // A folder deleted or moved away comes back with a checkout or an unpacked pack.
      if (!lost_.empty() && now >= lookForLost) {
        lookForLost = now + std::chrono::milliseconds(kLostFolderMilliseconds);
        const std::vector<std::string> lost(lost_.begin(), lost_.end());
        for (const std::string& folder : lost)
          if (watchAgain(folder)) noticed({folder, ""}, now);
      }
      for (Followed& level : levels_) {
        if (!level.file.waiting() || *level.file.dueAt() > now) continue;
        const std::optional<LevelOnDisk> look = level.file.lookNow(now);
        if (look && !level.file.saidAlready(*look) && !report(level, *look)) return readerGone();
      }
    }
    return true;
  }

 private:
  // The level file names in a folder, sorted; the reason when it cannot be read.
  static std::optional<std::string> LevelNamesIn(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator entries(PathOf(folder), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
      const std::string name = TextOf(entries->path().filename());
      std::error_code kind;
      if (IsLevelName(name) && entries->is_regular_file(kind)) names.push_back(name);
    }
    if (ec) return ec.message();
    std::sort(names.begin(), names.end());
    return std::nullopt;
  }

  // Watches a folder from the start: false, after saying why, when it cannot be.
  bool watchFolder(const std::string& folder) {
    const FileResult watched = watch_.add(folder);
    if (!watched.ok)
      Fail("cannot watch " + ShownName(folder) + ": " + (watched.detail.empty() ? watched.reason : watched.detail));
    return watched.ok;
  }

  // Watches a folder again (or anew); one that cannot be is looked for again later.
  bool watchAgain(const std::string& folder) {
    const bool watched = watch_.add(folder).ok;
    if (watched) {
      lost_.erase(folder);
    } else {
      lost_.insert(folder);
    }
    return watched;
  }

  // A file followed already, by this name or another (a folder named as well
  // as a file in it, a hard link): nothing. Files are known by their identity,
  // so that following n files takes a time that grows as n does.
  Followed* follow(const std::string& path, const std::string& folder) {
    std::uint64_t length = 0;
    std::size_t got = 0;
    FileState state;
    if (ReadFileStart(path, {}, length, got, &state).ok) {
      // A file deleted meanwhile may have left its identity to a new one.
      const auto [known, isNew] = identities_.try_emplace(state.identity, levels_.size());
      if (!isNew && SameFile(levels_[known->second].file.path(), path)) return nullptr;
      known->second = levels_.size();
    } else if (!unidentified_.insert(TextOf(PathOf(path).lexically_normal())).second) {
      return nullptr;  // named twice, and not there (or not readable) yet
    }
    Followed level{.file = FollowedFile(path), .folder = folder, .name = BareName(path), .target = LinkTarget(path)};
    byPlace_.emplace(std::pair{level.folder, FileNameKey(level.name)}, levels_.size());
    if (level.target)
      byPlace_.emplace(std::pair{level.target->first, FileNameKey(level.target->second)}, levels_.size());
    levels_.push_back(std::move(level));
    return &levels_.back();
  }

  static bool readerGone() {
    Fail("cannot write the output: its reader has gone");
    return false;
  }

  void noticed(const FolderChange& change, Clock::time_point now) {
    if (change.name.empty()) {
      // The folder itself moved or went, or the system lost count: every
      // level there is looked at, and the folder watched again where it is
      // (or looked for until it is back).
      watchAgain(change.folder);
      for (Followed& level : levels_)
        if (level.folder == change.folder || (level.target && level.target->first == change.folder))
          level.file.notified(now);
      std::vector<std::string> names;
      if (isNamedFolder(change.folder) && !LevelNamesIn(change.folder, names))
        for (const std::string& name : names) noticedName(change.folder, name, now);
      return;
    }
    noticedName(change.folder, change.name, now);
  }

  void noticedName(const std::string& folder, const std::string& name, Clock::time_point now) {
    bool known = false;
    const auto [from, to] = byPlace_.equal_range(std::pair{folder, FileNameKey(name)});
    std::vector<std::size_t> found;
    for (auto at = from; at != to; ++at) found.push_back(at->second);
    for (const std::size_t index : found) {
      Followed& level = levels_[index];
      level.file.notified(now);
      known |= level.folder == folder;
      // A link pointed elsewhere: the file it names now is watched as well.
      if (level.folder == folder) followTarget(index);
    }
    // A new level file in a folder named joins the levels.
    if (!known && isNamedFolder(folder) && IsLevelName(name))
      if (Followed* level = follow(TextOf(PathOf(folder) / PathOf(name)), folder)) {
        if (level->target) watchAgain(level->target->first);
        level->file.notified(now);
      }
  }

  void followTarget(std::size_t index) {
    Followed& level = levels_[index];
    const auto target = LinkTarget(level.file.path());
    if (!target || target == level.target) return;
    level.target = target;
    byPlace_.emplace(std::pair{target->first, FileNameKey(target->second)}, index);
    watchAgain(target->first);
  }

  bool isNamedFolder(const std::string& folder) const {
    return std::find(folders_.begin(), folders_.end(), folder) != folders_.end();
  }

  // False when the line could not be written.
  bool report(Followed& level, const LevelOnDisk& look) {
    Json entry;
    std::string said;
    switch (look.kind) {
      case LevelOnDisk::Kind::Whole: {
        const LevelOutcome outcome = report_(level.file.path(), look.image, &entry);
        if (outcome.status != kExitOk) {
          said = outcome.detail.empty() ? outcome.failure : outcome.detail;
        } else {
          said = outcome.passed.empty() ? passed_ : outcome.passed;
        }
        break;
      }
      case LevelOnDisk::Kind::Missing:
        said = "no longer on disk";
        break;
      case LevelOnDisk::Kind::Short:
        said = file_messages::TooShort(look.state.length).reason;
        break;
      case LevelOnDisk::Kind::Unreadable:
        said = look.reason;
        break;
    }
    if (look.kind != LevelOnDisk::Kind::Whole) entry = {{"path", level.file.path()}, {"error", said}};
    const std::string time = ClockTime();
    if (json_) {
      Json line = {{"time", time}};
      for (auto& [key, value] : entry.items()) line[key] = value;
      std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    } else {
      std::cout << time << ' ' << ShownName(level.file.path()) << ": " << said << '\n';
    }
    std::cout.flush();  // a script follows the lines as they come
    level.file.said(look);
    return static_cast<bool>(std::cout);
  }

  bool json_;
  std::string passed_;
  const LevelReport& report_;
  FolderWatch watch_;
  std::vector<std::string> folders_;  // named on the command line
  std::vector<Followed> levels_;
  // The levels by the folder and name that a change is noticed by, their own and their link target's.
  std::multimap<std::pair<std::string, std::string>, std::size_t> byPlace_;
  std::map<FileIdentity, std::size_t> identities_;
  std::set<std::string> unidentified_;  // paths named that were not there to be known
  std::set<std::string> lost_;          // folders gone since they were watched
};

}  // namespace

void AddWatchFlag(CLI::App& app, bool& watch, const std::string& verb, CLI::Option* junit) {
  app.add_flag("--watch", watch,
               verb +
                   " once, then again each time a level's file changes, one line each with the time (with --json "
                   "one JSON object a line), until Ctrl+C; a FOLDER named stands for its LEVL*.DAT files, new ones "
                   "included")
      ->excludes(junit);
}

int WatchLevels(const std::vector<std::string>& arguments, bool json, const std::string& passed,
                const LevelReport& report) {
  Watch watch(json, passed, report);
  if (!watch.start(arguments) || !watch.run()) return kExitFailure;
  // Ctrl+C is how a watch ends.
  AcceptInterruption();
  return kExitOk;
}

}  // namespace tellurin::cli
