#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "symmetry/AcceptedFindings.h"
#include "symmetry/Detect.h"

namespace tellurin::cli {

// Where a run finds the findings its levels accept: the file beside each
// level (accepted-findings.txt in its folder), the one --accepted names, or
// none with --no-accepted. Each file is read once, whichever thread asks
// first; the command line never writes one.
struct AcceptedArgs {
  std::string file;
  bool none = false;
};
void AddAcceptedOptions(CLI::App& app, AcceptedArgs& args);

class AcceptedSource {
 public:
  explicit AcceptedSource(const AcceptedArgs& args) : args_(args) {}

  // The findings the level accepts when checked as `as`; with `error` set
  // (naming the file and its bad line) when its file cannot be used.
  std::vector<AcceptedFinding> forLevel(const std::string& path, const CheckedAs& as, std::string& error);
  // What the level's accepted findings are checked as, each once, in the file's order.
  std::vector<CheckedAs> choicesFor(const std::string& path, std::string& error);
  // The file the level's findings come from, as messages name it.
  std::string fileFor(const std::string& path) const;

 private:
  const AcceptedRead& read(const std::string& file);
  // The level's list; nullptr for none (--no-accepted) or, with `error` set, a broken file.
  const AcceptedList* listFor(const std::string& path, std::string& error);

  AcceptedArgs args_;
  std::mutex reading_;  // the report reads levels on several threads
  std::map<std::string, AcceptedRead> files_;
};

// What taking out the accepted findings has to say: warnings of stale ones
// ("accepted-findings.txt line 4: LEVL0001.DAT: accepted, but no longer found:
// ..."), and the error of a broken file. Said on stderr when `held` is not
// given; else kept there, for a run that says things in the levels' order.
struct AcceptedSaid {
  std::vector<std::string> warnings;
  std::string error;
};

// The check with the level's accepted findings taken out; false when the file is broken.
bool TakeOutAcceptedFindings(AcceptedSource& source, const std::string& path, const CheckedAs& as,
                             SymmetryReport& report, AcceptedCheck& taken, AcceptedSaid* held = nullptr);

// The symmetry a level has, as check --detect finds it, with its accepted
// findings taken out: for a level symmetrical in nothing, a symmetry its
// accepted findings name, when taking them out leaves nothing. `check` gets
// what is left of the check, `accepted` what was taken out. False, having
// said why, when the level's file of accepted findings is broken.
bool DetectAccepting(AcceptedSource& source, const std::string& path, const LevelImage& level, Detection& detection,
                     SymmetryReport& check, AcceptedCheck& accepted, AcceptedSaid* held = nullptr);

}  // namespace tellurin::cli
