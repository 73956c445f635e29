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

#include "preview/Raster.h"

namespace tellurin::cli {

// The folder the report goes to. It writes only the files it is given names
// for, never one of the levels, each file whole or not at all.
class ReportFolder {
 public:
  ReportFolder(const std::string& folder, const std::vector<std::string>& levels);

  std::string pathOf(const std::string& name) const;

  // Writes one file; the reason when it could not, else nothing.
  std::optional<std::string> write(const std::string& name, std::span<const std::uint8_t> bytes) const;
  // Writes a page; false after saying why it could not.
  bool writePage(const std::string& name, std::string_view text) const;

 private:
  std::filesystem::path folder_;
  std::set<std::filesystem::path> levels_;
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
