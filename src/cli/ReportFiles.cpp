#include "cli/ReportFiles.h"

#include "cli/CliSupport.h"
#include "level/Utf8Path.h"
#include "preview/RasterFile.h"

namespace tellurin::cli {

namespace fs = std::filesystem;

ReportFolder::ReportFolder(const std::string& folder, const std::vector<std::string>& levels)
    : folder_(PathOf(folder)) {
  for (const std::string& level : levels) levels_.insert(fs::absolute(PathOf(level)).lexically_normal());
}

std::string ReportFolder::pathOf(const std::string& name) const { return TextOf(folder_ / PathOf(name)); }

std::optional<std::string> ReportFolder::write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  const std::string path = pathOf(name);
  if (levels_.contains(fs::absolute(PathOf(path)).lexically_normal()))
    return "cannot write " + ShownName(path) + ": it is one of the levels to report";
  const FileResult written = WriteFileSafely(path, bytes, OldTail::Drop);
  if (!written.ok) return "cannot write " + ShownName(path) + ": " + WriteFailureText(written);
  return std::nullopt;
}

bool ReportFolder::writePage(const std::string& name, std::string_view text) const {
  const std::optional<std::string> failure =
      write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (failure) Fail(*failure);
  return !failure;
}

PictureWriter::PictureWriter(const ReportFolder& folder) : folder_(folder), worker_([this] { work(); }) {}

PictureWriter::~PictureWriter() { finish(); }

LevelPictures& PictureWriter::next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return states_[filling_] == State::Free; });
  return sets_[filling_];
}

void PictureWriter::write() {
  std::lock_guard lock(mutex_);
  states_[filling_] = State::Filled;
  filling_ ^= 1;
  changed_.notify_all();
}

std::vector<std::string> PictureWriter::finish() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
  return std::move(failures_);
}

void PictureWriter::work() {
  while (true) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return states_[writing_] == State::Filled || stopping_; });
      if (states_[writing_] != State::Filled) return;
      states_[writing_] = State::Writing;
    }
    const LevelPictures& pictures = sets_[writing_];
    std::optional<std::string> failure =
        folder_.write(pictures.northName, EncodeRasterImage(pictures.north, ImageFormat::Png));
    if (!failure) failure = folder_.write(pictures.southName, EncodeRasterImage(pictures.south, ImageFormat::Png));
    if (!failure) failure = folder_.write(pictures.thumbnailName, EncodeHalfSizePng(pictures.north));
    std::lock_guard lock(mutex_);
    if (failure) failures_.push_back(std::move(*failure));
    states_[writing_] = State::Free;
    writing_ ^= 1;
    changed_.notify_all();
  }
}

}  // namespace tellurin::cli
