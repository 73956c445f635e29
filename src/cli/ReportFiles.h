#pragma once

// Where the report's files go: the folder, what its files are named, and
// the refusal to write one of them over a level.

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/FileState.h"

namespace tellurin::cli {

// "0007-LEVL0007": the start of the names of the level's files, from its
// place in the list (so that names never clash) and its file name without the
// extension in letters, digits, '-' and '_'.
std::string ReportFileStem(std::size_t place, std::size_t count, const std::string& path);

// Every name the report of `levels` may write in its folder: the index, the
// style sheet, and each level's page and pictures.
std::vector<std::string> ReportFileNames(const std::vector<std::string>& levels);

// Whether `path` is, or would be, one of the report's files `names` in `folder`:
// the same name in the same folder (however the folder is spelt), or another
// name of the same file.
bool IsOneOfReportFiles(const std::string& path, const std::string& folder, const std::vector<std::string>& names);

// The folder the report goes to. It writes only the files it is given names
// for, each whole or not at all, as a new file in the folder entry: a link
// found there is replaced, never written through. It never replaces a level,
// whatever name or link leads to it.
class ReportFolder {
 public:
  ReportFolder(const std::string& folder, const std::vector<std::string>& levels);

  std::string pathOf(const std::string& name) const;

  // The first of `names` whose file in the folder is one of the levels, or nothing.
  std::optional<std::string> levelAmong(const std::vector<std::string>& names) const;

  // Writes one file; the reason when it could not, else nothing.
  std::optional<std::string> write(const std::string& name, std::span<const std::uint8_t> bytes) const;
  // Writes a page; false after saying why it could not.
  bool writePage(const std::string& name, std::string_view text) const;

 private:
  bool isALevel(const std::string& path) const;

  std::filesystem::path folder_;
  std::set<FileIdentity> levels_;
};

}  // namespace tellurin::cli
