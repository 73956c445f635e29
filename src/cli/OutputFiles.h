#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tellurin::cli {

bool EndsWithNoCase(const std::string& text, std::string_view suffix);

// One level's output file, and how messages name it.
struct OutputFile {
  std::string path;
  std::string shownAs;  // in a folder, with the level it is of
};

// Where the file written from each level goes: -o itself for one level, or
// FOLDER/NAME.EXT for each level, NAME being the level's file name without
// its extension. It never replaces one of the levels, nor the file of an
// earlier level of the same run.
class OutputFiles {
 public:
  // `verb` names the command in refusals ("render", "export").
  OutputFiles(const std::vector<std::string>& levels, const std::string& output, std::string verb);

  bool toFolder() const { return folder_; }

  // The file for `level` with `extension` (".png") in a folder, or nothing
  // (after saying why) when writing it would replace a level or an earlier file.
  std::optional<OutputFile> planFor(const std::string& level, const std::string& extension);

 private:
  bool SameFileAsALevel(const std::filesystem::path& file) const;

  const std::vector<std::string>& levelNames_;
  const std::string output_;
  const std::string verb_;
  const bool folder_;
  std::vector<std::filesystem::path> levels_;
  std::set<std::filesystem::path> written_;
};

}  // namespace tellurin::cli
