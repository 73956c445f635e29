#pragma once

#include <windows.h>
// The window handles of the toolbar pictures and of a drop.
#include <commctrl.h>
#include <shellapi.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"
#include "window/win32/FileWatch.h"
#include "window/win32/FindingsPanel.h"
#include "window/win32/ObjectPanel.h"

namespace tellurin {
class Editor;
}

namespace tellurin::win32 {

class Win32Toolkit;

// The main window: builds its menus and controls from the command and layout
// rows, hands every click, menu command, shortcut and dropped file to the
// editor and shows what the editor draws. It holds no level logic itself.
class MainWindow {
 public:
  // The window classes of the main window and its views; once per program.
  static bool RegisterClasses(HINSTANCE instance);

  // Builds the window, hidden, and runs the start-up (the empty level drawn in
  // mode 2). When endsProgram is set, the window's end ends the message loop.
  explicit MainWindow(bool endsProgram = true);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND handle() const { return window_; }
  HWND control(Control id) const;
  Editor& editor() { return *editor_; }
  bool isOpen() const { return window_ != nullptr; }
  // The tooltips of the view captions: a caption cut short shows whole there.
  HWND captionTips() const { return captionTips_; }

  // Puts the window where it was left, when that lies on a present screen,
  // else in the middle of its screen; then shows it.
  void show(int showCommand);
  // Keyboard shortcuts and the Tab key between controls; true when the
  // message was handled here and must not be dispatched again.
  bool preTranslate(MSG& message);

  // Toolkit operations that need the window's own state.
  // A caption longer than its label gives way to `brief` when there is one;
  // cut or replaced, it shows whole in the label's tooltip.
  void setViewCaption(Control label, const std::wstring& text, const std::wstring& brief = L"");
  void showSouthView(bool shown);
  // Watches the level's file (empty: none); each change goes to the editor.
  void followFile(const std::string& path);
  // The editor's wait: Editor::TimerElapsed once, `milliseconds` from now.
  void startTimer(int milliseconds);
  void exitNow();
  // The status line, and the radius beside the tool buttons.
  void setStatusText(const std::wstring& text);
  // A menu item the editor names, with the detail the status line shows while it is highlighted.
  void setCommandCaption(Command command, const std::wstring& caption, const std::wstring& detail);
  void showBrushRadius(int radius);
  // The Object panel: shown or hidden (the views make room for it), its text, its buttons.
  void showObjectPanel(bool shown);
  ObjectPanel& objectPanel() { return objectPanel_; }
  void showFindingsPanel(bool shown);
  FindingsPanel& findingsPanel() { return findingsPanel_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  void applyScale(UINT dpi);
  void placeControls(HFONT font);
  // The first size: the layout's, as far as the work area holds it, or the stored one.
  void sizeAtStart();
  // Gives the views and their captions their places for the window's size
  // now, and tells the editor how large the views' boxes are.
  void layOutViews();
  // The outer size of a window with this inside (pixels at this DPI).
  SIZE outerFor(int insideWidth, int insideHeight) const;
  void onCommand(int id, int code);
  void onStepScroll(int code, int thumb);
  void onDrop(HDROP drop);
  void paintRule(HDC dc);
  void drawLogo(const DRAWITEMSTRUCT& item);
  void placeAtStart();
  // The status line and the brush's radius box (MainWindowLayout.cpp).
  void createToolControls();
  void placeToolControls();
  int statusHeight() const;
  void radiusTyped();

  HWND window_ = nullptr;
  bool endsProgram_;
  bool exiting_ = false;
  Scale scale_;
  bool maximizeAtStart_ = false;  // it was maximized when it last closed
  bool southHidden_ = false;      // "Show South Pole View" is off: the north view takes both places
  HFONT font_ = nullptr;
  HWND captionTips_ = nullptr;
  // The view captions as given, whole and brief, to fit them again at a new scale.
  std::map<Control, std::pair<std::wstring, std::wstring>> viewCaptions_;
  std::wstring toolbarTip_;  // the text a toolbar tooltip shows, kept while it shows
  HACCEL accelerators_ = nullptr;
  HBITMAP logo_ = nullptr;
  HIMAGELIST toolbarImages_ = nullptr;
  HWND status_ = nullptr;
  std::wstring statusText_;                   // what the editor last had the status line say
  std::map<UINT, std::wstring> itemDetails_;  // by menu item: the status line's text while it is highlighted
  std::map<UINT, HMENU> itemMenus_;           // the submenus of the items the editor names, found at start
  HWND radiusLabel_ = nullptr;
  HWND radiusBox_ = nullptr;
  HWND radiusArrows_ = nullptr;
  bool settingRadius_ = false;  // the editor sets the radius: no report back
  ObjectPanel objectPanel_;
  FindingsPanel findingsPanel_;
  std::unique_ptr<FileWatch> fileWatch_;
  std::unique_ptr<Win32Toolkit> toolkit_;
  std::unique_ptr<Editor> editor_;
};

// The main window's style: a sizing border, minimize and maximize buttons.
DWORD MainWindowStyle();

// Runs the program's message loop until the main window ends; the program's exit status.
int RunMessageLoop(MainWindow& window);

}  // namespace tellurin::win32
