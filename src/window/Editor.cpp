#include "window/Editor.h"

#include <algorithm>

#include "adjust/Rotate.h"
#include "adjust/StepTable.h"
#include "preview/BrushOutline.h"
#include "preview/SelectionOutline.h"
#include "preview/Views.h"
#include "preview/WalkLines.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Detect.h"
#include "symmetry/Mirror.h"
#include "symmetry/FindingTexts.h"
#include "level/Utf8Path.h"

namespace tellurin {

// Nothing is sent to the toolkit yet; Load gives the window its first contents.
Editor::Editor(Toolkit& toolkit) : toolkit_(toolkit) {}

void Editor::Load() {
  level_ = LevelImage();
  checkpoints_ = CheckpointRing();
  mode_ = 2;
  family_ = SymmetryFamily::Mirror;
  owners_ = kStartOwnerMap;
  mirrorLand_ = true;
  mirrorObjects_ = true;
  marks_ = ViewOptions();
  marks_.grid = true;
  selection_.reset();
  drag_.reset();
  stroke_.reset();
  pointer_.reset();
  tool_ = EditTool::Select;
  brush_ = Brush();
  editSymmetrically_ = true;
  setHeight_ = 0;
  for (const CommandRow& row : CommandRows()) {
    commands_[static_cast<std::size_t>(row.id)] = {row.enabled, row.checked};
    toolkit_.SetCommandState(row.id, commands_[static_cast<std::size_t>(row.id)]);
  }
  StepChosen(kStartScrollValue);
  zoom_.fit();
  readStoredZoom();
  readFollowSetting();
  readToolSettings();
  readObjectSettings();
  readRecentLevels();
  selectedObjects_.clear();
  objectDrag_.reset();
  showTools();
  showChoices();
  files_.clear();
  enterFile({});
  updateUndoMenus();
  RefreshViews(2);
}

// Shows every choice the editor keeps, as a fresh window needs it.
void Editor::showChoices() {
  toolkit_.SetControlValue(AxisButton(mode_), 1);
  for (int owner = 0; owner < 4; ++owner)
    toolkit_.SetControlValue(OwnerButton(owner, owners_[static_cast<std::size_t>(owner)]), 1);
  toolkit_.SetControlValue(Control::chkMirrorLand, mirrorLand_ ? 1 : 0);
  toolkit_.SetControlValue(Control::chkMirrorObjects, mirrorObjects_ ? 1 : 0);
  setChecked(Command::ShowLines, marks_.lines);
  setChecked(Command::ShowObjects, marks_.objects);
  setChecked(Command::ShowSouthPole, marks_.southView);
  setChecked(Command::Shading, marks_.highlight);
  setChecked(Command::Preview, marks_.preview);
  setChecked(Command::MarkAsymmetry, marks_.asymmetry);
  setChecked(Command::ShowPaths, marks_.paths);
  setChecked(Command::FitViews, zoom_.fitting());
  showFamily();
}

// The button's text depends on the selection as well as the family, so this has to run after a
// change of either. Turn with a region chosen gives "&Turn Region".
void Editor::showFamily() {
  const bool turn = family_ == SymmetryFamily::Turn;
  setChecked(Command::Turn, turn);
  // The caption's first letter is the button's access key (Alt+M for Mirror, Alt+T for Turn).
  const std::string verb = turn ? "&Turn" : "&Mirror";
  toolkit_.SetControlText(Control::cmdSymmetry, selection_ ? verb + " Region" : verb);
  toolkit_.SetControlText(Control::fraSymmetry, turn ? "Symmetry (turn)" : "Symmetry");
}

// Changes one half of the kept state and sends the whole of it, so the check mark survives a
// change of enabling.
void Editor::setEnabled(Command command, bool enabled) {
  CommandState& state = commands_[static_cast<std::size_t>(command)];
  state.enabled = enabled;
  toolkit_.SetCommandState(command, state);
}

// Sets only what the menu shows. The field behind the mark is the caller's to change, as
// toggleViewMark does just before calling this.
void Editor::setChecked(Command command, bool checked) {
  CommandState& state = commands_[static_cast<std::size_t>(command)];
  state.checked = checked;
  toolkit_.SetCommandState(command, state);
}

// ---- Commands --------------------------------------------------------------

void Editor::Run(Command command) {
  // A key pressed during a stroke ends it first, but for Esc, which cancels it.
  if (stroke_ && command != Command::SelectNone) endStroke();
  // A greyed menu item reports nothing; its toolbar button stays on (the
  // toolbar's Save names a file as Save As does while the level has none).
  switch (command) {
    case Command::Open:
      return Open();
    case Command::OpenSample:
      return OpenSample();
    case Command::Save:
      return Save();
    case Command::SaveAs:
      return SaveAs();
    case Command::SaveNorth:
      return ExportNorth();
    case Command::SaveSouth:
      return ExportSouth();
    case Command::ExportHeights:
      return ExportHeights();
    case Command::ImportHeights:
      return ImportHeights();
    case Command::Recent1:
    case Command::Recent2:
    case Command::Recent3:
    case Command::Recent4:
    case Command::Recent5:
    case Command::Recent6:
    case Command::Recent7:
    case Command::Recent8:
      return OpenRecent(static_cast<int>(command) - static_cast<int>(Command::Recent1));
    case Command::Exit:
      return Exit();
    case Command::Undo:
      return Undo();
    case Command::Redo:
      return Redo();
    case Command::DetectSymmetry:
      return DetectSymmetry();
    case Command::PairPlayers:
      return PairPlayers();
    case Command::SelectAll:
      return SelectAll();
    case Command::SelectNone:
      return SelectNone();
    case Command::DuplicateObject:
      return DuplicateObject();
    case Command::DeleteObjects:
      return DeleteObjects();
    // A position unit, or a cell (two units).
    case Command::NudgeLeft:
      return nudgeObjects(-1, 0);
    case Command::NudgeRight:
      return nudgeObjects(1, 0);
    case Command::NudgeUp:
      return nudgeObjects(0, 1);
    case Command::NudgeDown:
      return nudgeObjects(0, -1);
    case Command::NudgeCellLeft:
      return nudgeObjects(-2, 0);
    case Command::NudgeCellRight:
      return nudgeObjects(2, 0);
    case Command::NudgeCellUp:
      return nudgeObjects(0, 2);
    case Command::NudgeCellDown:
      return nudgeObjects(0, -2);
    case Command::ObjectPanel:
      return ToggleObjectPanel();
    case Command::FindingsPanel:
      return ToggleFindingsPanel();
    case Command::ObjectOwner:
      return askObjectOwner();
    case Command::ObjectKind:
      return askObjectKind();
    case Command::ObjectFacing:
      return askObjectFacing();
    case Command::NameKind:
      return askKindName();
    case Command::LoadKindNames:
      return loadKindNames();
    case Command::ZoomIn:
      return ZoomIn();
    case Command::ZoomOut:
      return ZoomOut();
    case Command::FitViews:
      return FitViews();
    case Command::ShowGrid:
      toggleViewMark(command, marks_.grid);
      return storeToolSettings();
    case Command::ToolSelect:
      return ChooseTool(EditTool::Select);
    case Command::ToolRaise:
      return ChooseTool(EditTool::Raise);
    case Command::ToolLower:
      return ChooseTool(EditTool::Lower);
    case Command::ToolFlatten:
      return ChooseTool(EditTool::Flatten);
    case Command::ToolSmooth:
      return ChooseTool(EditTool::Smooth);
    case Command::ToolSetHeight:
      return ChooseTool(EditTool::SetHeight);
    case Command::EditSymmetrically:
      return ToggleEditSymmetrically();
    case Command::BrushSmaller:
      return changeBrushRadius(brush_.radius - 1);
    case Command::BrushLarger:
      return changeBrushRadius(brush_.radius + 1);
    case Command::SoftEdge:
      brush_.softEdge = !brush_.softEdge;
      setChecked(command, brush_.softEdge);
      return storeToolSettings();
    case Command::BrushStrength:
      return askBrushStrength();
    case Command::Turn:
      return ToggleTurn();
    case Command::ShowLines:
      return toggleViewMark(command, marks_.lines);
    case Command::ShowObjects:
      return toggleViewMark(command, marks_.objects);
    case Command::ShowSouthPole:
      return ToggleSouthPole();
    case Command::Shading:
      return toggleViewMark(command, marks_.highlight);
    case Command::Preview:
      return toggleViewMark(command, marks_.preview);
    case Command::MarkAsymmetry:
      return toggleViewMark(command, marks_.asymmetry);
    case Command::NextFinding:
      return NextFinding();
    case Command::PreviousFinding:
      return PreviousFinding();
    case Command::FixFinding:
      return FixCurrentFinding(FixFrom::Source);
    case Command::FixFromCopy:
      return FixCurrentFinding(FixFrom::ThisCopy);
    case Command::AcceptFinding:
      return AcceptFinding();
    case Command::UnacceptFinding:
      return UnacceptFinding();
    case Command::ShowPaths:
      return toggleViewMark(command, marks_.paths);
    case Command::Balance:
      return ShowBalance();
    case Command::FollowFile:
      return ToggleFollowFile();
    case Command::Help:
      return Help();
    case Command::About:
      return About();
    case Command::Symmetry:
      return Mirror();
    case Command::Rotate:
      return Rotate();
    case Command::MoveUp:
      return Move(MoveDirection::Up);
    case Command::MoveDown:
      return Move(MoveDirection::Down);
    case Command::MoveLeft:
      return Move(MoveDirection::Left);
    case Command::MoveRight:
      return Move(MoveDirection::Right);
  }
}

void Editor::ControlChanged(Control control, int value) {
  endStroke();
  const int index = static_cast<int>(control);
  const int firstAxis = static_cast<int>(Control::optAxis_0);
  if (index >= firstAxis && index <= static_cast<int>(Control::optAxis_5)) {
    if (value != 0) ModeChosen(index - firstAxis);
    return;
  }
  // Each owner frame and its four buttons are five controls in a row.
  const int firstOwner = static_cast<int>(Control::optBlue_0);
  if (index >= firstOwner && index <= static_cast<int>(Control::optGreen_3)) {
    const int group = (index - firstOwner) / 5;
    if (value != 0) OwnerChosen(static_cast<OwnerGroup>(group), (index - firstOwner) % 5);
    return;
  }
  switch (control) {
    case Control::chkMirrorLand:
      return CheckBoxChanged(CheckBox::MirrorLand, value != 0);
    case Control::chkMirrorObjects:
      return CheckBoxChanged(CheckBox::MirrorObjects, value != 0);
    case Control::HScroll1:
      return StepChosen(value);
    default:
      return;
  }
}

// ---- Drawing -------------------------------------------------------------

// The level's road: what is shown of the level is worked out afresh (the
// preview, the check and its findings, the balance, the captions), then drawn.
void Editor::RefreshViews(KnownMode mode) {
  mode_ = mode;
  shown_.update(level_, symmetryChoices(), marks_.preview, marks_.asymmetry, acceptedForLevel());
  ++levelUpdates_;
  // The findings were worked out afresh: a step past their end is forgotten.
  const std::size_t findings = shown_.findings().order.size();
  steps_.keepWithin(findings);
  shown_.setCurrentFinding(steps_.current());
  setEnabled(Command::NextFinding, findings > 0);
  setEnabled(Command::PreviousFinding, findings > 0);
  setEnabled(Command::FixFinding, steps_.current().has_value());
  setEnabled(Command::FixFromCopy, steps_.current().has_value());
  setEnabled(Command::AcceptFinding, steps_.current().has_value());
  if (acceptedChosen_ && *acceptedChosen_ >= shown_.accepted().size()) acceptedChosen_.reset();
  setEnabled(Command::UnacceptFinding, acceptedChosen_.has_value());
  showFindingsList();
  keepSelectedObjects();
  measureBalance();
  drawViews();
  if (balanceShown_) showBalanceTable();
  if (marks_.paths) showStatus();  // which players no path joins
  // Every change of the level ends here, so this is where the caption learns of it.
  showCaption();
}

// The views' road: what is shown already, drawn at the zoom, with the labels
// that name the zoom.
void Editor::drawViews() {
  DrawViewsAt(zoom_.cellPixels(), shown_.image(), mode_, marks_, north_, south_, shown_.marks());
  showPictures();
  showViewCaptions();
}

void Editor::showViewCaptions() {
  const MirrorOptions& checked = shown_.checkedAgainst();
  const std::string finding = steps_.current() ? FindingLabel(shown_.image(), checked.family, checked.mode,
                                                              shown_.report(), shown_.findings(), *steps_.current())
                                               : "";
  const auto [fairness, fairnessBrief] = fairnessSaid();
  const std::string zoom = ZoomText(zoom_.cellPixels());
  const auto [north, south] = shown_.viewCaptions(zoom, finding, fairness);
  // A label too short for the finding names it briefly; its tooltip has it whole.
  const std::string brief = steps_.current()
                                ? FindingBrief(shown_.image(), shown_.report(), shown_.findings(), *steps_.current())
                                : shown_.viewCaptions(zoom, "", fairnessBrief).first;
  toolkit_.SetViewCaptions(north, south, brief);
}

void Editor::DrawSouthView() {
  tellurin::DrawSouthView(north_, south_);
  showPictures();
}

// The selection and the brush are drawn over copies of the views: they are
// no part of the pictures Save Image writes.
void Editor::showPictures() {
  overlayShown_.clear();
  overlaid_ = wantsOverlay();
  if (!overlaid_) {
    toolkit_.ShowPictures(north_, south_);
  } else {
    // Copied into the same memory each time: fresh pictures would be fresh memory each time.
    overNorth_ = north_;
    overSouth_ = south_;
    drawOverlays();
    toolkit_.ShowPictures(overNorth_, overSouth_);
  }
  placeViews();
}

bool Editor::wantsOverlay() const {
  const bool brush = tool_ != EditTool::Select && pointer_.has_value();
  const bool objects = !selectedObjects_.empty() && marks_.objects && !marks_.preview;
  return selection_.has_value() || brush || objects;
}

void Editor::drawOverlays() {
  Raster* south = marks_.southView ? &overSouth_ : nullptr;
  if (selection_) DrawSelection(overNorth_, south, shown_.area());
  if (!selectedObjects_.empty() && marks_.objects && !marks_.preview) {
    const std::vector<MapCell> cells = drawObjectOverlay(overNorth_, south);
    overlayShown_.insert(overlayShown_.end(), cells.begin(), cells.end());
  }
  if (tool_ != EditTool::Select && pointer_) {
    const std::vector<MapCell> cells = drawBrush(overNorth_, south);
    overlayShown_.insert(overlayShown_.end(), cells.begin(), cells.end());
  }
}

bool Editor::drawnCellByCell() const { return !marks_.preview && !marks_.asymmetry && !marks_.paths; }

void Editor::showCellsChanged(std::span<const MapCell> cells) {
  const ViewScale scale = ScaleOf(north_);
  const auto show = [&](const Raster& north, const Raster& south, std::span<const MapCell> changed) {
    toolkit_.UpdatePictures(north, south, CellRunPixels(View::North, changed, scale),
                            marks_.southView ? CellRunPixels(View::South, changed, scale) : std::vector<PixelBox>{});
  };
  if (!overlaid_ && !wantsOverlay()) return show(north_, south_, cells);
  if (!overlaid_) return showPictures();
  // What the overlays covered and what changed is taken back from the
  // pictures, then everything over them is drawn again there.
  std::vector<MapCell> changed(cells.begin(), cells.end());
  changed.insert(changed.end(), overlayShown_.begin(), overlayShown_.end());
  std::sort(changed.begin(), changed.end(),
            [](MapCell a, MapCell b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  const int k = scale.cell;
  for (const MapCell cell : changed) {
    for (const View view : {View::North, View::South}) {
      if (view == View::South && !marks_.southView) continue;
      const PixelBox box = CellPixels(view, cell, scale);
      CopyRegion(view == View::North ? north_ : south_, box.left, box.top, k, k,
                 view == View::North ? overNorth_ : overSouth_, box.left, box.top);
    }
  }
  overlayShown_.clear();
  overlaid_ = wantsOverlay();
  drawOverlays();
  changed.insert(changed.end(), overlayShown_.begin(), overlayShown_.end());
  show(overNorth_, overSouth_, changed);
}

// ---- Checkpoints -----------------------------------------------------------

void Editor::PushCheckpoint(const char* label) {
  // The image from before the command, and the file it belongs to.
  checkpoints_.PushCheckpoint(label, level_, levelFile_);
  updateUndoMenus();
}

void Editor::updateUndoMenus() {
  setEnabled(Command::Undo, checkpoints_.undoEnabled());
  setEnabled(Command::Redo, checkpoints_.redoEnabled());
}

// Undo and Redo bring back the file an image belongs to with the image, so a
// Save never writes one level into another level's file.
void Editor::Undo() { stepHistory(true); }
void Editor::Redo() { stepHistory(false); }

void Editor::stepHistory(bool back) {
  LevelFileName file = levelFile_;
  if (!(back ? checkpoints_.Undo(level_, file) : checkpoints_.Redo(level_, file))) return;
  updateUndoMenus();
  enterFile(file);
  RefreshViews(mode_);
}

// ---- Edits -----------------------------------------------------------------

MirrorOptions Editor::symmetryChoices() const {
  return {
      .mode = mode_,
      .owners = owners_,
      .land = mirrorLand_,
      .objects = mirrorObjects_,
      .family = family_,
      .region = selection_,
  };
}

void Editor::Mirror() {
  // In a region, links that could follow no copy are cut only when the user says so.
  if (selection_ && mirrorObjects_) {
    LevelImage tried = level_;
    const MirrorResult result = MirrorLevel(tried, symmetryChoices());
    if (result.ok && !mayCutRegionLinks(result.cutLinks)) return;
  }
  PushCheckpoint(selection_ ? "Symmetry in Region" : "Symmetry");
  // The same options the preview was made with, so the result is what was shown.
  const MirrorResult result = MirrorLevel(level_, symmetryChoices());
  if (!result.ok) tell(result.error, MessageIcon::Warning);
  RefreshViews(mode_);
}

// Rotate and Move work on the whole map: a region chosen before would no
// longer cover the same land.
void Editor::Rotate() {
  dropSelection();
  PushCheckpoint("Rotate");
  // The checkpoint just taken is the unturned image the land is read from.
  const RotateOptions options{.land = mirrorLand_, .objects = mirrorObjects_};
  RotateLevel(level_, checkpoints_.lastPushed(), options);
  RefreshViews(mode_);
}

void Editor::Move(MoveDirection direction) {
  dropSelection();
  PushCheckpoint("Move");
  MoveLevel(level_, direction, scrollInc_);
  RefreshViews(mode_);
}

// ---- Choices ---------------------------------------------------------------

void Editor::DetectSymmetry() {
  const Detection found = tellurin::DetectSymmetry(level_);
  family_ = found.family;
  showFamily();
  owners_ = found.owners;
  for (int group = 0; group < 4; ++group)
    toolkit_.SetControlValue(OwnerButton(group, owners_[static_cast<std::size_t>(group)]), 1);
  toolkit_.SetControlValue(AxisButton(found.mode), 1);
  RefreshViews(found.mode);
  detectionSaid_ = (found.symmetrical() ? "symmetrical as " : "") + DetectionVerdict(found);
  sayInNorthLabel(detectionSaid_, DetectionBrief(found));
}

std::pair<std::string, std::string> Editor::anotherSymmetryFitting() const {
  // Only a level that the current choices find fault with, and that another
  // symmetry fits exactly; the choices stay as they are.
  if (CheckSymmetryOnly(level_, family_, mode_, owners_).symmetrical()) return {};
  const Detection found = tellurin::DetectSymmetry(level_);
  if (!found.symmetrical()) return {};
  std::string fits = std::string("symmetrical as ") + FamilyName(found.family) + ", " + found.mode->caption;
  if (found.owners != owners_) fits += ", owners " + OwnerMapLetters(found.owners);
  return {fits + " \u2014 Edit > Detect Symmetry switches to it", fits};
}

void Editor::StepChosen(int position) {
  const MoveStep step = StepForScrollValue(position);
  stepPosition_ = position;
  scrollInc_ = static_cast<std::int16_t>(step.cells);
  toolkit_.SetControlValue(Control::HScroll1, position);
  toolkit_.SetControlText(Control::txtRotate, step.text);
}

void Editor::ModeChosen(int mode) {
  if (mode < 0 || mode > 5) return;
  toolkit_.SetControlValue(AxisButton(mode), 1);
  RefreshViews(mode);
}

void Editor::OwnerChosen(OwnerGroup group, int colour) {
  // Checked before the cast to a byte, where a negative number would wrap to a large one.
  if (colour < 0 || colour > 3) return;
  owners_[static_cast<std::size_t>(group)] = static_cast<std::uint8_t>(colour);
  toolkit_.SetControlValue(OwnerButton(static_cast<int>(group), colour), 1);
  refreshIfShowingSymmetry();
}

void Editor::CheckBoxChanged(CheckBox box, bool checked) {
  (box == CheckBox::MirrorLand ? mirrorLand_ : mirrorObjects_) = checked;
  toolkit_.SetControlValue(box == CheckBox::MirrorLand ? Control::chkMirrorLand : Control::chkMirrorObjects,
                           checked ? 1 : 0);
  refreshIfShowingSymmetry();
}

void Editor::refreshIfShowingSymmetry() {
  // Without the preview, the marks and a selection (whose images follow the
  // family) nothing drawn depends on these choices: only the label's word on the owners.
  if (marks_.preview || marks_.asymmetry || selection_) return RefreshViews(mode_);
  showViewCaptions();
}

// ---- Options ---------------------------------------------------------------

void Editor::toggleViewMark(Command command, bool& mark) {
  mark = !mark;
  setChecked(command, mark);
  RefreshViews(mode_);
}

void Editor::ToggleTurn() {
  family_ = family_ == SymmetryFamily::Turn ? SymmetryFamily::Mirror : SymmetryFamily::Turn;
  // Shown in any case, because menu and button change even when the pictures do not.
  showFamily();
  refreshIfShowingSymmetry();
}

void Editor::ToggleSouthPole() {
  marks_.southView = !marks_.southView;
  setChecked(Command::ShowSouthPole, marks_.southView);
  // The north view takes both places, or gives one back: the shell reports the boxes' new size.
  toolkit_.ShowSouthView(marks_.southView);
  // Needs drawing only when it comes into sight; hiding it leaves its picture as it was.
  if (marks_.southView) DrawSouthView();
}

// Builds up to three parts, each on a new line: the cell itself, why it is flagged, and the walk
// through it. All are read from the shown image, so under a preview they tell of the result.
std::string Editor::ReadoutAt(View view, int x, int y) {
  const Readout readout = ReadAt(shown_.image(), view, x, y, marks_.objects, zoom_.place(view));
  std::string text = ReadoutText(readout);
  if (marks_.asymmetry) {
    const MirrorOptions& checked = shown_.checkedAgainst();
    // The readout counts object slots from 1, this call from 0, so slot 1 is passed as 0. Without
    // an object under the pointer it gets an empty optional.
    const std::string why =
        FlaggedReadout(shown_.image(), checked.family, checked.mode, shown_.report(), {readout.row, readout.column},
                       readout.object ? std::optional<int>(readout.object->slot - 1) : std::nullopt);
    if (!why.empty()) text += "\n" + why;
  }
  if (marks_.paths) {
    const std::string walk = WalkThrough(ShortestPlayerWalks(shown_.image()), {readout.row, readout.column});
    if (!walk.empty()) text += "\n" + walk;
  }
  return text;
}

// ---- Help and closing ------------------------------------------------------

void Editor::About() {
  // A named object, so that it lasts until ShowAbout returns; a temporary would be gone before the
  // call.
  const ModalBox box(modalDepth_);
  toolkit_.ShowAbout();
}

// The question comes first: when the changes may not be discarded, nothing is closed or stored,
// and false tells the caller to keep the window open.
bool Editor::Close() {
  if (!mayDiscardChanges()) return false;
  toolkit_.CloseOtherWindows();
  StorePlacement(toolkit_, toolkit_.Placement());
  storeZoom();
  return true;
}

std::optional<StoredPosition> Editor::StoredWindowPosition() { return ReadStoredPosition(toolkit_); }

// Asks the same question as Close before leaving, but stores neither placement nor zoom here.
void Editor::Exit() {
  if (!mayDiscardChanges()) return;
  toolkit_.ExitNow();
}

}  // namespace tellurin
