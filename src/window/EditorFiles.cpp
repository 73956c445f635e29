// The editor's file commands: Open, Save, Save As and the picture export, with
// what the editor remembers of each level file it read or wrote; and the help file.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "level/GameFolder.h"
#include "level/LevelFile.h"
#include "level/SampleLevel.h"
#include "preview/ExportName.h"
#include "preview/RasterFile.h"
#include "window/Editor.h"
#include "level/Utf8Path.h"

namespace tellurin {

namespace {

const std::vector<FileFilter> kOpenFilter{{"Tellurin Level Files (LEVL*.DAT)", "LEVL*.DAT"},
                                          {"Level Files (*.DAT)", "*.DAT"}};
const std::vector<FileFilter> kSaveAsFilter{{"TellurinLevelFiles (LEVL*.DAT)", "LEVL*.DAT"}};
const std::vector<FileFilter> kBitmapFilter{{"Bitmap (*.BMP)", "*.bmp"}};

// The help text lies where an installed program keeps its data
// (<prefix>/share/tellurin-symmetry-tool beside <prefix>/bin) or, in the build
// tree and on Windows, beside the program itself; in this order.
std::vector<std::string> HelpFileCandidates(const std::string& programFolder) {
  const std::filesystem::path folder = PathOf(programFolder);
  const char* const name = "Readme-Help.txt";
  return {TextOf((folder / ".." / "share" / "tellurin-symmetry-tool" / name).lexically_normal()),
          TextOf(folder / name)};
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(PathOf(path), ec);
}

// A level name typed without an extension gets the game's ".DAT": the game
// loads no other, and the open dialog's filter would hide the file.
std::string LevelSavePath(const std::string& typed) {
  return PathOf(typed).extension().empty() ? typed + ".DAT" : typed;
}

// True when both names lead to one file (or are the same name).
// What a file holds just after the level was written to it, as a later save
// compares it: which file it is, its length, and the level's own bytes (so
// that a write by another program in between still shows).
FileState WrittenState(const std::string& path, const LevelImage& written) {
  LevelImage onDisk;
  FileState state;
  ReadLevelFile(path, onDisk, &state);
  state.startHash = HashBytes(written.bytes().data(), written.bytes().size());
  state.startLength = written.bytes().size();
  return state;
}

}  // namespace

// ---- Which file the level belongs to ---------------------------------------

void Editor::enterFile(const LevelFileName& file) {
  levelFile_ = file;
  // With no level named Save and Save As are off, as at start.
  setEnabled(Command::Save, !levelName().empty());
  setEnabled(Command::SaveAs, !levelName().empty());
  showCaption();
  followLevelFile();
}

std::string Editor::levelName() const { return levelFile_.shown(); }

void Editor::rememberFile(const std::string& path, const FileState& state) {
  files_[{path}] = {level_, state};
  // Only files that the level or a checkpoint belongs to are needed.
  for (auto it = files_.begin(); it != files_.end();) {
    if (it->first != levelFile_ && it->first.path != path && !checkpoints_.holdsFile(it->first)) {
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
}

const Editor::FileRecord* Editor::fileRecord() const {
  const auto it = files_.find(levelFile_);
  return it == files_.end() ? nullptr : &it->second;
}

bool Editor::hasUnsavedChanges() const {
  // A named level with no file compares with what it was made as.
  if (levelName().empty()) return false;
  const FileRecord* record = fileRecord();
  return record == nullptr || record->saved != level_;
}

bool Editor::levelReadOnly() const {
  const FileRecord* record = fileRecord();
  return record != nullptr && record->state.readOnly;
}

void Editor::showCaption() {
  // With no file named the caption is the program's title alone.
  std::string caption = kAppTitle;
  if (!levelName().empty()) {
    caption =
        levelName() + (hasUnsavedChanges() ? "*" : "") + (levelReadOnly() ? " (read-only)" : "") + " - " + kAppTitle;
  }
  if (caption == caption_) return;
  caption_ = caption;
  toolkit_.SetCaption(caption);
}

// ---- Open ------------------------------------------------------------------

std::string Editor::openDialogFolder() {
  if (*kGameLevelsFolder != '\0' && IsFolder(kGameLevelsFolder)) return kGameLevelsFolder;
  if (IsFolder(lastFolder_)) return lastFolder_;
  return toolkit_.HomeFolder();
}

std::string Editor::chooseFileToOpen(const std::string& title, const std::vector<FileFilter>& filter,
                                     const std::string& folder) {
  const ModalBox box(modalDepth_);
  const std::string chosen = toolkit_.ShowOpenDialog(title, filter, folder);
  if (!chosen.empty()) lastFolder_ = FolderOf(chosen);
  return chosen;
}

std::string Editor::chooseFileToSave(const std::string& title, const std::vector<FileFilter>& filter,
                                     const std::string& folder) {
  const ModalBox box(modalDepth_);
  const std::string chosen = toolkit_.ShowSaveDialog(title, filter, folder);
  if (!chosen.empty()) lastFolder_ = FolderOf(chosen);
  return chosen;
}

void Editor::Open() {
  if (!mayDiscardChanges()) return;
  // Taken before the dialog, so even a cancelled Open leaves an undo step.
  PushCheckpoint("Open");
  const std::string chosen = chooseFileToOpen("Open", kOpenFilter, openDialogFolder());
  if (chosen.empty()) return;
  loadLevel(chosen);
}

void Editor::OpenPath(const std::string& path) {
  if (!mayDiscardChanges()) return;
  PushCheckpoint("Open");
  loadLevel(path);
}

void Editor::OpenSample() {
  if (!mayDiscardChanges()) return;
  PushCheckpoint("Open Sample Level");
  level_ = MakeSampleLevel();
  dropSelection();  // a region of another level
  selectedObjects_.clear();
  enterFile(LevelFileName::Untitled("Sample"));
  // What an unsaved change is measured against.
  files_[levelFile_] = {level_, FileState{}};
  RefreshViews(mode_);
}

void Editor::loadLevel(const std::string& path) {
  // Read into a fresh image first: a refused file changes nothing but the undo step.
  // What the file held then tells a later save whether another program wrote it meanwhile.
  LevelImage fresh;
  FileState state;
  const FileResult read = ReadLevelFile(path, fresh, &state);
  if (!read.ok) {
    tell("Error opening " + path + ". " + read.reason, MessageIcon::Warning);
    return;
  }
  level_ = std::move(fresh);
  dropSelection();  // a region of another level
  selectedObjects_.clear();
  rememberRecent(path);
  rememberFile(path, state);
  enterFile({path});
  lastFolder_ = FolderOf(path);
  acceptedFile_.clear();  // read afresh: another program may have written it
  RefreshViews(mode_);
  if (const auto [fits, brief] = anotherSymmetryFitting(); !fits.empty()) sayInNorthLabel(fits, brief);
}

// ---- Save and Save As --------------------------------------------------------

bool Editor::mayDiscardChanges() {
  if (!hasUnsavedChanges()) return true;
  switch (ask(Question::SaveChanges, "Save changes to " + levelName() + "?")) {
    case Answer::Save:
      return saveLevel();
    case Answer::Discard:
      return true;
    default:
      return false;
  }
}

void Editor::Save() { saveLevel(); }
void Editor::SaveAs() { saveLevelAs(); }

bool Editor::saveLevel() {
  // A level with no file, or from a file that was read-only when it was read
  // or written, needs a name to go to.
  if (levelFile_.path.empty()) return saveLevelAs();
  // The dialog's title says why it comes up instead of a save.
  if (levelReadOnly()) return saveLevelAs("Save As (" + BareName(levelFile_.path) + " is read-only)");
  return writeLevel(levelFile_.path, true);
}

bool Editor::saveLevelAs(const std::string& title) {
  const std::string chosen = chooseFileToSave(title, kSaveAsFilter, lastFolder_);
  if (chosen.empty()) return false;
  const std::string path = LevelSavePath(chosen);
  // The level's own file, perhaps by another spelling, is saved as Save does.
  if (SameFile(path, levelFile_.path)) return writeLevel(levelFile_.path, true);
  if (!mayReplace(path)) return false;
  // The level belongs to the new file only once it is written there.
  return writeLevel(path, false);
}

bool Editor::mayReplace(const std::string& path) {
  return !Exists(path) || ask(Question::Replace, BareName(path) + " already exists. Replace it?") == Answer::Replace;
}

bool Editor::writeLevel(const std::string& path, bool asRead) {
  // The file as this program last read or wrote it; a file gone since loses nothing by being written again.
  const auto known = asRead && Exists(path) ? files_.find({path}) : files_.end();
  FileResult saved = SaveLevelFile(path, level_, known != files_.end() ? &known->second.state : nullptr);
  if (saved.kind == FileFailure::ChangedMeanwhile) {
    const std::string question =
        BareName(path) + " was changed by another program since it was opened. Replace it with this level?";
    if (ask(Question::Replace, question) != Answer::Replace) return false;
    saved = SaveLevelFile(path, level_);
  }
  if (!saved.ok) {
    const std::string why =
        saved.kind == FileFailure::ReadOnly ? "Check that file properties are not set to read-only." : saved.reason;
    tell("Error saving " + path + ". " + why, MessageIcon::Warning);
    return false;
  }
  const bool renamed = path != levelFile_.path;
  rememberFile(path, WrittenState(path, level_));
  enterFile({path});
  rememberRecent(path);
  if (renamed) lastFolder_ = FolderOf(path);
  tell(path + " saved", MessageIcon::Information);
  return true;
}

// ---- Recent levels ----------------------------------------------------------
// Each is kept under its own key, RecentLevel1 the newest, as soon as the list
// changes: a window started next shows the same list.

void Editor::readRecentLevels() {
  recentLevels_.clear();
  for (int i = 0; i < kRecentLevels; ++i) {
    const std::optional<std::string> stored =
        toolkit_.ReadSetting(kAppTitle, kSettingsSection, "RecentLevel" + std::to_string(i + 1));
    if (stored && !stored->empty() && recentLevels_.size() < kRecentLevels) recentLevels_.push_back(*stored);
  }
  showRecentLevels();
}

void Editor::storeRecentLevels() {
  for (int i = 0; i < kRecentLevels; ++i) {
    const auto at = static_cast<std::size_t>(i);
    toolkit_.StoreSetting(kAppTitle, kSettingsSection, "RecentLevel" + std::to_string(i + 1),
                          at < recentLevels_.size() ? recentLevels_[at] : "");
  }
  showRecentLevels();
}

void Editor::showRecentLevels() {
  for (int i = 0; i < kRecentLevels; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Command command = RecentCommand(i);
    if (at < recentLevels_.size()) {
      // Appended piece by piece: GCC 12 warns, wrongly, of an overlap in the one expression.
      std::string caption = "&";
      caption += std::to_string(i + 1);
      caption += ' ';
      caption += BareName(recentLevels_[at]);
      toolkit_.SetCommandCaption(command, caption, recentLevels_[at]);
    } else {
      // An empty list still shows that it is empty.
      toolkit_.SetCommandCaption(command, i == 0 ? "(No Recent Levels)" : "", "");
    }
    setEnabled(command, at < recentLevels_.size());
  }
}

void Editor::rememberRecent(const std::string& path) {
  std::error_code ec;
  const std::string absolute = TextOf(std::filesystem::absolute(PathOf(path), ec).lexically_normal());
  const std::string kept = ec ? path : absolute;
  std::erase_if(recentLevels_, [&kept](const std::string& known) { return known == kept || SameFile(known, kept); });
  recentLevels_.insert(recentLevels_.begin(), kept);
  if (recentLevels_.size() > kRecentLevels) recentLevels_.resize(kRecentLevels);
  storeRecentLevels();
}

void Editor::OpenRecent(int index) {
  if (index < 0 || index >= static_cast<int>(recentLevels_.size())) return;
  const std::string path = recentLevels_[static_cast<std::size_t>(index)];
  if (!Exists(path)) {
    // Offered once: it leaves the list, and nothing else changes.
    recentLevels_.erase(recentLevels_.begin() + index);
    storeRecentLevels();
    tell(BareName(path) + " is no longer in " + FolderOf(path) + ". It was taken off the recent levels.",
         MessageIcon::Warning);
    return;
  }
  OpenPath(path);
}

// ---- Pictures ----------------------------------------------------------------

void Editor::ExportNorth() { exportPicture(standardPicture(View::North)); }
void Editor::ExportSouth() { exportPicture(standardPicture(View::South)); }

void Editor::exportPicture(const Raster& picture) {
  const std::string chosen = chooseFileToSave("Save As", kBitmapFilter, lastFolder_);
  if (chosen.empty()) return;
  const std::string path = BitmapExportPath(chosen);
  if (!mayReplace(path)) return;
  imagePath_ = path;
  const FileResult written = WriteRasterImage(picture, imagePath_, ImageFormat::Bmp);
  if (!written.ok) {
    // A read-only picture gets the plain message; any other failure says why.
    const std::string why =
        written.kind == FileFailure::ReadOnly || written.reason.empty() ? "" : ". " + written.reason;
    tell("Error saving image " + imagePath_ + why, MessageIcon::Warning);
    return;
  }
  tell(imagePath_ + " image saved", MessageIcon::Information);
}

// ---- Help ------------------------------------------------------------------

void Editor::Help() {
  const std::vector<std::string> candidates = HelpFileCandidates(toolkit_.ProgramFolder());
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathOf(path), ec)) continue;
    // Shown in a window of the program: it needs no outside viewer and
    // keeps the text's columns in a fixed-width face.
    std::ifstream file(PathOf(path), std::ios::binary);
    std::string text;
    if (file.is_open()) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
      tell("The help file " + path + " could not be read.", MessageIcon::Warning);
      return;
    }
    toolkit_.ShowHelpText(std::string(kAppTitle) + " Help", text);
    return;
  }
  tell("The help file could not be found at " + candidates[0] + " or at " + candidates[1] + ".", MessageIcon::Warning);
}

}  // namespace tellurin
