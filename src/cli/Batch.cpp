#include "cli/Batch.h"

#include "cli/Interrupt.h"
#include "level/SafeFile.h"
#include "level/Utf8Path.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace tellurin::cli {

namespace {

// For each name, the earlier name of the same file, if any. Files are told
// apart as they are before the run: saving through a new file changes a
// file's identity, never what the names led to at the start.
std::vector<std::optional<std::string>> FirstNames(const std::vector<std::string>& levels) {
  std::vector<std::optional<std::string>> firstNames(levels.size());
  std::map<FileIdentity, std::string> seen;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::uint64_t length = 0;
    std::size_t got = 0;
    FileState state;
    if (!ReadFileStart(levels[i], {}, length, got, &state).ok) continue;  // its load will say why
    const auto [earlier, first] = seen.emplace(state.identity, levels[i]);
    if (!first) firstNames[i] = earlier->second;
  }
  return firstNames;
}

}  // namespace

int ForEachLevel(const std::vector<std::string>& levels, const std::function<int(const std::string&)>& handle) {
  // Scripts and CI logs read stderr from a pipe or a file: they get no progress.
  const bool progress = levels.size() > kProgressAbove && isatty(STDERR_FILENO) == 1;
  // When the reports go to the same terminal, each starts on a line of its own.
  const bool sharedScreen = progress && isatty(STDOUT_FILENO) == 1;
  int status = kExitOk;
  std::size_t reached = 0;
  // An interruption lets the level at hand finish; the next does not start.
  for (; reached < levels.size() && InterruptingSignal() == 0; ++reached) {
    if (sharedScreen) ClearProgressLine();
    status = WorseStatus(status, handle(levels[reached]));
    // What is reported is out before the next level starts, whatever comes next.
    FlushReports();
    if (progress) ShowProgress(reached + 1, levels.size());
  }
  ClearProgressLine();
  if (reached < levels.size()) Note(StoppedText(reached, levels.size()));
  return status;
}

int ForEachLevelPrepared(const std::vector<std::string>& levels, unsigned jobs, std::size_t ahead,
                         const std::function<void(std::size_t)>& prepare,
                         const std::function<int(std::size_t)>& commit) {
  const std::size_t count = levels.size();
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t started = 0;    // levels handed to a thread
  std::size_t committed = 0;  // levels committed
  std::vector<bool> prepared(count, false);
  bool stopped = false;  // an interruption: no level starts any more

  const auto worker = [&] {
    while (true) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stopped || started >= count || started < committed + ahead; });
        if (InterruptingSignal() != 0) stopped = true;
        if (stopped || started >= count) {
          changed.notify_all();
          return;
        }
        index = started++;
      }
      prepare(index);
      std::lock_guard lock(mutex);
      prepared[index] = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < std::max(1u, jobs); ++j) threads.emplace_back(worker);

  // Committed in order here, through ForEachLevel, which shows the progress
  // and says how far an interrupted run got; a level no thread started ends it.
  const int status = [&] {
    std::size_t next = 0;
    int worst = kExitOk;
    const bool progress = count > kProgressAbove && isatty(STDERR_FILENO) == 1;
    for (; next < count; ++next) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return prepared[next] || (stopped && next >= started); });
        if (!prepared[next]) break;
      }
      if (progress && isatty(STDOUT_FILENO) == 1) ClearProgressLine();
      worst = WorseStatus(worst, commit(next));
      FlushReports();
      if (progress) ShowProgress(next + 1, count);
      std::lock_guard lock(mutex);
      committed = next + 1;
      changed.notify_all();
    }
    ClearProgressLine();
    if (next < count) Note(StoppedText(next, count));
    return worst;
  }();
  {
    std::lock_guard lock(mutex);
    stopped = true;
    changed.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
  return status;
}

int ForEachFile(const std::vector<std::string>& levels, const std::string& done,
                const std::function<int(const std::string&)>& handle) {
  const std::vector<std::optional<std::string>> firstNames = FirstNames(levels);
  std::size_t index = 0;
  return ForEachLevel(levels, [&](const std::string& path) {
    if (const std::optional<std::string>& first = firstNames[index++]) {
      const std::string twice =
          *first == path ? " is named more than once" : " is the same file as " + ShownName(*first);
      Note(ShownName(path) + twice + "; it was " + done + " once");
      return kExitOk;
    }
    return handle(path);
  });
}

int EditLevels(const std::vector<std::string>& levels, const EditTarget& target, const LevelEdit& edit) {
  const bool several = levels.size() > 1;
  LevelImage level;
  // Each file once, however many names lead to it: a second turn would undo the first.
  return ForEachFile(levels, "edited", [&](const std::string& path) {
    FileState read;
    if (!LoadLevel(path, level, nullptr, &read)) return kExitFailure;
    const std::optional<std::string> done = edit(level, path);
    if (!done) return kExitFailure;
    // Written over the level itself (--in-place, or -o naming the level's own file), the save leaves it
    // alone if another program changed it meanwhile, and keeps what the file holds past the level;
    // another file becomes the level alone.
    const bool overItself = target.inPlace || SameFile(target.pathFor(path), path);
    const bool saved = overItself ? SaveLevel(path, level, &read, OldTail::Keep)
                                  : SaveLevel(target.pathFor(path), level, nullptr, OldTail::Drop);
    if (!saved) return kExitFailure;
    std::cout << (several ? ShownName(path) + ": " : std::string()) << *done << '\n';
    return kExitOk;
  });
}

int ReportLevels(const std::vector<std::string>& levels, const ReportStyle& style, const LevelReport& report) {
  LevelImage level;
  JunitReport* junit = style.junit;
  std::optional<JsonArrayWriter> reports;
  if (style.json) reports.emplace();
  bool first = true;
  std::size_t reached = 0;
  const int status = ForEachLevel(levels, [&](const std::string& path) {
    ++reached;
    std::string reason;
    if (!LoadLevel(path, level, &reason)) {
      if (reports) reports->add({{"path", path}, {"error", reason}});
      if (junit != nullptr) junit->errored(path, reason);
      if (style.unreadable) style.unreadable(path, reason);
      return kExitFailure;
    }
    Json entry;
    if (!reports && !first && style.blankLineBetween) std::cout << '\n';
    first = false;
    const LevelOutcome outcome = report(path, level, reports ? &entry : nullptr);
    if (reports) reports->add(entry);
    if (junit != nullptr) {
      if (outcome.status == kExitOk) {
        junit->passed(path);
      } else {
        junit->failed(path, outcome.failure, outcome.detail);
      }
    }
    return outcome.status;
  });
  if (junit != nullptr) junit->skipRest(levels, reached);
  return status;
}

}  // namespace tellurin::cli
