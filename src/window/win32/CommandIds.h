#pragma once

// Control and command identifiers of the main window. A control's WM_COMMAND
// carries its identifier; menu items and accelerators carry theirs.
namespace tellurin::win32 {

enum ControlId : int {
  kToolbar = 100,
  kToolbarOpen = 110,  // toolbar button with the key "Open"
  kToolbarSave = 111,  // toolbar button with the key "Save"

  kFrameSymmetry = 120,
  kFrameBlue,
  kFrameRed,
  kFrameYellow,
  kFrameGreen,
  kFrameMoveMap,

  kAxisFirst = 200,  // optAxis(0..5): 200..205
  kOwnerFirst = 210,  // optBlue, optRed, optYellow, optGreen, four buttons each: 210..225
  kMirrorLand = 230,
  kMirrorObjects,
  kSymmetry,  // cmdSymmetry
  kRotate,    // cmdRotate
  kMoveUp,
  kMoveDown,
  kMoveLeft,
  kMoveRight,
  kStepLabelBy,   // Label3
  kStepText,      // txtRotate
  kStepLabelMap,  // Label4
  kStepScroll,    // HScroll1
  kLogo,          // Image1
  kNorthCaption,  // Label2
  kSouthCaption,  // Label1
  kNorthView,     // Picture1
  kSouthView,     // Picture2
};

constexpr int AxisId(int index) { return kAxisFirst + index; }
constexpr int OwnerId(int group, int index) { return kOwnerFirst + 4 * group + index; }

enum CommandId : int {
  kFileOpen = 1001,
  kFileSave,
  kFileSaveAs,
  kSaveNorth,
  kSaveSouth,
  kFileExit,
  kExportHeights,
  kImportHeights,
  kUndo = 1010,
  kRedo,
  kTurn = 1020,
  kShowLines,
  kShowObjects,
  kShowSouthPole,
  kShading,
  kPreview,
  kMarkAsymmetry,
  kNextFinding,
  kPreviousFinding,
  kBalance,
  kHelpFile = 1030,
  kHelpAbout,
};

}  // namespace tellurin::win32
