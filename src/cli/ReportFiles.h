#pragma once

// Where the report's files go: the folder, and the pictures written beside
// the measuring of the next level.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "level/FileState.h"
#include "preview/Raster.h"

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

// One level's pictures: the two views, written as PNG, and the north view at
// half size as its thumbnail.
struct LevelPictures {
  Raster north;
  Raster south;
  std::string northName;
  std::string southName;
  std::string thumbnailName;
};

// Encodes and writes pictures on a thread of its own, one level's while the
// next level is measured: encoding takes about as long as the measuring, and
// a pack is reported in about four fifths of the time. Two sets of pictures
// take turns, one being filled while the other is written, so nothing is
// allocated or copied per level.
class PictureWriter {
 public:
  explicit PictureWriter(const ReportFolder& folder);
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // The set to fill next, once the writer is done with it.
  LevelPictures& next();
  // Hands the set `next` gave over to be written.
  void write();
  // Waits until every set handed over is written; why those that could not be were not.
  std::vector<std::string> finish();

 private:
  enum class State { Free, Filled, Writing };
  void work();

  const ReportFolder& folder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  LevelPictures sets_[2];
  State states_[2] = {State::Free, State::Free};
  std::size_t filling_ = 0;  // the set `next` gives
  std::size_t writing_ = 0;  // the set the writer takes next
  bool stopping_ = false;
  std::vector<std::string> failures_;
  std::thread worker_;
};

}  // namespace tellurin::cli
