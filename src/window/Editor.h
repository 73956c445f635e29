#pragma once

#include <cstdint>
#include <string>

#include "adjust/Move.h"
#include "level/CheckpointRing.h"
#include "level/LevelImage.h"
#include "preview/Raster.h"
#include "preview/Readout.h"
#include "symmetry/ObjectMirror.h"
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
  // Opens a named level as Open does after its dialog (command line, drop).
  void OpenPath(const std::string& path);
  void Save();
  void SaveAs();
  void ToolbarClick(const std::string& key);
  void ExportNorth();
  void ExportSouth();
  void Exit();

  // Edit commands.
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

  // Help menu and closing.
  void Help();
  void About();
  void Close();  // the close box: stores the window placement unless minimized

  // Tooltip text for the cursor at pixel (x, y) of a view; reads, never changes.
  std::string ReadoutAt(View view, int x, int y);

  // State, for the window and for tests.
  const LevelImage& level() const { return map; }
  const Raster& northPicture() const { return Picture1; }
  const Raster& southPicture() const { return Picture2; }
  const CheckpointRing& checkpoints() const { return Checkpoints; }
  std::int32_t objStart() const { return objstart; }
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
  void nameLevelFile(const std::string& path);
  void exportPicture(const Raster& picture);
  void toggleAndRefresh(MenuItem item);
  std::string openDialogFolder();
  int modeFromButtons();
  OwnerMap ownerMapFromButtons();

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
};

}  // namespace tellurin
