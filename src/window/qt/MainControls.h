#pragma once

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;
class QWidget;

namespace tellurin {

class PictureBox;

// Every control of the main window, as created by BuildMainControls. The
// window owns the widgets; this only points at them. Each widget's object
// name is the control's name.
struct MainControls {
  QWidget* central = nullptr;

  QToolBar* tbToolBar = nullptr;
  QAction* toolbarOpen = nullptr;  // key "Open"
  QAction* toolbarSave = nullptr;  // key "Save"
  QFrame* Line1 = nullptr;

  QGroupBox* fraSymmetry = nullptr;       // the "Symmetry" frame
  QButtonGroup* optAxis = nullptr;        // ids 0..5, the symmetry modes
  std::array<QButtonGroup*, 4> owners{};  // optBlue, optRed, optYellow, optGreen; ids 0..3
  QCheckBox* chkMirrorLand = nullptr;
  QCheckBox* chkMirrorObjects = nullptr;
  QPushButton* cmdSymmetry = nullptr;
  QPushButton* cmdRotate = nullptr;

  QPushButton* MoveUp = nullptr;
  QPushButton* MoveDown = nullptr;
  QPushButton* MoveLeft = nullptr;
  QPushButton* MoveRight = nullptr;
  QLineEdit* txtRotate = nullptr;
  QScrollBar* HScroll1 = nullptr;

  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;  // "North Pole View"
  QLabel* Label1 = nullptr;  // "South Pole View"
  PictureBox* Picture1 = nullptr;
  PictureBox* Picture2 = nullptr;

  QMenu* mnuFile = nullptr;
  QAction* mnuFileOpen = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileSaveAs = nullptr;
  QMenu* mnuSavepic = nullptr;
  QAction* mnuNorth = nullptr;
  QAction* mnuSouth = nullptr;
  QAction* mnuFileExit = nullptr;
  QMenu* mnuEdit = nullptr;
  QAction* mnuUndo = nullptr;
  QAction* MnuRedo = nullptr;
  QMenu* mnuOptions = nullptr;
  QAction* mnuTurn = nullptr;
  QAction* mnuOptionsShowLines = nullptr;
  QAction* mnuOptionsShowObjects = nullptr;
  QAction* mnuOptionsShowSouthPole = nullptr;
  QAction* mnuShading = nullptr;
  QAction* mnuPreview = nullptr;
  QAction* mnuMarkAsymmetry = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpFile = nullptr;
  QAction* mnuHelpAbout = nullptr;
};

// Width and height of the window's inside area below the menu bar, in pixels.
inline constexpr int kInsideWidth = 805;
inline constexpr int kInsideHeight = 670;

// Creates the menus and every control of the main window, placed as laid out
// in twips. What the controls show (selected buttons, ticks, check marks, the
// step) the editor sets when it starts.
MainControls BuildMainControls(QMainWindow& window);

}  // namespace tellurin
