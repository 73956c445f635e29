// The File menu's height picture commands: the level's height map out as a
// 16-bit picture, and a picture's heights back in as one undoable step.

#include <algorithm>

#include "preview/HeightPicture.h"
#include "preview/HslToRgb.h"
#include "window/Editor.h"
#include "level/Utf8Path.h"

namespace tellurin {

namespace {

const std::vector<FileFilter> kHeightSaveFilter{{"16-bit Grey PNG (*.png)", "*.png"},
                                                {"Raw 16-bit Heights (*.r16)", "*.r16"}};
const std::vector<FileFilter> kHeightOpenFilter{
    {"Height Pictures", "*.png;*.r16"}, {"16-bit Grey PNG (*.png)", "*.png"}, {"Raw 16-bit Heights (*.r16)", "*.r16"}};

// What an import brought in; heights the views cannot tell apart are named.
std::string ImportReport(const std::string& path, const HeightSource& source, const HeightSamples& heights, int scale) {
  const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
  const HeightFormat format = HeightFormatForPath(path).value_or(HeightFormat::Png);
  std::string text = "Heights imported from " + path + " (" + std::to_string(source.width) + " x " +
                     std::to_string(source.height) + ", " + DescribeHeightSource(source, format, scale) + "): lowest " +
                     std::to_string(*lowest) + ", highest " + std::to_string(*highest) + ".";
  if (*highest > kDarkestHeight) {
    const auto above =
        std::count_if(heights.begin(), heights.end(), [](std::uint16_t h) { return h > kDarkestHeight; });
    // Appended piece by piece: GCC 12 for Windows warns falsely about " " + std::string.
    text += ' ';
    text += std::to_string(above);
    text += above == 1 ? " cell lies above " : " cells lie above ";
    text += std::to_string(kDarkestHeight) + ", the highest height the views tell apart: they show ";
    text += above == 1 ? "it in the darkest colour." : "them in the darkest colour.";
  }
  return text;
}

}  // namespace

std::string Editor::heightDialogFolder() {
  // The open level's folder first: its pictures usually lie beside it.
  const std::string levelFolder = levelFile_.path.empty() ? std::string() : FolderOf(levelFile_.path);
  return IsFolder(levelFolder) ? levelFolder : openDialogFolder();
}

void Editor::ExportHeights() {
  const std::string chosen = chooseFileToSave("Export Heights", kHeightSaveFilter, heightDialogFolder());
  if (chosen.empty()) return;
  // A name without a picture ending gets the default format's.
  std::string path = chosen;
  std::optional<HeightFormat> format = HeightFormatForPath(path);
  if (!format) {
    path += ".png";
    format = HeightFormat::Png;
  }
  if (!mayReplace(path)) return;
  const FileResult written = WriteHeightPicture(level_, path, *format);
  if (!written.ok) {
    const std::string why =
        written.kind == FileFailure::ReadOnly ? "Check that file properties are not set to read-only." : written.reason;
    tell("Error saving heights " + path + ". " + why, MessageIcon::Warning);
    return;
  }
  tell(path + " heights saved", MessageIcon::Information);
}

void Editor::ImportHeights() {
  const std::string chosen = chooseFileToOpen("Import Heights", kHeightOpenFilter, heightDialogFolder());
  if (chosen.empty()) return;
  // Read and check the whole picture first: a refused one changes nothing.
  HeightSamples heights{};
  HeightSource source;
  const HeightImportOptions options;
  const FileResult read = ReadHeightPicture(chosen, options, heights, &source);
  if (!read.ok) {
    tell("Error importing heights from " + chosen + ". " + read.reason, MessageIcon::Warning);
    return;
  }
  PushCheckpoint("Import Heights");
  SetHeights(level_, heights);
  RefreshViews(mode_);
  tell(ImportReport(chosen, source, heights, options.scale), MessageIcon::Information);
}

}  // namespace tellurin
