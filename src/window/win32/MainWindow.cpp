/*
 * Creates the main window, passes its messages on to the editor and runs the message loop. The
 * constructor makes the window, its controls, the toolkit and then the editor, in that order, as
 * each needs the one before. show() then places the window and brings it up. From there
 * RunMessageLoop offers each message to preTranslate first; what is dispatched reaches WindowProc,
 * which finds the object in the window's user data and calls handleMessage. Messages already
 * arrive while the constructor runs, so the handlers check editor_ before they use it.
 */
#include "window/win32/MainWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "window/Editor.h"
#include "window/StoredPlacement.h"
#include "window/win32/CaptionFit.h"
#include "window/win32/ControlIds.h"
#include "window/win32/Menus.h"
#include "window/win32/ResourceIds.h"
#include "window/win32/Settings.h"
#include "window/win32/BalanceWindow.h"
#include "window/win32/TextWindow.h"
#include "window/win32/ViewBox.h"
#include "window/win32/WideText.h"
#include "window/win32/Win32Toolkit.h"

namespace tellurin::win32 {
namespace {

constexpr const wchar_t* kMainClass = L"TellurinSymmetryTool";
constexpr DWORD kMainExtendedStyle = WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT;
// The file watch's report of a change, from its thread, and the editor's wait.
constexpr UINT kFileChangedMessage = WM_APP + 2;
constexpr UINT_PTR kFollowTimer = 1;

// Called once for each monitor; `list` carries the caller's vector through the API. Returning TRUE
// goes on to the next monitor.
BOOL CALLBACK AddScreen(HMONITOR, HDC, LPRECT place, LPARAM list) {
  reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back({place->left, place->top, place->right, place->bottom});
  return TRUE;
}

}  // namespace

bool MainWindow::RegisterClasses(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = WindowProc;
  type.hInstance = instance;
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
  type.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour given in place of a brush is its index plus one, so that index 0 differs from
  // no brush.
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = kMainClass;
  // A class that is already registered counts as success, so a second call does no harm here.
  const bool registered = RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return registered && RegisterViewBoxClass(instance);
}

MainWindow::MainWindow(bool endsProgram) : endsProgram_(endsProgram) {
  // The returned handle is not kept: `this` goes along as the creation parameter, and WindowProc
  // sets window_ from it at WM_NCCREATE. If creation fails, window_ is null and the rest is
  // skipped, which leaves editor_ null.
  CreateWindowExW(kMainExtendedStyle, kMainClass, Widen(kAppTitle).c_str(), MainWindowStyle(), CW_USEDEFAULT,
                  CW_USEDEFAULT, 100, 100, nullptr, BuildMainMenu(), GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return;
  accelerators_ = BuildAccelerators();
  // While every item still stands in its submenu: the editor takes some out.
  for (const CommandRow& row : CommandRows()) {
    const auto id = static_cast<UINT>(CommandId(row.id));
    if (row.captionFromEditor) itemMenus_[id] = MenuHolding(GetMenu(window_), id);
  }
  createControls();
  applyScale(WindowDpi(window_));

  toolkit_ = std::make_unique<Win32Toolkit>(*this);
  editor_ = std::make_unique<Editor>(*toolkit_);
  editor_->Load();
  sizeAtStart();
  // These handlers hold a bare `this` and look up editor_ when called, so the object has to stay
  // at its address while the boxes can call them.
  SetViewReadout(control(Control::Picture1), [this](int x, int y) { return editor_->ReadoutAt(View::North, x, y); });
  SetViewReadout(control(Control::Picture2), [this](int x, int y) { return editor_->ReadoutAt(View::South, x, y); });
  for (const View view : {View::North, View::South}) {
    HWND box = control(view == View::North ? Control::Picture1 : Control::Picture2);
    SetViewPointerHandler(box,
                          [this, view](Pointer pointer, int x, int y) { editor_->ViewPointer(view, pointer, x, y); });
    SetViewZoomHandler(box, [this, view](int steps, int x, int y) { editor_->ViewZoomed(view, steps, x, y); });
    SetViewScrollHandler(box, [this, view](int x, int y) { editor_->ViewScrolled(view, x, y); });
  }
}

HWND MainWindow::control(Control id) const { return GetDlgItem(window_, ControlId(id)); }

MainWindow::~MainWindow() {
  fileWatch_.reset();  // its thread ends before the window it posts to
  // DestroyWindow sends WM_DESTROY at once, and with endsProgram_ still true that would post a
  // quit message. If the window was closed before, window_ is already null. The font and the
  // images go after the window whose controls use them.
  endsProgram_ = false;
  if (window_ != nullptr) DestroyWindow(window_);
  if (accelerators_ != nullptr) DestroyAcceleratorTable(accelerators_);
  if (font_ != nullptr) DeleteObject(font_);
  if (logo_ != nullptr) DeleteObject(logo_);
  if (toolbarImages_ != nullptr) ImageList_Destroy(toolbarImages_);
}

void MainWindow::show(int showCommand) {
  placeAtStart();
  // The stored maximized state applies only to a normal start; a request to start minimized, for
  // example, is kept as it is.
  ShowWindow(window_, maximizeAtStart_ && showCommand == SW_SHOWNORMAL ? SW_SHOWMAXIMIZED : showCommand);
  UpdateWindow(window_);
}

// Sets only the size; placeAtStart() later reads it back from the window to choose the position. A
// stored size counts only when both width and height are there, and the maximized state is taken
// along with it. At 144 DPI a twip is 144 / 1440 = 0.1 pixel, so a stored width of 9000 twips
// becomes 900 pixels.
void MainWindow::sizeAtStart() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  const SIZE layout = outerFor(scale_.pixels(kInsideWidth), scale_.pixels(kInsideHeight));
  std::optional<WindowSize> stored;
  if (const auto position = editor_->StoredWindowPosition(); position && position->width && position->height) {
    const double pixelsPerTwip = static_cast<double>(GetDpiForSystem()) / 1440.0;
    stored = WindowSize{static_cast<int>(*position->width * pixelsPerTwip),
                        static_cast<int>(*position->height * pixelsPerTwip)};
    maximizeAtStart_ = position->maximized;
  }
  const SIZE least = outerFor(scale_.pixels(MinInsideWidth()), scale_.pixels(MinInsideHeight()));
  const WindowSize size =
      StartSize({layout.cx, layout.cy}, stored, {area.right - area.left, area.bottom - area.top}, {least.cx, least.cy});
  SetWindowPos(window_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::placeAtStart() {
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;

  std::vector<ScreenRect> screens;
  EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
  if (const auto stored = editor_->StoredWindowPosition()) {
    // Stored in twips, 1/1440 inch, at the DPI the window had when it closed.
    const double pixelsPerTwip = static_cast<double>(GetDpiForSystem()) / 1440.0;
    // Only the corner is taken from the store; width and height come from the window as
    // sizeAtStart() left it.
    const ScreenRect place{static_cast<int>(stored->left * pixelsPerTwip),
                           static_cast<int>(stored->top * pixelsPerTwip), 0, 0};
    const ScreenRect window{place.left, place.top, place.left + width, place.top + height};
    // A stored place whose title bar is on none of the present screens, say after a monitor was
    // unplugged, is dropped and the window is centred instead.
    if (TitleBarOnScreen(window, screens)) {
      SetWindowPos(window_, nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
  }
  // In the middle of the work area of the screen the window is on.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  // In a work area from 0 to 1920, a window 1000 wide starts at (1920 - 1000) / 2 = 460. area.left
  // and area.top are added because a work area need not begin at 0.
  SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// True means the message is used up and must not be dispatched again. The text and balance windows
// are asked first, since the check after them turns away messages for windows outside this one.
// Accelerators come before IsDialogMessageW, so a key that both know runs its command instead of
// moving the focus.
bool MainWindow::preTranslate(MSG& message) {
  if (window_ == nullptr) return false;
  if (PreTranslateTextWindowMessage(message)) return true;
  if (PreTranslateBalanceMessage(message)) return true;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  // Delete in a box that takes text is the box's (the brush's radius, the step).
  if (message.message == WM_KEYDOWN && message.wParam == VK_DELETE) {
    wchar_t kind[16] = {};
    GetClassNameW(message.hwnd, kind, static_cast<int>(std::size(kind)));
    // False skips the accelerators and the dialog keys, so Delete is dispatched to the box as
    // ordinary typing.
    if (std::wstring(kind) == L"Edit") return false;
  }
  if (TranslateAcceleratorW(window_, accelerators_, &message)) return true;
  return IsDialogMessageW(window_, &message) != FALSE;
}

void MainWindow::setViewCaption(Control id, const std::wstring& text, const std::wstring& brief) {
  viewCaptions_[id] = {text, brief};
  HWND label = control(id);
  // As the layout's rule has it; what is still too long the label cuts with an ellipsis.
  RECT inside{};
  GetClientRect(label, &inside);
  const bool fits = CaptionExtent(label, font_, text).cx <= inside.right;
  const FittedCaption fitted = FitViewCaption(Narrow(text), Narrow(brief), fits);
  SetWindowTextW(label, Widen(fitted.shown).c_str());
  // Only a cut caption gets a tip with the full text; an empty one shows no tip. The string is a
  // named local because the tool takes a pointer that can be written to, which must hold until
  // SendMessageW returns.
  std::wstring tip = fitted.cut ? text : std::wstring();
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(label);
  tool.lpszText = tip.data();
  SendMessageW(captionTips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The watch is made at first use, when window_ exists for it to post to. follow() ends the
// previous watch itself, and an empty path just stops watching.
void MainWindow::followFile(const std::string& path) {
  if (!fileWatch_) fileWatch_ = std::make_unique<FileWatch>(window_, kFileChangedMessage);
  fileWatch_->follow(path);
}

void MainWindow::startTimer(int milliseconds) {
  // Setting the same timer id again replaces a wait still running, so at most one is pending; the
  // WM_TIMER case makes it fire once.
  SetTimer(window_, kFollowTimer, static_cast<UINT>(milliseconds), nullptr);
}

// DestroyWindow sends no WM_CLOSE, so the editor's Close() is not asked on this way out.
void MainWindow::exitNow() {
  exiting_ = true;
  DestroyWindow(window_);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object's pointer first arrives with WM_NCCREATE. Windows sends some messages earlier, such
  // as WM_GETMINMAXINFO, and those find no pointer and get the default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // The last message of the window: clearing window_ keeps the destructor from destroying it again
  // and makes preTranslate turn messages away.
  if (message == WM_NCDESTROY) {
    self->window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == control(Control::HScroll1)) {
        onStepScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      }
      return 0;
    case WM_NOTIFY: {
      auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      // A toolbar button's tooltip: its command's caption, plainly.
      if (tip->hdr.code == TTN_GETDISPINFOW) {
        if (const auto command = CommandOfId(static_cast<int>(tip->hdr.idFrom))) {
          // Kept in a member because the tooltip reads the text through this pointer after the
          // handler has returned.
          toolbarTip_ = Widen(PlainCaption(RowOf(*command).caption));
          tip->lpszText = toolbarTip_.data();
        }
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(ControlId(Control::Image1))) drawLogo(*item);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint marks the area as drawn; without it Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(window_, &paint);
      paintRule(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_DROPFILES:
      onDrop(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_MENUSELECT: {
      // A recent level's full path, while its item is highlighted.
      const auto detail = itemDetails_.find(LOWORD(wParam));
      // For an item that opens a submenu the low word is a position, not an id, so it must not be
      // looked up as one. When the menu closes, the high word is 0xFFFF, which has MF_POPUP set
      // too, and the usual status text comes back.
      if ((HIWORD(wParam) & MF_POPUP) == 0 && detail != itemDetails_.end() && !detail->second.empty()) {
        SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(detail->second.c_str()));
      } else {
        SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(statusText_.c_str()));
      }
      break;
    }
    case WM_EXITMENULOOP:
      SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(statusText_.c_str()));
      break;
    case kBalanceClosedMessage:
      if (editor_ != nullptr) editor_->BalanceClosed();
      return 0;
    case kFileChangedMessage:
      if (editor_ != nullptr) editor_->FileChangedOnDisk();
      return 0;
    case WM_TIMER:
      if (wParam != kFollowTimer) break;
      // Stopped before the editor is told, so that a new wait started from TimerElapsed() is not
      // killed here.
      KillTimer(window_, kFollowTimer);
      if (editor_ != nullptr) editor_->TimerElapsed();
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // The scale changes before the window does: SetWindowPos brings WM_SIZE and
      // WM_GETMINMAXINFO, and both work with the new scale only if it is already set.
      applyScale(HIWORD(wParam));
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      // A minimized window has no inside area to lay the views out in.
      if (wParam != SIZE_MINIMIZED) layOutViews();
      return 0;
    case WM_GETMINMAXINFO: {
      // Every control whole, the views at one pixel a cell below them.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const SIZE least = outerFor(scale_.pixels(MinInsideWidth()), scale_.pixels(MinInsideHeight()));
      limits->ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_CLOSE:
      // File > Exit ends the program without this; the close box may be
      // cancelled at the question about unsaved changes.
      if (exiting_ || editor_ == nullptr || editor_->Close()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      if (endsProgram_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// The radius box and the findings list are handled first by their ids, then commands, then the
// other controls. A command runs whatever the notification code; a control counts only when
// clicked.
void MainWindow::onCommand(int id, int code) {
  if (editor_ == nullptr) return;
  if (id == kRadiusBoxId) {
    if (code == EN_CHANGE) radiusTyped();
    return;
  }
  if (id == kFindingsListId) {
    // A click, or the keys moving the selection: that finding becomes the current one.
    if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
      if (const auto chosen = findingsPanel_.chosen()) editor_->FindingChosen(*chosen);
    return;
  }
  if (const auto command = CommandOfId(id)) return editor_->Run(*command);
  const auto control = ControlOfId(id);
  if (!control || code != BN_CLICKED) return;
  const ControlRow& row = RowOf(*control);
  switch (row.kind) {
    case ControlKind::Button:
      // A Button row has to name a command, as it is read here without a check.
      return editor_->Run(*row.command);
    // Each choice is reported with its new value; the editor keeps it.
    case ControlKind::Radio:
    case ControlKind::CheckBox:
      return editor_->ControlChanged(*control, IsDlgButtonChecked(window_, id) == BST_CHECKED ? 1 : 0);
    default:
      return;
  }
}

// Line and page both move one step. The result is clamped before it is compared: with steps 1 to 8
// and the bar at 1, a click to the left gives 0, is clamped back to 1, equals `before` and is not
// reported. The row must have a range.
void MainWindow::onStepScroll(int code, int thumb) {
  HWND bar = control(Control::HScroll1);
  const int before = GetScrollPos(bar, SB_CTL);
  int position = before;
  const ValueRange steps = *RowOf(Control::HScroll1).range;
  switch (code) {
    case SB_LINELEFT:
    case SB_PAGELEFT:
      --position;
      break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
      ++position;
      break;
    case SB_LEFT:
      position = steps.first;
      break;
    case SB_RIGHT:
      position = steps.last;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = thumb;
      break;
    default:
      return;
  }
  position = std::clamp(position, steps.first, steps.last);
  // The editor keeps the step and moves the bar to it.
  if (position != before && editor_ != nullptr) editor_->ControlChanged(Control::HScroll1, position);
}

void MainWindow::onDrop(HDROP drop) {
  // Exactly one file that is not a folder opens; anything else is ignored.
  std::wstring path;
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
    // The length asked for leaves out the closing zero, so one place is added for it; the second
    // call returns the characters copied without it, and the resize cuts it off again. A path of 8
    // characters goes to 9 and back to 8.
    path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
    path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
  }
  // Frees the drop's memory on every path, before the early returns; `path` is a copy of its own
  // by now.
  DragFinish(drop);
  if (path.empty()) return;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  if (editor_ != nullptr) editor_->OpenPath(Narrow(path));
}

// GetMessageW gives 0 for the quit message, whose wParam is the exit code: 0 from WM_DESTROY. It
// gives -1 on failure, when `message` holds nothing to dispatch, and the loop ends with 1.
int RunMessageLoop(MainWindow& window) {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    if (window.preTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace tellurin::win32
