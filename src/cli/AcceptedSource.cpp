/*
 * Finds, reads and applies the lists of findings that levels keep on purpose. A level's path leads
 * to a file name, that name to a parsed list in a cache shared between threads, and the list to
 * the entries for one level and one symmetry. A broken file travels up as an error text, which
 * tells it from a level that accepts nothing.
 */
#include "cli/AcceptedSource.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/CliSupport.h"
#include "level/Utf8Path.h"

namespace tellurin::cli {

void AddAcceptedOptions(CLI::App& app, AcceptedArgs& args) {
  CLI::Option* file = app.add_option("--accepted", args.file,
                                     "the file of findings the levels keep on purpose (default: accepted-findings.txt "
                                     "beside each level); an accepted finding passes, one no longer found is a warning")
                          ->check(kNotEmpty)
                          ->check(kNotAnOption)
                          ->type_name("FILE");
  app.add_flag("--no-accepted", args.none, "accept no findings: every finding counts")->excludes(file);
}

std::string AcceptedSource::fileFor(const std::string& path) const {
  if (!args_.file.empty()) return args_.file;
  const std::string folder = FolderOf(path);
  return folder.empty() ? kAcceptedFindingsName : TextOf(PathOf(folder) / kAcceptedFindingsName);
}

// The lock is held through reading and parsing, so a second thread asking for the same file waits
// and then finds it in the cache. The returned reference may outlive the lock: map nodes do not
// move, and no entry is changed or erased.
const AcceptedRead& AcceptedSource::read(const std::string& file) {
  const std::lock_guard<std::mutex> lock(reading_);
  const auto known = files_.find(file);
  if (known != files_.end()) return known->second;
  // Kept as it is when a default file is absent: an empty list and no error, so the level accepts
  // nothing. A file named by --accepted has to exist.
  AcceptedRead read{AcceptedList{}, ""};
  std::error_code error;
  const auto where = PathOf(file);
  if (std::filesystem::exists(where, error)) {
    std::ifstream in(where, std::ios::binary);
    std::string text;
    if (in) {
      // One byte past the limit says it is too large, without reading a huge file whole.
      text.resize(kAcceptedFileBytes + 1);
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      // A file shorter than the buffer sets the fail bit, so the count read, not the stream state,
      // gives the length.
      text.resize(static_cast<std::size_t>(in.gcount()));
      read = ParseAcceptedFindings(text);
    } else {
      read = {std::nullopt, "it cannot be read"};
    }
  } else if (!args_.file.empty()) {
    read = {std::nullopt, "it does not exist"};
  }
  return files_.emplace(file, std::move(read)).first->second;
}

// The pointer leads into the cache and stays valid as long as this source.
const AcceptedList* AcceptedSource::listFor(const std::string& path, std::string& error) {
  error.clear();
  if (args_.none) return nullptr;
  const std::string file = fileFor(path);
  const AcceptedRead& accepted = read(file);
  if (!accepted.list) error = ShownName(file) + ": " + accepted.error;
  return accepted.list ? &*accepted.list : nullptr;
}

std::vector<AcceptedFinding> AcceptedSource::forLevel(const std::string& path, const CheckedAs& as,
                                                      std::string& error) {
  const AcceptedList* list = listFor(path, error);
  return list != nullptr ? list->of(BareName(path), as) : std::vector<AcceptedFinding>{};
}

// The order matters to DetectAccepting, which takes the first choice that leaves no findings.
std::vector<CheckedAs> AcceptedSource::choicesFor(const std::string& path, std::string& error) {
  std::vector<CheckedAs> choices;
  const AcceptedList* list = listFor(path, error);
  if (list == nullptr) return choices;
  const std::string key = FileNameKey(BareName(path));
  for (const AcceptedFinding& entry : list->entries)
    if (FileNameKey(entry.level) == key && std::find(choices.begin(), choices.end(), entry.as) == choices.end())
      choices.push_back(entry.as);
  return choices;
}

// With a broken file, report and taken stay as the caller passed them.
bool TakeOutAcceptedFindings(AcceptedSource& source, const std::string& path, const CheckedAs& as,
                             SymmetryReport& report, AcceptedCheck& taken, AcceptedSaid* held) {
  AcceptedSaid said;
  std::string error;
  const std::vector<AcceptedFinding> accepted = source.forLevel(path, as, error);
  if (error.empty()) {
    taken = TakeOutAccepted(report, accepted);
    for (const AcceptedFinding& stale : taken.stale)
      said.warnings.push_back(ShownName(source.fileFor(path)) + " line " + std::to_string(stale.line) + ": " +
                              ShownName(path) + ": accepted, but no longer found: " + stale.finding);
    report = taken.remaining;
  } else {
    said.error = "the accepted findings " + error;
  }
  // Worked out before the move below, after which said.error can no longer be relied on.
  const bool ok = said.error.empty();
  if (held != nullptr) {
    *held = std::move(said);
  } else {
    for (const std::string& warning : said.warnings) Warn(warning);
    if (!ok) Fail(said.error);
  }
  return ok;
}

bool DetectAccepting(AcceptedSource& source, const std::string& path, const LevelImage& level, Detection& detection,
                     SymmetryReport& check, AcceptedCheck& accepted, AcceptedSaid* held) {
  detection = DetectSymmetry(level, &check);
  std::string error;
  // The error is not looked at here: a broken file gives no choices, and TakeOutAcceptedFindings
  // below meets the same cached error and reports it.
  for (const CheckedAs& as : source.choicesFor(path, error)) {
    if (detection.symmetrical()) break;
    if (FindSymmetryMode(as.mode) == nullptr) continue;
    SymmetryReport tried = CheckSymmetry(level, as.family, as.mode, as.owners);
    std::string ignored;
    if (TakeOutAccepted(tried, source.forLevel(path, as, ignored)).remaining.symmetrical()) {
      detection = {as.family, as.mode, as.owners, {}, {}};
      // The full findings go into check, not the trial's remainder, because the call below takes
      // the accepted ones out again to fill accepted and the stale warnings.
      check = std::move(tried);
      break;
    }
  }
  if (!TakeOutAcceptedFindings(source, path, {detection.family, detection.mode, detection.owners}, check, accepted,
                               held))
    return false;
  // A level whose only findings are kept on purpose is symmetrical in what it was checked as.
  if (check.symmetrical() && !detection.symmetrical()) {
    // By now check holds only what was left, so the counts are made anew from it.
    detection.counts = CountsOf(check);
    detection.places = {};
  }
  return true;
}

}  // namespace tellurin::cli
