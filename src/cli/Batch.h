#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/JsonOutput.h"
#include "cli/JunitReport.h"

namespace tellurin::cli {

// Runs `handle` on every level in turn, whatever the earlier ones gave, and
// returns the worst of their statuses. A level that fails has reported itself
// on stderr; the run goes on with the next one. What a level printed on stdout
// is flushed once it is done. After SIGINT or SIGTERM no further level starts,
// and stderr says how far the run got ("stopped after 109 of 500 levels").
int ForEachLevel(const std::vector<std::string>& levels, const std::function<int(const std::string&)>& handle);

// As ForEachLevel, the work on each level in two steps: `prepare(i)` for
// level i runs on up to `jobs` threads at once, in no fixed order, and never
// more than `ahead` levels past the one to commit next; `commit(i)` then runs
// on this thread for each level in turn, in the levels' order, and gives its
// status. So what is written and said comes out the same however many threads
// there are. After SIGINT or SIGTERM the levels being prepared are finished
// and committed, and no other starts.
int ForEachLevelPrepared(const std::vector<std::string>& levels, unsigned jobs, std::size_t ahead,
                         const std::function<void(std::size_t)>& prepare,
                         const std::function<int(std::size_t)>& commit);

// As ForEachLevel, but each file once, however many names lead to it: a name
// of a file handled already (the same name again, another spelling or a hard
// link) is noted as done, "LEVL1.DAT is named more than once; it was <done>
// once", and skipped.
int ForEachFile(const std::vector<std::string>& levels, const std::string& done,
                const std::function<int(const std::string&)>& handle);

// What one level's report found: kExitOk, or kExitAsymmetric when the level
// is not what the report asks of it, with why in one short sentence and, where
// there is more to say, all of it in `detail`.
struct LevelOutcome {
  int status = kExitOk;
  std::string failure{};
  std::string detail{};
  // For a level that passes, what a watch's line says of it when the
  // command's own word ("symmetrical") would say too little.
  std::string passed{};
};

// One level's report: printed on stdout as text or, with `json` given, put
// there as one object.
using LevelReport = std::function<LevelOutcome(const std::string& path, const LevelImage& level, Json* json)>;

// How the reports on several levels come out.
struct ReportStyle {
  bool json = false;             // one JSON array with an object per level, else text
  bool blankLineBetween = true;  // text reports parted by a blank line, else one after the other
  JunitReport* junit = nullptr;  // when given, gets a test case for each level
  // When given, hears of each level that could not be read, and why.
  std::function<void(const std::string& path, const std::string& reason)> unreadable = nullptr;
};

// The reports on several levels, one after the other, as `check`, `balance`
// and `info` give them. A level that cannot be read says why (stderr, or its
// JSON object's "error") and gives kExitFailure; the worst status is returned.
// Levels an interruption left out are skipped test cases in the JUnit results.
int ReportLevels(const std::vector<std::string>& levels, const ReportStyle& style, const LevelReport& report);

// An edit of one loaded level: the line to print when it succeeded, or nothing
// when it was refused (after saying why).
using LevelEdit = std::function<std::optional<std::string>(LevelImage& level, const std::string& path)>;

// Loads, edits and saves every level, each on its own: a refused edit or a
// failed save leaves that level's target as it was. The line each edit prints
// starts with the level's name when there are several levels. With --in-place
// a file named twice (or by two hard links) is edited once, and a level that
// another program changed since it was read is left alone and reported.
int EditLevels(const std::vector<std::string>& levels, const EditTarget& target, const LevelEdit& edit);

}  // namespace tellurin::cli
