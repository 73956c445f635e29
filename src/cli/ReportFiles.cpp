/*
 * Names the report's files and writes them, refusing a target that is one of the levels. Names
 * come from a level's place in the list and its file name. The folder object takes the identities
 * of the levels once, when it is made, and every later write looks its target up among them just
 * before replacing it. The list of names serves the checks made before a run, and pages go through
 * the same write as pictures.
 */
#include "cli/ReportFiles.h"

#include <algorithm>
#include <cctype>

#include "cli/CliSupport.h"
#include "cli/ReportPage.h"
#include "level/SafeFile.h"
#include "level/Utf8Path.h"

namespace tellurin::cli {

namespace {

// The file a name leads to, when it is a regular file.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  std::uint64_t length = 0;
  std::size_t got = 0;
  FileState state;
  // The buffer is empty because only the file's state is wanted; the length and count are left
  // unused. A file that cannot be read yields nothing, so it matches no other.
  if (!ReadFileStart(path, {}, length, got, &state).ok) return std::nullopt;
  return state.identity;
}

// Names as the folder tells them apart: Windows folders ignore the case of letters.
std::string Comparable(std::string name) {
#ifdef _WIN32
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return name;
}

// Works for a file or folder not made yet: links are followed in the part of the path that exists
// and the rest is tidied as text.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(PathOf(path), error);
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

std::string ReportFileStem(std::size_t place, std::size_t count, const std::string& path) {
  std::string number = std::to_string(place);
  const std::size_t width = std::max<std::size_t>(4, std::to_string(count).size());
  // Place 7 of 12 gives "0007", and of 12345 levels "00007", so names sort in the levels' order.
  // The min keeps the subtraction from wrapping below zero.
  number.insert(0, width - std::min(width, number.size()), '0');
  // The cut counts bytes and can split a UTF-8 character.
  std::string name = TextOf(PathOf(path).stem()).substr(0, 40);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return number + (name.empty() ? "" : "-" + name);
}

std::vector<std::string> ReportFileNames(const std::vector<std::string>& levels) {
  std::vector<std::string> names{"index.html", kReportStyleSheetName};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string stem = ReportFileStem(i + 1, levels.size(), levels[i]);
    // These endings match the ones PrepareLevel uses. A new kind of file belongs in both places,
    // or the checks before the run miss it.
    for (const char* ending : {".html", "-small.png", "-north.png", "-south.png"}) names.push_back(stem + ending);
  }
  return names;
}

bool IsOneOfReportFiles(const std::string& path, const std::string& folder, const std::vector<std::string>& names) {
  const std::filesystem::path file = Resolved(path);
  const std::filesystem::path reportFolder = Resolved(folder);
  const std::string name = Comparable(TextOf(file.filename()));
  const std::optional<FileIdentity> identity = IdentityOf(path);
  return std::any_of(names.begin(), names.end(), [&](const std::string& own) {
    if (file.parent_path() == reportFolder && Comparable(own) == name) return true;
    // Without the first test two files that do not exist would compare equal, as both have no
    // identity.
    return identity && IdentityOf(TextOf(PathOf(folder) / PathOf(own))) == identity;
  });
}

ReportFolder::ReportFolder(const std::string& folder, const std::vector<std::string>& levels)
    : folder_(PathOf(folder)) {
  // A level that cannot be read has no identity and is left out here.
  for (const std::string& level : levels)
    if (const std::optional<FileIdentity> identity = IdentityOf(level)) levels_.insert(*identity);
}

std::string ReportFolder::pathOf(const std::string& name) const { return TextOf(folder_ / PathOf(name)); }

// Files, not names, are compared: a level may be reached through a link, a
// hard link or another spelling of the folder.
bool ReportFolder::isALevel(const std::string& path) const {
  const std::optional<FileIdentity> identity = IdentityOf(path);
  return identity && levels_.contains(*identity);
}

std::optional<std::string> ReportFolder::levelAmong(const std::vector<std::string>& names) const {
  for (const std::string& name : names)
    if (isALevel(pathOf(name))) return pathOf(name);
  return std::nullopt;
}

std::optional<std::string> ReportFolder::write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  const std::string path = pathOf(name);
  // Looked up again for each file, since the folder may have changed after levelAmong.
  if (isALevel(path)) return "cannot write " + ShownName(path) + ": it is one of the levels to report";
  const FileResult written = ReplaceFolderEntry(path, bytes, FileSync::Never);
  if (!written.ok) return "cannot write " + ShownName(path) + ": " + WriteFailureText(written);
  return std::nullopt;
}

bool ReportFolder::writePage(const std::string& name, std::string_view text) const {
  const std::optional<std::string> failure =
      write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (failure) Fail(*failure);
  return !failure;
}

}  // namespace tellurin::cli
