#pragma once

#include <string>
#include <vector>

#include "cli/Batch.h"

namespace tellurin::cli {

// check --watch and balance --watch: `report` runs on every level named, and
// then again on each level whose file changes, until Ctrl+C or SIGTERM ends
// the run with status 0. A folder named stands for the level files in it
// (LEVL*.DAT), and a level file that appears there later joins them. A file
// is read only once it has held still for kSettleMilliseconds, and reported
// again only when it holds other bytes than when last reported (a touch is
// not a change).
//
// Each report is one line, flushed at once, with the time:
//   12:04:31 LEVL0003.DAT: not symmetrical: 2 differing cells
// A level that fails gets its outcome's detail, or its failure where it has
// no detail; one that passes `passed` ("symmetrical"), unless its outcome
// says more. With `json` each line is one JSON object: the
// report's own with "time" first (JSON Lines).
// --watch, which excludes `junit`; `verb` says
// what the command does to a level ("check").
void AddWatchFlag(CLI::App& app, bool& watch, const std::string& verb, CLI::Option* junit);

int WatchLevels(const std::vector<std::string>& arguments, bool json, const std::string& passed,
                const LevelReport& report);

}  // namespace tellurin::cli
