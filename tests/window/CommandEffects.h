/*
 * Readies an editor for one command and then tells whether that command did its work. The calls go
 * in a fixed order for each command: PrepareFor brings the editor to a state in which the command
 * has something to do, Effects notes the values as they stand then, the command runs, and its
 * check from the map compares. Calling Effects any earlier would let the preparation itself count
 * as the command's mark. The checks hold a reference to the editor, so it must outlive the map,
 * and the map serves for one command only.
 */
#pragma once

// What shows that a command of the window ran, for the tests that reach every
// command from a shell's keys, menus and buttons. The level is open and
// unchanged before (PrepareFor); a command that opens a modal dialog or box
// shows it (ModalTitle), the others leave a mark on the editor (Effects).

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "adjust/ObjectEdit.h"
#include "level/LevelFile.h"
#include "level/SampleLevel.h"
#include "level/Utf8Path.h"
#include "symmetry/OwnerShares.h"
#include "window/Commands.h"
#include "window/Editor.h"
#include "window/MainLayout.h"

namespace tellurin::testing {

// Each player's copies to itself: in a four-way mode, four sectors each.
inline void GiveEachPlayerItsOwnCopies(Editor& editor) {
  // The same number goes in as the group and as the choice, 0 for 0 up to 3 for 3, replacing
  // whatever was chosen. This gives PairPlayers an unfair share to mend; with a fair one its check
  // would hold before it ran.
  for (int group = 0; group < 4; ++group) editor.OwnerChosen(static_cast<OwnerGroup>(group), group);
}

inline bool OwnersShareFairly(const Editor& editor) {
  const MirrorOptions choices = editor.symmetryChoices();
  // Works the share out anew from the level and the choices at each call, so the same question can
  // be asked before and after PairPlayers.
  return ShareOutSectors(editor.level(), choices.family, choices.mode, choices.owners).fair();
}

// The commands that work on the selected objects.
inline bool ObjectCommand(Command command) {
  // PrepareFor selects an object only for the commands listed here. A new command on the selection
  // that falls to the default would run with nothing selected. ObjectPanel is left out because it
  // shows or hides the panel and needs no object.
  switch (command) {
    case Command::DuplicateObject:
    case Command::DeleteObjects:
    case Command::NudgeLeft:
    case Command::NudgeRight:
    case Command::NudgeUp:
    case Command::NudgeDown:
    case Command::NudgeCellLeft:
    case Command::NudgeCellRight:
    case Command::NudgeCellUp:
    case Command::NudgeCellDown:
    case Command::ObjectOwner:
    case Command::ObjectKind:
    case Command::ObjectFacing:
    case Command::NameKind:
      return true;
    default:
      return false;
  }
}

// Undo before Redo; the marks on (with findings) before the finding steps; an
// object selected before the object commands.
inline bool PrepareFor(Command command, Editor& editor) {
  // The step taken back is the opening of the level: Effects knows Undo by an empty level path and
  // Redo by the path being back. So nothing else may be done between opening the level and this
  // call.
  if (command == Command::Redo) editor.Undo();
  // This and the next two lines put the editor in the opposite state first, since a selection
  // already empty, views already fitting or the Select tool already chosen would show no change.
  if (command == Command::SelectNone) editor.SelectAll();
  if (command == Command::FitViews) editor.ZoomIn();
  if (command == Command::ToolSelect) editor.ChooseTool(EditTool::Raise);
  // One step down from 4 gives the 3 that Effects expects for BrushSmaller; the two numbers must
  // change together.
  if (command == Command::BrushSmaller) editor.BrushRadiusChosen(4);
  if (command == Command::PairPlayers) GiveEachPlayerItsOwnCopies(editor);
  // Compares enum values as a range, so Recent1 to Recent8 must stay next to each other and in
  // order in Command.
  if (static_cast<int>(command) >= static_cast<int>(Command::Recent1) &&
      static_cast<int>(command) <= static_cast<int>(Command::Recent8)) {
    // Eight more levels beside the open one, opened in turn, then the open one again.
    const std::string open = editor.levelPath();
    for (int n = 0; n < kRecentLevels; ++n) {
      const std::string path = TextOf(PathOf(FolderOf(open)) / PathOf("RECENT" + std::to_string(n) + ".DAT"));
      // The copies hold the same level as the open one and differ by path alone, which is why the
      // check for a recent level compares files and not contents. A copy that can't be written
      // ends the preparation with false.
      if (!SaveLevelFile(path, editor.level()).ok) return false;
      editor.OpenPath(path);
    }
    editor.OpenPath(open);
    // A list shorter than kRecentLevels would leave the last recent commands with nothing to open,
    // so that counts as not prepared.
    return editor.recentLevels().size() == kRecentLevels;
  }
  const auto panel = ObjectPanelCommands();
  // Asks first whether the panel is shown, because the toggle would hide an open one.
  if (std::find(panel.begin(), panel.end(), command) != panel.end() && !editor.objectPanelShown())
    editor.ToggleObjectPanel();  // where its buttons are
  if (ObjectCommand(command)) {
    // An object well inside the map that nothing links to, so that every move
    // moves it and Delete asks nothing; for Facing one that has a facing.
    const LevelImage& level = editor.level();
    // Takes the first slot that fits, going up from 0, so the same level gives the same object
    // each time.
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const ConstObjectRecord record = level.slot(slot);
      if (record.isEmpty()) continue;
      // The bounds 8 and 120 are included. They leave room for a nudge by a cell, which is 2
      // units: an object at 8 goes to 6 and one at 120 to 122.
      const bool inside = record.PosX() >= 8 && record.PosX() <= 120 && record.PosY() >= 8 && record.PosY() <= 120;
      // Facing doesn't move the object, so its place doesn't matter; the next line asks for a
      // facing instead.
      if (!inside && command != Command::ObjectFacing) continue;
      if (command == Command::ObjectFacing && !record.hasFacing()) continue;
      const std::vector<int> chosen{slot};
      // Looks for links to the whole set that SlotsToDelete gives for the present symmetry, not
      // just to the chosen slot.
      if (command == Command::DeleteObjects &&
          !LinksNaming(level, SlotsToDelete(level, chosen, {.mode = editor.symmetryType()})).empty())
        continue;
      editor.SelectObjects({slot});
      return true;
    }
    // No object fits: the caller learns that the level is unsuitable before the command is run.
    return false;
  }
  if (command == Command::NextFinding || command == Command::PreviousFinding) {
    // Only turns the marks on and steps to no finding. From no current finding, NextFinding lands
    // on index 0 and PreviousFinding on the last, as Effects expects.
    editor.Run(Command::MarkAsymmetry);
    return editor.findingCount() > 0;
  }
  if (command == Command::AcceptFinding || command == Command::UnacceptFinding) {
    editor.Run(Command::MarkAsymmetry);
    editor.NextFinding();
    if (command == Command::UnacceptFinding) {
      editor.AcceptFinding();
      // Accepted findings are numbered after the open ones. With 5 findings, accepting one leaves
      // 4 at 0 to 3, so index 4, the count itself, is the first accepted one.
      editor.FindingChosen(editor.findingCount());
    }
    return editor.currentFinding().has_value() || editor.acceptedFindingCount() > 0;
  }
  if (command == Command::FixFinding || command == Command::FixFromCopy) {
    editor.Run(Command::MarkAsymmetry);
    // Both fixes mend the current finding, so one has to be stepped to first.
    editor.NextFinding();
    return editor.currentFinding().has_value();
  }
  return true;
}

// The title of the modal dialog or box a command opens; nothing for the rest.
inline std::optional<std::string> ModalTitle(Command command) {
  // The commands named here have no entry in Effects, so an empty result sends the caller there;
  // Exit and Help are in neither. A new command needs a place in one of the two.
  switch (command) {
    case Command::Open:
      return "Open";
    case Command::Save:
      return "Tellurin Symmetry Tool";  // "... saved"
    // These three share a title, so the title alone doesn't tell which of them ran.
    case Command::SaveAs:
    case Command::SaveNorth:
    case Command::SaveSouth:
      return "Save As";
    case Command::ExportHeights:
      return "Export Heights";
    case Command::ImportHeights:
      return "Import Heights";
    case Command::About:
      return "About Tellurin Symmetry Tool";
    case Command::ToolSetHeight:
      return "Set Height";
    case Command::BrushStrength:
      return "Brush Strength";
    case Command::ObjectOwner:
      return "Owner";
    case Command::ObjectKind:
      return "Kind";
    case Command::ObjectFacing:
      return "Facing";
    case Command::NameKind:
      return "Name Kind";
    case Command::LoadKindNames:
      return "Load Kind Names";
    default:
      return std::nullopt;
  }
}

// For every other command but Exit and Help, whose marks are the shell's:
// whether it ran, after PrepareFor on the level at `levelPath`.
inline std::map<Command, std::function<bool()>> Effects(const Editor& editor, const std::string& levelPath) {
  // Keeps the label as a pointer, so it has to be a string literal or something else that outlives
  // the map.
  const auto lastStep = [&editor](const char* type) {
    return [&editor, type] { return editor.checkpoints().lastCheckpointType() == type; };
  };
  // From here on the values are copied as they stand before the command; the checks read the
  // editor again when called and compare.
  const int zoom = editor.zoom().cellPixels();
  const int radius = editor.brush().radius;
  const bool symmetric = editor.editingSymmetrically();
  const bool soft = editor.brush().softEdge;
  const bool grid = editor.gridShown();
  const auto tool = [&editor](EditTool chosen) { return [&editor, chosen] { return editor.tool() == chosen; }; };
  const bool panel = editor.objectPanelShown();
  const std::size_t accepted = editor.acceptedFindingCount();  // a level's folder may keep some already
  // A copy, so that an index still means the level listed there before the command, whatever
  // opening it does to the editor's list.
  const std::vector<std::string> recent = editor.recentLevels();
  const auto openedRecent = [&editor, recent](int index) {
    return [&editor, recent, index] {
      // A list that is too short gives a plain false, and the index is never used out of range.
      return index < static_cast<int>(recent.size()) &&
             SameFile(editor.levelPath(), recent[static_cast<std::size_t>(index)]);
    };
  };
  // Switches with a copied value must differ from it; the view marks are compared with a fixed
  // state, so ShowLines, for one, needs the lines shown beforehand. BrushLarger also holds at
  // kMaxBrushRadius, where the radius can't grow. The nudges are known by their step's label
  // alone, not by direction. PreviousFinding's index is the count less one, 4 of 5 findings, and
  // relies on PrepareFor having made sure that there is one.
  return {
      {Command::Recent1, openedRecent(0)},
      {Command::Recent2, openedRecent(1)},
      {Command::Recent3, openedRecent(2)},
      {Command::Recent4, openedRecent(3)},
      {Command::Recent5, openedRecent(4)},
      {Command::Recent6, openedRecent(5)},
      {Command::Recent7, openedRecent(6)},
      {Command::Recent8, openedRecent(7)},
      {Command::DuplicateObject, lastStep("Place Object")},
      {Command::DeleteObjects, lastStep("Delete Objects")},
      {Command::NudgeLeft, lastStep("Move Object")},
      {Command::NudgeRight, lastStep("Move Object")},
      {Command::NudgeUp, lastStep("Move Object")},
      {Command::NudgeDown, lastStep("Move Object")},
      {Command::NudgeCellLeft, lastStep("Move Object")},
      {Command::NudgeCellRight, lastStep("Move Object")},
      {Command::NudgeCellUp, lastStep("Move Object")},
      {Command::NudgeCellDown, lastStep("Move Object")},
      {Command::ObjectPanel, [&editor, panel] { return editor.objectPanelShown() != panel; }},
      {Command::FindingsPanel, [&editor] { return editor.findingsPanelShown(); }},
      {Command::ShowGrid, [&editor, grid] { return editor.gridShown() != grid; }},
      {Command::ToolSelect, tool(EditTool::Select)},
      {Command::ToolRaise, tool(EditTool::Raise)},
      {Command::ToolLower, tool(EditTool::Lower)},
      {Command::ToolFlatten, tool(EditTool::Flatten)},
      {Command::ToolSmooth, tool(EditTool::Smooth)},
      {Command::EditSymmetrically, [&editor, symmetric] { return editor.editingSymmetrically() != symmetric; }},
      {Command::BrushSmaller, [&editor] { return editor.brush().radius == 3; }},
      {Command::BrushLarger,
       [&editor, radius] { return editor.brush().radius == std::min(radius + 1, kMaxBrushRadius); }},
      {Command::SoftEdge, [&editor, soft] { return editor.brush().softEdge != soft; }},
      {Command::OpenSample, [&editor] { return editor.levelPath().empty() && editor.level() == MakeSampleLevel(); }},
      {Command::Undo, [&editor] { return editor.levelPath().empty(); }},
      {Command::Redo, [&editor, levelPath] { return editor.levelPath() == levelPath; }},
      {Command::DetectSymmetry, [&editor] { return !editor.detectionSaid().empty(); }},
      {Command::PairPlayers, [&editor] { return OwnersShareFairly(editor); }},
      {Command::SelectAll, [&editor] { return editor.selection() == MapRegion{}; }},
      {Command::SelectNone, [&editor] { return !editor.selection(); }},
      {Command::ZoomIn, [&editor, zoom] { return editor.zoom().cellPixels() == zoom + 1; }},
      {Command::ZoomOut, [&editor, zoom] { return editor.zoom().cellPixels() == zoom - 1; }},
      {Command::FitViews, [&editor] { return editor.zoom().fitting(); }},
      {Command::Turn, [&editor] { return editor.family() == SymmetryFamily::Turn; }},
      {Command::ShowLines, [&editor] { return !editor.viewMarks().lines; }},
      {Command::ShowObjects, [&editor] { return !editor.viewMarks().objects; }},
      {Command::ShowSouthPole, [&editor] { return !editor.viewMarks().southView; }},
      {Command::Shading, [&editor] { return !editor.viewMarks().highlight; }},
      {Command::Preview, [&editor] { return editor.viewMarks().preview; }},
      {Command::MarkAsymmetry, [&editor] { return editor.viewMarks().asymmetry; }},
      {Command::NextFinding, [&editor] { return editor.currentFinding() == std::optional<std::size_t>(0); }},
      {Command::PreviousFinding,
       [&editor] { return editor.currentFinding() == std::optional<std::size_t>(editor.findingCount() - 1); }},
      {Command::AcceptFinding, [&editor, accepted] { return editor.acceptedFindingCount() == accepted + 1; }},
      {Command::UnacceptFinding, [&editor, accepted] { return editor.acceptedFindingCount() + 1 == accepted; }},
      {Command::FixFinding, lastStep("Fix Finding")},
      {Command::FixFromCopy, lastStep("Fix From This Copy")},
      {Command::ShowPaths, [&editor] { return editor.viewMarks().paths; }},
      {Command::Balance, [&editor] { return editor.balanceShown(); }},
      {Command::FollowFile, [&editor] { return !editor.followingFile(); }},
      {Command::Symmetry, lastStep("Symmetry")},
      {Command::Rotate, lastStep("Rotate")},
      {Command::MoveUp, lastStep("Move")},
      {Command::MoveDown, lastStep("Move")},
      {Command::MoveLeft, lastStep("Move")},
      {Command::MoveRight, lastStep("Move")},
  };
}

}  // namespace tellurin::testing
