#pragma once

#include <array>

#include "window/Commands.h"
#include "window/MainLayout.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QMainWindow;
class QSpinBox;
class QWidget;

namespace tellurin {

class Editor;

// The main window's widgets, made from the command rows and the layout rows.
// The window owns them; this only points at them. Each widget's object name
// is its row's name.
struct MainWidgets {
  QWidget* central = nullptr;                      // holds the controls at their places under the menu bar
  std::array<QWidget*, kControlCount> controls{};  // by Control
  std::array<QAction*, kCommandCount> items{};     // a command's menu item, by Command
  std::array<QAction*, kCommandCount> buttons{};   // its toolbar button, where it has one
  QSpinBox* brushRadius = nullptr;                 // beside the tool buttons
  // The Object panel beside the views: its frame, its text and its buttons (by Command).
  QWidget* objectPanel = nullptr;
  QLabel* objectPanelText = nullptr;
  std::array<QPushButton*, kCommandCount> panelButtons{};
  // The Findings panel below or in place of it: its frame, its counts and its list.
  QWidget* findingsPanel = nullptr;
  QLabel* findingsHeading = nullptr;
  QListWidget* findingsList = nullptr;

  QWidget* control(Control id) const { return controls[static_cast<std::size_t>(id)]; }
  QAction* item(Command id) const { return items[static_cast<std::size_t>(id)]; }
};

// Creates the menus, the toolbar and every control, each reporting to the
// editor what the user did: a command by Run, a choice by ControlChanged.
// What the controls show (selected buttons, ticks, check marks, the step)
// the editor sets when it starts.
MainWidgets BuildMainWidgets(QMainWindow& window, Editor& editor);

}  // namespace tellurin
