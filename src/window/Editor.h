#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "adjust/Move.h"
#include "level/CheckpointRing.h"
#include "level/LevelImage.h"
#include "preview/Raster.h"
#include "preview/Readout.h"
#include "symmetry/Mirror.h"
#include "symmetry/ObjectMirror.h"
#include "window/ShownLevel.h"
#include "window/Toolkit.h"

namespace tellurin {

inline constexpr const char* kAppTitle = "Tellurin Symmetry Tool";
inline constexpr const char* kLevelsFolder = "c:\\Program Files\\Hollowmere\\Tellurin\\levels";
inline constexpr int kWideWidthTwips = 12165;
inline constexpr int kNarrowWidthTwips = 6150;

// The editor state and every command of the main window, free of any window
// toolkit. Each public command is one event handler; it reads the controls
// through the toolkit when it runs and ends by repainting when the level or
// the view changed.
class Editor {
 public:
  explicit Editor(Toolkit& toolkit);

  // Start-up: the empty level, the start state, both views painted in mode 2.
  void Load();

  // File menu and toolbar.
  void Open();
  // Opens a named level as Open does after its dialog (command line, drop),
  // asking first about unsaved changes as Open does.
  void OpenPath(const std::string& path);
  void Save();
  void SaveAs();
  void ToolbarClick(const std::string& key);
  void ExportNorth();
  void ExportSouth();
  void Exit();  // asks about unsaved changes, then ends at once

  // Edit commands. Mirror runs the family the Turn item chooses.
  void Mirror();
  void Rotate();
  void Move(MoveDirection direction);
  void ScrollChanged();
  void AxisClicked(int index);
  void Undo();
  void Redo();

  // Options menu.
  void ToggleShowLines();
  void ToggleShowObjects();
  void ToggleSouthPole();
  void ToggleShading();
  void ToggleTurn();
  void TogglePreview();
  void ToggleMarkAsymmetry();
  // An owner button or a check box changed: what the preview and the marks show depends on them.
  void SymmetryChoiceChanged();

  // Help menu and closing.
  void Help();
  void About();
  // The close box: asks about unsaved changes, then stores the window placement
  // unless minimized. False when the user cancelled: the window stays open.
  bool Close();

  // True when a level file is open and the image differs from the bytes last
  // read from or written to it.
  bool hasUnsavedChanges() const;

  // Tooltip text for the cursor at pixel (x, y) of a view, on the image shown
  // there (the previewed one while the preview is on); reads, never changes.
  std::string ReadoutAt(View view, int x, int y);

  // State, for the window and for tests.
  const LevelImage& level() const { return map; }
  // The image the views show: the level, or its preview.
  const LevelImage& shownLevel() const { return shown_.image(); }
  SymmetryFamily family() const { return family_; }
  const Raster& northPicture() const { return Picture1; }
  const Raster& southPicture() const { return Picture2; }
  const CheckpointRing& checkpoints() const { return Checkpoints; }
  std::int16_t scrollInc() const { return scrollinc; }
  std::int16_t symmetryType() const { return SymmetryType; }
  const std::string& levelPath() const { return sFile; }
  const std::string& imagePath() const { return iFile; }

 private:
  void RefreshViews(std::int16_t mode);
  void DrawSouthView();
  void PushCheckpoint(const char* label);
  void updateUndoMenus();
  void loadLevel(const std::string& path);
  bool saveLevel();
  // Asks about unsaved changes; false when the command that asked must end.
  bool mayDiscardChanges();
  void showCaption();
  void nameLevelFile(const std::string& path);
  void exportPicture(const Raster& picture);
  void toggleAndRefresh(MenuItem item);
  std::string openDialogFolder();
  int modeFromButtons();
  OwnerMap ownerMapFromButtons();
  MirrorOptions symmetryOptionsFromControls();
  void refreshIfShowingSymmetry();

  Toolkit& toolkit_;

  LevelImage map;
  CheckpointRing Checkpoints;
  std::int32_t objstart = kObjStart;
  std::int16_t scrollinc = 16;
  std::int16_t SymmetryType = 2;
  std::string sFile;
  std::string iFile;

  Raster Picture1;
  Raster Picture2;
  std::string lastFolder_;  // folder of the last level or picture used, for the open dialog

  SymmetryFamily family_ = SymmetryFamily::Mirror;
  ShownLevel shown_;
  std::optional<LevelImage> savedImage_;  // the bytes last read from or written to sFile
  std::string caption_;
};

}  // namespace tellurin
