#pragma once

#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "symmetry/AcceptedFindings.h"

namespace tellurin::cli {

// Where a run finds the findings its levels accept: the file beside each
// level (accepted-findings.txt in its folder), the one --accepted names, or
// none with --no-accepted. Each file is read once; the command line never
// writes one.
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

  AcceptedArgs args_;
  std::map<std::string, AcceptedRead> files_;
};

// The check with the level's accepted findings taken out, stale ones said on
// stderr as warnings ("warning: accepted-findings.txt line 4: LEVL0001.DAT:
// no longer found: ..."); false, having said why, when the file is broken.
bool TakeOutAcceptedFindings(AcceptedSource& source, const std::string& path, const CheckedAs& as,
                             SymmetryReport& report, AcceptedCheck& taken);

}  // namespace tellurin::cli
