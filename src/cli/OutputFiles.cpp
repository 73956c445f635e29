/*
 * Decides where the file made from each level goes and refuses a place that would overwrite a
 * level or an earlier result. The constructor stores the levels as absolute, normalised paths;
 * planFor builds the output path, compares it with those and with the paths it has already given
 * out, and then records it. One object therefore has to serve a whole run, with one planFor call
 * per level. Refusals are printed here, so a caller only has to return its failure status.
 */
#include "cli/OutputFiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "cli/CliSupport.h"
#include "level/Utf8Path.h"

namespace tellurin::cli {

namespace fs = std::filesystem;

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  // Without this test a longer suffix would put the start of the comparison before the beginning
  // of `text`.
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

// The list of levels is kept by reference as well as in normalised form, so the caller's vector
// has to outlive this object.
OutputFiles::OutputFiles(const std::vector<std::string>& levels, const std::string& output, std::string verb)
    : levelNames_(levels), output_(output), verb_(std::move(verb)), folder_(IsFolder(output)) {
  for (const std::string& level : levels) levels_.push_back(fs::absolute(PathOf(level)).lexically_normal());
}

std::optional<OutputFile> OutputFiles::planFor(const std::string& level, const std::string& extension) {
  OutputFile plan;
  if (folder_) {
    // Only the file name of the level is used: a/LEVL0001.DAT and b/LEVL0001.DAT both become
    // LEVL0001.png, and the second is refused below.
    plan.path = TextOf(PathOf(output_) / PathOf(level).filename().replace_extension(extension));
    plan.shownAs = ShownName(plan.path) + " for " + ShownName(level);
  } else {
    plan.path = output_;
    plan.shownAs = ShownName(plan.path);
  }

  const fs::path absolute = fs::absolute(PathOf(plan.path)).lexically_normal();
  // The comparison of paths also works for files that do not exist; the file system is asked only
  // when it finds nothing.
  if (std::find(levels_.begin(), levels_.end(), absolute) != levels_.end() || SameFileAsALevel(absolute)) {
    Fail("cannot write " + plan.shownAs + ": it is one of the levels to " + verb_);
    return std::nullopt;
  }
  // The name is taken as soon as it is planned, and stays taken if the write fails later.
  if (!written_.insert(absolute).second) {
    Fail("cannot write " + plan.shownAs + ": the picture of an earlier level has this name");
    return std::nullopt;
  }
  return plan;
}

// Catches a level reached through a link or another spelling of its folder.
bool OutputFiles::SameFileAsALevel(const fs::path& file) const {
  std::error_code error;
  if (!fs::exists(file, error)) return false;
  return std::any_of(levelNames_.begin(), levelNames_.end(), [&](const std::string& level) {
    std::error_code ignored;
    // An error makes equivalent return false, so a level that cannot be examined counts as a
    // different file.
    return fs::equivalent(file, PathOf(level), ignored);
  });
}

}  // namespace tellurin::cli
