#pragma once

#include <QMainWindow>
#include <memory>

#include "window/qt/FileWatch.h"
#include "window/qt/MainWidgets.h"

class QMimeData;

namespace tellurin {

class Editor;
class QtToolkit;

// The main window: builds its menus and controls from the command and layout
// rows, hands every click to the editor and shows what the editor draws. It
// holds no level logic itself.
class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and runs the start-up (the empty level drawn in mode 2).
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  Editor& editor() { return *editor_; }

  // Places the window, its frame included, in the middle of its screen,
  // moved by the cascade offset while staying on the screen.
  void centreOnScreen();
  // Places the window where it was left when that lies on a present screen, else centres it.
  void placeAtStart();

  // How far this window stands from where the program's first window
  // stands (a second window of the program opens below and right of it).
  void setCascadeOffset(QPoint offset) { cascadeOffset_ = offset; }

  // True for a drop that names exactly one local file that is not a folder.
  static bool isLevelDrop(const QMimeData* data, QString* path = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Gives the views and their captions their places for the window's size
  // now, and tells the editor how large the views' boxes are.
  void layOutViews();
  // The window's size at its first start, or as stored, made to fit the work
  // area of its screen (frame included).
  void sizeAtStart();
  // Puts the option buttons and check boxes at their places, grown to show
  // their captions as far as they may, for the font the window has now.
  void placeGrowingControls();

  MainWidgets widgets_;
  std::unique_ptr<QtToolkit> toolkit_;
  std::unique_ptr<Editor> editor_;
  // The level's file as the editor follows it, through the toolkit; its news goes straight to the editor.
  FileWatch fileWatch_;
  QPoint cascadeOffset_;
  bool centred_ = false;          // centred once the window manager has framed the window
  bool maximizeAtStart_ = false;  // it was maximized when it last closed
};

}  // namespace tellurin
