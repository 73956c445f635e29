// The editor's file commands: Open, Save, Save As and the picture export, with
// what the editor remembers of each level file it read or wrote.

#include <filesystem>
#include <system_error>

#include "level/LevelFile.h"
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
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(PathOf(a), PathOf(b), ec);
}

}  // namespace

// ---- Which file the level belongs to ---------------------------------------

void Editor::enterFile(const std::string& path) {
  sFile = path;
  // With no file named Save and Save As are off, as at start.
  toolkit_.setMenuEnabled(MenuItem::FileSave, !sFile.empty());
  toolkit_.setMenuEnabled(MenuItem::FileSaveAs, !sFile.empty());
  showCaption();
}

void Editor::rememberFile(const std::string& path, const FileStamp& stamp) {
  files_[path] = {map, stamp};
  // Only files that the level or a checkpoint belongs to are needed.
  for (auto it = files_.begin(); it != files_.end();) {
    if (it->first != sFile && it->first != path && !Checkpoints.holdsFile(it->first)) {
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
}

const Editor::FileRecord* Editor::fileRecord() const {
  const auto it = files_.find(sFile);
  return it == files_.end() ? nullptr : &it->second;
}

bool Editor::hasUnsavedChanges() const {
  if (sFile.empty()) return false;
  const FileRecord* record = fileRecord();
  return record == nullptr || record->saved != map;
}

bool Editor::levelReadOnly() const {
  const FileRecord* record = fileRecord();
  return record != nullptr && record->stamp.readOnly;
}

void Editor::showCaption() {
  // With no file named the caption is the program's title alone.
  std::string caption = kAppTitle;
  if (!sFile.empty()) {
    caption = BareName(sFile) + (hasUnsavedChanges() ? "*" : "") + (levelReadOnly() ? " (read-only)" : "") + " - " +
              kAppTitle;
  }
  if (caption == caption_) return;
  caption_ = caption;
  toolkit_.setCaption(caption);
}

// ---- Open ------------------------------------------------------------------

std::string Editor::openDialogFolder() {
  if (IsFolder(kLevelsFolder)) return kLevelsFolder;
  if (IsFolder(lastFolder_)) return lastFolder_;
  return toolkit_.homeFolder();
}

void Editor::Open() {
  if (!mayDiscardChanges()) return;
  // Taken before the dialog, so even a cancelled Open leaves an undo step.
  PushCheckpoint("Open");
  const DialogResult chosen = toolkit_.ShowOpenDialog("Open", kOpenFilter, openDialogFolder());
  if (chosen.path.empty()) return;
  loadLevel(chosen.path);
}

void Editor::OpenPath(const std::string& path) {
  if (!mayDiscardChanges()) return;
  PushCheckpoint("Open");
  loadLevel(path);
}

void Editor::loadLevel(const std::string& path) {
  // Stamped before the read, so that any later write shows at the next save.
  const FileStamp stamp = StampFile(path);
  // Read into a fresh image first: a refused file changes nothing but the undo step.
  LevelImage fresh;
  const FileResult read = ReadLevelFile(path, fresh);
  if (!read.ok) {
    toolkit_.ShowMessage("Error opening " + path + ". " + read.reason, MessageIcon::Warning, kAppTitle);
    return;
  }
  map = std::move(fresh);
  rememberFile(path, stamp);
  enterFile(path);
  showDialogFolder(path);
  RefreshViews(SymmetryType);
}

void Editor::showDialogFolder(const std::string& path) {
  lastFolder_ = FolderOf(path);
  toolkit_.setDialogFolder(lastFolder_);
}

// ---- Save and Save As --------------------------------------------------------

bool Editor::mayDiscardChanges() {
  if (!hasUnsavedChanges()) return true;
  switch (toolkit_.AskSaveChanges("Save changes to " + BareName(sFile) + "?", kAppTitle)) {
    case SaveChangesAnswer::Save: return saveLevel();
    case SaveChangesAnswer::Discard: return true;
    case SaveChangesAnswer::Cancel: return false;
  }
  return false;
}

void Editor::Save() { saveLevel(); }
void Editor::SaveAs() { saveLevelAs(); }

bool Editor::saveLevel() {
  // A level with no file, or from a file that was read-only when it was read
  // or written, needs a name to go to.
  if (sFile.empty()) return saveLevelAs();
  // The dialog's title says why it comes up instead of a save.
  if (levelReadOnly()) return saveLevelAs("Save As (" + BareName(sFile) + " is read-only)");
  if (!mayOverwrite(sFile)) return false;
  return writeLevel(sFile);
}

bool Editor::saveLevelAs(const std::string& title) {
  const DialogResult chosen = toolkit_.ShowSaveDialog(title, kSaveAsFilter);
  if (chosen.path.empty()) return false;
  std::string path = LevelSavePath(chosen.path);
  if (SameFile(path, sFile)) {
    // The level's own file, perhaps by another spelling: saved as Save does.
    path = sFile;
    if (!mayOverwrite(path)) return false;
  } else if (!mayReplace(path)) {
    return false;
  }
  // The level belongs to the new file only once it is written there.
  return writeLevel(path);
}

bool Editor::mayReplace(const std::string& path) {
  return !Exists(path) || toolkit_.AskToReplace(BareName(path) + " already exists. Replace it?", kAppTitle);
}

bool Editor::mayOverwrite(const std::string& path) {
  const auto known = files_.find(path);
  if (known == files_.end()) return true;
  StampVerdict verdict = CompareStamps(known->second.stamp, StampFile(path));
  if (verdict == StampVerdict::Unsure) {
    LevelImage onDisk;
    const bool same = ReadLevelFile(path, onDisk).ok && onDisk == known->second.saved;
    verdict = same ? StampVerdict::Same : StampVerdict::Changed;
  }
  if (verdict == StampVerdict::Same) return true;
  return toolkit_.AskToReplace(
      BareName(path) + " was changed by another program since it was opened. Replace it with this level?", kAppTitle);
}

bool Editor::writeLevel(const std::string& path) {
  const FileResult saved = SaveLevelFile(path, map);
  if (!saved.ok) {
    const std::string why = saved.readOnly ? "Check that file properties are not set to read-only." : saved.reason;
    toolkit_.ShowMessage("Error saving " + path + ". " + why, MessageIcon::Warning, kAppTitle);
    return false;
  }
  const bool renamed = path != sFile;
  rememberFile(path, StampFile(path));
  enterFile(path);
  if (renamed) showDialogFolder(path);
  toolkit_.ShowMessage(path + " saved", MessageIcon::Information, kAppTitle);
  return true;
}

void Editor::ToolbarClick(const std::string& key) {
  if (key == "Open") {
    Open();
  } else if (key == "Save") {
    Save();
  }
}

// ---- Pictures ----------------------------------------------------------------

void Editor::ExportNorth() { exportPicture(Picture1); }
void Editor::ExportSouth() { exportPicture(Picture2); }

void Editor::exportPicture(const Raster& picture) {
  const DialogResult chosen = toolkit_.ShowSaveDialog("Save As", kBitmapFilter);
  if (chosen.path.empty()) return;
  const std::string path = BitmapExportPath(chosen.path);
  if (!mayReplace(path)) return;
  iFile = path;
  const FileResult written = WriteRasterImage(picture, iFile, ImageFormat::Bmp);
  if (!written.ok) {
    // A read-only picture gets the plain message; any other failure says why.
    const std::string why = written.readOnly || written.reason.empty() ? "" : ". " + written.reason;
    toolkit_.ShowMessage("Error saving image " + iFile + why, MessageIcon::Warning, kAppTitle);
    return;
  }
  lastFolder_ = FolderOf(iFile);
  toolkit_.ShowMessage(iFile + " image saved", MessageIcon::Information, kAppTitle);
}

}  // namespace tellurin
