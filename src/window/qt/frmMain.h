#pragma once

#include <QMainWindow>
#include <memory>

#include "window/qt/MainControls.h"

class QMimeData;

namespace tellurin {

class Editor;
class QtToolkit;

// The main window: lays out the controls, hands every click to the editor's
// command and shows what the editor draws. It holds no level logic itself.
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
  void wireCommands();

  MainControls controls_;
  std::unique_ptr<QtToolkit> toolkit_;
  std::unique_ptr<Editor> editor_;
  QPoint cascadeOffset_;
  bool centred_ = false;  // centred once the window manager has framed the window
};

}  // namespace tellurin
