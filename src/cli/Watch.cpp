#include "cli/Watch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "cli/CliSupport.h"
#include "cli/Interrupt.h"
#include "cli/JsonOutput.h"
#include "level/FileMessages.h"
#include "level/FolderWatch.h"
#include "level/LevelOnDisk.h"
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

bool SameName(const std::string& a, const std::string& b) {
#ifdef _WIN32
  return Upper(a) == Upper(b);  // Windows' names ignore case
#else
  return a == b;
#endif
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

// What a level's last line was about: the file as it was then.
struct Reported {
  LevelOnDisk::Kind kind;
  FileState state;
  std::string reason;
};

// One level file followed, by the folder watched for it and its bare name there.
struct Followed {
  std::string path;
  std::string folder;
  std::string name;
  SettlingFile settling{};
  std::optional<Clock::time_point> lookAt{};  // while waiting for it to hold still
  std::optional<Reported> reported{};
};

class Watch {
 public:
  Watch(bool json, const std::string& passed, const LevelReport& report)
      : json_(json), passed_(passed), report_(report) {}

  // The levels and folders named; false, after saying why, when a folder cannot be watched.
  bool start(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
      if (IsFolder(argument)) {
        folders_.push_back(argument);
        for (const std::string& name : LevelNamesIn(argument))
          follow(TextOf(PathOf(argument) / PathOf(name)), argument);
      } else {
        const std::string folder = FolderOf(argument);
        follow(argument, folder.empty() ? "." : folder);
      }
    }
    for (const std::string& folder : WatchedFolders()) {
      const FileResult watched = watch_.add(folder);
      if (!watched.ok) {
        Fail("cannot watch " + ShownName(folder) + ": " + (watched.detail.empty() ? watched.reason : watched.detail));
        return false;
      }
    }
    for (Followed& level : levels_) report(level, LookAtLevel(level.path));
    return true;
  }

  void run() {
    while (InterruptingSignal() == 0) {
      const std::vector<FolderChange> changes = watch_.wait(kWaitMilliseconds);
      const Clock::time_point now = Clock::now();
      for (const FolderChange& change : changes) noticed(change, now);
      for (Followed& level : levels_) {
        if (!level.lookAt || *level.lookAt > now) continue;
        if (!level.settling.settled(LookAtLevel(level.path))) {
          level.lookAt = now + std::chrono::milliseconds(kSettleMilliseconds);
          continue;
        }
        level.lookAt.reset();
        const LevelOnDisk look = *level.settling.latest();
        level.settling.forget();
        if (!sameAsReported(level, look)) report(level, look);
      }
    }
  }

 private:
  static std::vector<std::string> LevelNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder), ec)) {
      const std::string name = TextOf(entry.path().filename());
      if (IsLevelName(name) && entry.is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> WatchedFolders() const {
    std::vector<std::string> folders = folders_;
    for (const Followed& level : levels_)
      if (std::find(folders.begin(), folders.end(), level.folder) == folders.end()) folders.push_back(level.folder);
    return folders;
  }

  // A file followed already, by this name or another (a folder named as well as a file in it): nothing.
  Followed* follow(const std::string& path, const std::string& folder) {
    for (const Followed& level : levels_)
      if (SameFile(level.path, path)) return nullptr;
    levels_.push_back({.path = path, .folder = folder, .name = BareName(path)});
    return &levels_.back();
  }

  static bool SameFile(const std::string& a, const std::string& b) {
    if (PathOf(a).lexically_normal() == PathOf(b).lexically_normal()) return true;
    std::error_code ec;
    return std::filesystem::equivalent(PathOf(a), PathOf(b), ec);
  }

  static void lookAgainSoon(Followed& level, Clock::time_point now) {
    level.settling.forget();
    level.lookAt = now + std::chrono::milliseconds(kSettleMilliseconds);
  }

  void noticed(const FolderChange& change, Clock::time_point now) {
    if (change.name.empty()) {
      // The folder itself moved or went, or the system lost count: every
      // level there is looked at, and the folder watched again where it is.
      (void)watch_.add(change.folder);
      for (Followed& level : levels_)
        if (level.folder == change.folder) lookAgainSoon(level, now);
      if (isNamedFolder(change.folder))
        for (const std::string& name : LevelNamesIn(change.folder)) noticedName(change.folder, name, now);
      return;
    }
    noticedName(change.folder, change.name, now);
  }

  void noticedName(const std::string& folder, const std::string& name, Clock::time_point now) {
    bool known = false;
    for (Followed& level : levels_) {
      if (level.folder != folder || !SameName(level.name, name)) continue;
      lookAgainSoon(level, now);
      known = true;
    }
    // A new level file in a folder named joins the levels.
    if (!known && isNamedFolder(folder) && IsLevelName(name))
      if (Followed* level = follow(TextOf(PathOf(folder) / PathOf(name)), folder)) lookAgainSoon(*level, now);
  }

  bool isNamedFolder(const std::string& folder) const {
    return std::find(folders_.begin(), folders_.end(), folder) != folders_.end();
  }

  // Reported already as it is: no bytes changed, or it is still gone, short or unreadable alike.
  static bool sameAsReported(const Followed& level, const LevelOnDisk& look) {
    if (!level.reported || level.reported->kind != look.kind) return false;
    if (look.kind == LevelOnDisk::Kind::Missing) return true;
    if (look.kind == LevelOnDisk::Kind::Unreadable) return level.reported->reason == look.reason;
    return !HoldsOtherBytes(level.reported->state, look.state);
  }

  void report(Followed& level, const LevelOnDisk& look) {
    Json entry;
    std::string said;
    switch (look.kind) {
      case LevelOnDisk::Kind::Whole: {
        const LevelOutcome outcome = report_(level.path, look.image, &entry);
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
    if (look.kind != LevelOnDisk::Kind::Whole) entry = {{"path", level.path}, {"error", said}};
    const std::string time = ClockTime();
    if (json_) {
      Json line = {{"time", time}};
      for (auto& [key, value] : entry.items()) line[key] = value;
      std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    } else {
      std::cout << time << ' ' << ShownName(level.path) << ": " << said << '\n';
    }
    std::cout.flush();  // a script follows the lines as they come
    level.reported = Reported{look.kind, look.state, look.reason};
  }

  bool json_;
  std::string passed_;
  const LevelReport& report_;
  FolderWatch watch_;
  std::vector<std::string> folders_;  // named on the command line
  std::vector<Followed> levels_;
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
  if (!watch.start(arguments)) return kExitFailure;
  watch.run();
  // Ctrl+C is how a watch ends.
  AcceptInterruption();
  return kExitOk;
}

}  // namespace tellurin::cli
