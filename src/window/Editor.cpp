#include "window/Editor.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "adjust/Rotate.h"
#include "adjust/StepTable.h"
#include "preview/Views.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Mirror.h"
#include "window/FindingTexts.h"
#include "level/Utf8Path.h"

namespace tellurin {

namespace {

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
  files_.clear();
  enterFile("");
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
  // The findings were worked out afresh: a step past their end is forgotten.
  const std::size_t findings = shown_.findings().order.size();
  steps_.keepWithin(findings);
  shown_.setCurrentFinding(steps_.current());
  toolkit_.setMenuEnabled(MenuItem::NextFinding, findings > 0);
  toolkit_.setMenuEnabled(MenuItem::PreviousFinding, findings > 0);
  tellurin::RefreshViews(shown_.image(), mode, options, Picture1, Picture2, shown_.marks());
  toolkit_.showPictures(Picture1, Picture2);
  const MirrorOptions& checked = shown_.checkedAgainst();
  const std::string finding = steps_.current() ? FindingLabel(shown_.image(), checked.family, checked.mode,
                                                              shown_.report(), shown_.findings(), *steps_.current())
                                               : "";
  const auto [north, south] = shown_.viewCaptions(finding);
  // A label too short for the finding names it briefly; its tooltip has it whole.
  const std::string brief =
      steps_.current() ? FindingBrief(shown_.image(), shown_.report(), shown_.findings(), *steps_.current()) : "";
  toolkit_.setViewCaptions(north, south, brief);
  if (balanceShown_) showBalanceTable();
  // Every change of the level ends here, so this is where the caption learns of it.
  showCaption();
}

void Editor::DrawSouthView() {
  tellurin::DrawSouthView(Picture1, Picture2);
  toolkit_.showPictures(Picture1, Picture2);
}

// ---- Checkpoints -----------------------------------------------------------

void Editor::PushCheckpoint(const char* label) {
  // The image from before the command, and the file it belongs to.
  Checkpoints.PushCheckpoint(label, map, sFile);
  updateUndoMenus();
}

void Editor::updateUndoMenus() {
  toolkit_.setMenuEnabled(MenuItem::Undo, Checkpoints.undoEnabled());
  toolkit_.setMenuEnabled(MenuItem::Redo, Checkpoints.redoEnabled());
}

// Undo and Redo bring back the file an image belongs to with the image, so a
// Save never writes one level into another level's file.
void Editor::Undo() {
  std::string file = sFile;
  if (!Checkpoints.Undo(map, file)) return;
  updateUndoMenus();
  enterFile(file);
  RefreshViews(SymmetryType);
}

void Editor::Redo() {
  std::string file = sFile;
  if (!Checkpoints.Redo(map, file)) return;
  updateUndoMenus();
  enterFile(file);
  RefreshViews(SymmetryType);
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
  const Readout readout = ReadAt(shown_.image(), view, x, y, marks_.objects);
  std::string text = ReadoutText(readout);
  if (marks_.asymmetry) {
    const MirrorOptions& checked = shown_.checkedAgainst();
    const std::string why = FlaggedReadout(shown_.image(), checked.family, checked.mode, shown_.report(), readout);
    if (!why.empty()) text += "\n" + why;
  }
  return text;
}

// ---- Findings and balance --------------------------------------------------

void Editor::NextFinding() { stepFinding(true); }
void Editor::PreviousFinding() { stepFinding(false); }

void Editor::stepFinding(bool forward) {
  const std::size_t count = shown_.findings().order.size();
  if (!marks_.asymmetry || count == 0) return;
  if (forward) {
    steps_.next(count);
  } else {
    steps_.previous(count);
  }
  RefreshViews(SymmetryType);
}

void Editor::ShowBalance() {
  balanceShown_ = true;
  showBalanceTable();
}

void Editor::BalanceClosed() { balanceShown_ = false; }

void Editor::showBalanceTable() {
  std::string name = sFile.empty() ? "No level opened" : BareName(sFile);
  if (shown_.previewed()) name += " (preview)";
  toolkit_.showBalance(MakeBalanceTable(MeasureBalance(shown_.image())), name);
}

// ---- Help and closing ------------------------------------------------------

namespace {

// The help text lies where an installed program keeps its data
// (<prefix>/share/tellurin-symmetry-tool beside <prefix>/bin) or, in the build
// tree and on Windows, beside the program itself; in this order.
std::vector<std::string> HelpFileCandidates(const std::string& programFolder) {
  const std::filesystem::path folder = PathOf(programFolder);
  const char* const name = "Readme-Help.txt";
  return {TextOf((folder / ".." / "share" / "tellurin-symmetry-tool" / name).lexically_normal()),
          TextOf(folder / name)};
}

}  // namespace

void Editor::Help() {
  const std::vector<std::string> candidates = HelpFileCandidates(toolkit_.programFolder());
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathOf(path), ec)) continue;
    // Shown in a window of the program: it needs no outside viewer and
    // keeps the text's columns in a fixed-width face.
    std::ifstream file(PathOf(path), std::ios::binary);
    std::string text;
    if (file.is_open()) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
      toolkit_.ShowMessage("The help file " + path + " could not be read.", MessageIcon::Warning, kAppTitle);
      return;
    }
    toolkit_.ShowHelpText(std::string(kAppTitle) + " Help", text);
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
