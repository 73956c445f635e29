#include "window/Editor.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "adjust/Rotate.h"
#include "adjust/StepTable.h"
#include "level/LevelFile.h"
#include "preview/ExportName.h"
#include "preview/RasterFile.h"
#include "preview/Views.h"
#include "symmetry/Mirror.h"

namespace tellurin {

namespace {

const std::vector<FileFilter> kOpenFilter{{"Tellurin Level Files (LEVL*.DAT)", "LEVL*.DAT"},
                                          {"Level Files (*.DAT)", "*.DAT"}};
const std::vector<FileFilter> kSaveAsFilter{{"TellurinLevelFiles (LEVL*.DAT)", "LEVL*.DAT"}};
const std::vector<FileFilter> kBitmapFilter{{"Bitmap (*.BMP)", "*.bmp"}};

std::string BareName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

// A length in twips as a single-precision number with at most seven
// significant digits; whole numbers carry no decimal point.
std::string FormatTwips(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(static_cast<float>(value)));
  return text;
}

}  // namespace

Editor::Editor(Toolkit& toolkit) : toolkit_(toolkit) {}

void Editor::Load() {
  map = LevelImage();
  Checkpoints = CheckpointRing();
  objstart = kObjStart;
  SymmetryType = 2;
  family_ = SymmetryFamily::Mirror;
  owners_ = kStartOwnerMap;
  mirrorLand_ = true;
  mirrorObjects_ = true;
  marks_ = ViewMarks();
  StepChosen(kStartScrollValue);
  showChoices();
  toolkit_.setMenuEnabled(MenuItem::FileSave, false);
  toolkit_.setMenuEnabled(MenuItem::FileSaveAs, false);
  updateUndoMenus();
  RefreshViews(2);
}

// Shows every choice the editor keeps, as a fresh window needs it.
void Editor::showChoices() {
  toolkit_.setModeSelected(SymmetryType);
  for (int owner = 0; owner < 4; ++owner)
    toolkit_.setOwnerSelected(static_cast<OwnerGroup>(owner), owners_[static_cast<std::size_t>(owner)]);
  toolkit_.setCheckBox(CheckBox::MirrorLand, mirrorLand_);
  toolkit_.setCheckBox(CheckBox::MirrorObjects, mirrorObjects_);
  toolkit_.setMenuChecked(MenuItem::ShowLines, marks_.lines);
  toolkit_.setMenuChecked(MenuItem::ShowObjects, marks_.objects);
  toolkit_.setMenuChecked(MenuItem::ShowSouthPole, marks_.southView);
  toolkit_.setMenuChecked(MenuItem::Shading, marks_.shading);
  toolkit_.setMenuChecked(MenuItem::Preview, marks_.preview);
  toolkit_.setMenuChecked(MenuItem::MarkAsymmetry, marks_.asymmetry);
  showFamily();
}

void Editor::showFamily() {
  const bool turn = family_ == SymmetryFamily::Turn;
  toolkit_.setMenuChecked(MenuItem::Turn, turn);
  toolkit_.setSymmetryCaptions(turn ? "Turn" : "Mirror", turn ? "Symmetry (turn)" : "Symmetry");
}

// ---- Drawing -------------------------------------------------------------

void Editor::RefreshViews(std::int16_t mode) {
  SymmetryType = mode;
  const ViewOptions options{
      .lines = marks_.lines,
      .objects = marks_.objects,
      .southView = marks_.southView,
      .highlight = marks_.shading,
  };
  shown_.update(map, symmetryChoices(), marks_.preview, marks_.asymmetry);
  tellurin::RefreshViews(shown_.image(), mode, options, Picture1, Picture2, shown_.marks());
  toolkit_.showPictures(Picture1, Picture2);
  const auto [north, south] = shown_.viewCaptions();
  toolkit_.setViewCaptions(north, south);
  // Every change of the level ends here, so this is where the caption learns of it.
  showCaption();
}

void Editor::DrawSouthView() {
  tellurin::DrawSouthView(Picture1, Picture2);
  toolkit_.showPictures(Picture1, Picture2);
}

// ---- Checkpoints -----------------------------------------------------------

void Editor::PushCheckpoint(const char* label) {
  Checkpoints.PushCheckpoint(label, map);
  updateUndoMenus();
}

void Editor::updateUndoMenus() {
  toolkit_.setMenuEnabled(MenuItem::Undo, Checkpoints.undoEnabled());
  toolkit_.setMenuEnabled(MenuItem::Redo, Checkpoints.redoEnabled());
}

void Editor::Undo() {
  if (!Checkpoints.Undo(map)) return;
  updateUndoMenus();
  RefreshViews(SymmetryType);
}

void Editor::Redo() {
  if (!Checkpoints.Redo(map)) return;
  updateUndoMenus();
  RefreshViews(SymmetryType);
}

// ---- Files ---------------------------------------------------------------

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
  // Read into a fresh image first: a refused file changes nothing but the undo step.
  LevelImage fresh;
  const FileResult read = ReadLevelFile(path, fresh);
  if (!read.ok) {
    toolkit_.ShowMessage("Error opening " + path + ". " + read.reason, MessageIcon::Warning, kAppTitle);
    return;
  }
  map = std::move(fresh);
  nameLevelFile(path);
  savedImage_ = map;
  toolkit_.setMenuEnabled(MenuItem::FileSave, true);
  toolkit_.setMenuEnabled(MenuItem::FileSaveAs, true);
  RefreshViews(SymmetryType);
}

void Editor::nameLevelFile(const std::string& path) {
  // A file newly named holds none of the level yet, until it is read or written.
  if (path != sFile) savedImage_.reset();
  sFile = path;
  showCaption();
  lastFolder_ = FolderOf(path);
  toolkit_.setDialogFolder(lastFolder_);
}

bool Editor::hasUnsavedChanges() const { return !sFile.empty() && (!savedImage_ || *savedImage_ != map); }

void Editor::showCaption() {
  // Before any file is named the caption is the program's title alone.
  if (sFile.empty()) return;
  const std::string caption = BareName(sFile) + (hasUnsavedChanges() ? "*" : "") + " - " + kAppTitle;
  if (caption == caption_) return;
  caption_ = caption;
  toolkit_.setCaption(caption);
}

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

bool Editor::saveLevel() {
  // Before any file is named only the toolbar reaches here; the empty name
  // gets the read-only advice, as a file that cannot be opened for writing.
  const FileResult saved =
      sFile.empty() ? FileResult::failure("No file is named.", true) : SaveLevelFile(sFile, map);
  if (!saved.ok) {
    const std::string why = saved.readOnly ? "Check that file properties are not set to read-only." : saved.reason;
    toolkit_.ShowMessage("Error saving " + sFile + ". " + why, MessageIcon::Warning, kAppTitle);
    return false;
  }
  savedImage_ = map;
  showCaption();
  toolkit_.ShowMessage(sFile + " saved", MessageIcon::Information, kAppTitle);
  return true;
}

void Editor::SaveAs() {
  const DialogResult chosen = toolkit_.ShowSaveDialog("Save As", kSaveAsFilter);
  if (chosen.path.empty()) return;
  nameLevelFile(chosen.path);
  Save();
}

void Editor::ToolbarClick(const std::string& key) {
  if (key == "Open") {
    Open();
  } else if (key == "Save") {
    Save();
  }
}

void Editor::ExportNorth() { exportPicture(Picture1); }
void Editor::ExportSouth() { exportPicture(Picture2); }

void Editor::exportPicture(const Raster& picture) {
  const DialogResult chosen = toolkit_.ShowSaveDialog("Save As", kBitmapFilter);
  if (chosen.path.empty()) return;
  iFile = BitmapExportPath(chosen.path);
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

// ---- Edits -----------------------------------------------------------------

MirrorOptions Editor::symmetryChoices() const {
  return {
      .mode = SymmetryType,
      .owners = owners_,
      .land = mirrorLand_,
      .objects = mirrorObjects_,
      .family = family_,
  };
}

void Editor::Mirror() {
  PushCheckpoint("Symmetry");
  // The same options the preview was made with, so the result is what was shown.
  const MirrorResult result = MirrorLevel(map, symmetryChoices());
  if (!result.ok) toolkit_.ShowMessage(result.error, MessageIcon::Warning, kAppTitle);
  RefreshViews(SymmetryType);
}

void Editor::Rotate() {
  PushCheckpoint("Rotate");
  // The checkpoint just taken is the unturned image the land is read from.
  const RotateOptions options{.land = mirrorLand_, .objects = mirrorObjects_};
  RotateLevel(map, Checkpoints.lastPushed(), options);
  RefreshViews(SymmetryType);
}

void Editor::Move(MoveDirection direction) {
  PushCheckpoint("Move");
  MoveLevel(map, direction, scrollinc);
  RefreshViews(SymmetryType);
}

// ---- Choices ---------------------------------------------------------------

void Editor::StepChosen(int position) {
  const MoveStep step = StepForScrollValue(position);
  stepPosition_ = position;
  scrollinc = static_cast<std::int16_t>(step.cells);
  toolkit_.setStep(position, step.text);
}

void Editor::ModeChosen(int mode) {
  if (mode < 0 || mode > 5) return;
  toolkit_.setModeSelected(mode);
  RefreshViews(static_cast<std::int16_t>(mode));
}

void Editor::OwnerChosen(OwnerGroup group, int colour) {
  if (colour < 0 || colour > 3) return;
  owners_[static_cast<std::size_t>(group)] = static_cast<std::uint8_t>(colour);
  toolkit_.setOwnerSelected(group, colour);
  refreshIfShowingSymmetry();
}

void Editor::CheckBoxChanged(CheckBox box, bool checked) {
  (box == CheckBox::MirrorLand ? mirrorLand_ : mirrorObjects_) = checked;
  toolkit_.setCheckBox(box, checked);
  refreshIfShowingSymmetry();
}

void Editor::refreshIfShowingSymmetry() {
  // Without the preview and the marks nothing drawn depends on these choices.
  if (marks_.preview || marks_.asymmetry) RefreshViews(SymmetryType);
}

// ---- Options ---------------------------------------------------------------

void Editor::OptionToggled(MenuItem item) {
  switch (item) {
    case MenuItem::ShowLines: return toggleViewMark(item, marks_.lines);
    case MenuItem::ShowObjects: return toggleViewMark(item, marks_.objects);
    case MenuItem::Shading: return toggleViewMark(item, marks_.shading);
    case MenuItem::Preview: return toggleViewMark(item, marks_.preview);
    case MenuItem::MarkAsymmetry: return toggleViewMark(item, marks_.asymmetry);
    case MenuItem::ShowSouthPole: return ToggleSouthPole();
    case MenuItem::Turn: return ToggleTurn();
    default: return;  // not a checkable item
  }
}

void Editor::toggleViewMark(MenuItem item, bool& mark) {
  mark = !mark;
  toolkit_.setMenuChecked(item, mark);
  RefreshViews(SymmetryType);
}

void Editor::ToggleTurn() {
  family_ = family_ == SymmetryFamily::Turn ? SymmetryFamily::Mirror : SymmetryFamily::Turn;
  showFamily();
  refreshIfShowingSymmetry();
}

void Editor::ToggleSouthPole() {
  marks_.southView = !marks_.southView;
  toolkit_.setMenuChecked(MenuItem::ShowSouthPole, marks_.southView);
  if (!marks_.southView) {
    toolkit_.setOuterWidthTwips(kNarrowWidthTwips);
    return;
  }
  toolkit_.setOuterWidthTwips(kWideWidthTwips);
  DrawSouthView();
}

std::string Editor::ReadoutAt(View view, int x, int y) {
  return ReadoutText(ReadAt(shown_.image(), view, x, y, marks_.objects));
}

// ---- Help and closing ------------------------------------------------------

namespace {

// The help text lies where an installed program keeps its data
// (<prefix>/share/tellurin-symmetry-tool beside <prefix>/bin) or, in the build
// tree and on Windows, beside the program itself; in this order.
std::vector<std::string> HelpFileCandidates(const std::string& programFolder) {
  const std::filesystem::path folder(programFolder);
  const char* const name = "Readme-Help.txt";
  return {(folder / ".." / "share" / "tellurin-symmetry-tool" / name).lexically_normal().string(),
          (folder / name).string()};
}

}  // namespace

void Editor::Help() {
  const std::vector<std::string> candidates = HelpFileCandidates(toolkit_.programFolder());
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (!toolkit_.StartTextViewer(path)) {
      toolkit_.ShowMessage("No text viewer could be started for " + path + ".", MessageIcon::Warning, kAppTitle);
    }
    return;
  }
  toolkit_.ShowMessage("The help file could not be found at " + candidates[0] + " or at " + candidates[1] + ".",
                       MessageIcon::Warning, kAppTitle);
}

void Editor::About() { toolkit_.ShowAbout(); }

bool Editor::Close() {
  if (!mayDiscardChanges()) return false;
  toolkit_.closeOtherWindows();
  const WindowPlacement place = toolkit_.placement();
  if (place.minimized) return true;
  toolkit_.StoreSetting(kAppTitle, "Settings", "MainLeft", FormatTwips(place.left));
  toolkit_.StoreSetting(kAppTitle, "Settings", "MainTop", FormatTwips(place.top));
  toolkit_.StoreSetting(kAppTitle, "Settings", "MainWidth", FormatTwips(place.width));
  toolkit_.StoreSetting(kAppTitle, "Settings", "MainHeight", FormatTwips(place.height));
  return true;
}

void Editor::Exit() {
  if (!mayDiscardChanges()) return;
  toolkit_.exitNow();
}

}  // namespace tellurin
