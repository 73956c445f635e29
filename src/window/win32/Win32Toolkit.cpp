/*
 * Carries out the editor's toolkit calls on the Win32 main window. Most methods turn their text
 * into wide strings and hand it to window_, one of its panels or a dialog function that takes the
 * main window's handle; text answers are narrowed on the way back. Methods that set a menu item or
 * control find it by its id or handle and call Win32 directly. Nothing is remembered between
 * calls, so what is shown lives in the window and its controls.
 */
#include "window/win32/Win32Toolkit.h"

#include "window/win32/NumberDialog.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "window/win32/AboutBox.h"
#include "window/win32/ControlIds.h"
#include "window/win32/Dialogs.h"
#include "window/win32/MainWindow.h"
#include "window/win32/Menus.h"
#include "window/win32/Settings.h"
#include "window/win32/BalanceWindow.h"
#include "window/win32/TextWindow.h"
#include "window/win32/ViewBox.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

// A failed lookup returns INVALID_FILE_ATTRIBUTES, which has every bit set, the directory bit too.
// Without the first comparison a missing path would count as a folder.
bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// The folder is looked up on disk at each call, so one deleted since it was last used gives way to
// the home folder. HomeFolder can itself return an empty string, which then goes to the dialog as
// it is.
std::string Win32Toolkit::startFolder(const std::string& folder) { return IsFolder(folder) ? folder : HomeFolder(); }

std::string Win32Toolkit::ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                         const std::string& folder) {
  return RunOpenDialog(window_.handle(), title, filter, startFolder(folder));
}

std::string Win32Toolkit::ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                         const std::string& folder) {
  return RunSaveDialog(window_.handle(), title, filter, startFolder(folder));
}

void Win32Toolkit::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
  RunMessageBox(window_.handle(), text, icon, title);
}

// The first two questions pass on the Answer of their dialog. The others get a yes or no, which is
// turned into the question's own Answer or Cancel. The last line takes every question not tested
// above it, so a new Question value needs a branch before it, or the replace question appears.
Answer Win32Toolkit::Ask(Question question, const std::string& text, const std::string& title) {
  if (question == Question::SaveChanges) return RunSaveChangesQuestion(window_.handle(), text, title);
  if (question == Question::Reload) return RunReloadQuestion(window_.handle(), text, title);
  if (question == Question::DeleteLinked)
    return RunDeleteQuestion(window_.handle(), text, title) ? Answer::Delete : Answer::Cancel;
  if (question == Question::CutLinks)
    return RunCutLinksQuestion(window_.handle(), text, title) ? Answer::CutLinks : Answer::Cancel;
  return RunReplaceQuestion(window_.handle(), text, title) ? Answer::Replace : Answer::Cancel;
}

void Win32Toolkit::ShowAbout() { RunAboutBox(window_.handle()); }

void Win32Toolkit::FollowFile(const std::string& path) { window_.followFile(path); }

void Win32Toolkit::StartTimer(int milliseconds) { window_.startTimer(milliseconds); }

void Win32Toolkit::SetCommandState(Command command, CommandState state) {
  // The toolbar's buttons stay on: the toolbar's Save names a file as Save As does.
  HMENU menu = GetMenu(window_.handle());
  const UINT item = static_cast<UINT>(CommandId(command));
  // MF_BYCOMMAND finds the item by its id in the submenus as well, so the menu bar's handle is
  // enough.
  EnableMenuItem(menu, item, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
  CheckMenuItem(menu, item, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
  window_.objectPanel().enable(command, state.enabled);
  // A tool's button is pressed while it is chosen.
  const CommandRow& row = RowOf(command);
  if (row.toolbarName != nullptr && row.checkable)
    SendMessageW(window_.control(Control::tbToolBar), TB_CHECKBUTTON, item,
                 MAKELPARAM(state.checked ? TRUE : FALSE, 0));
}

std::optional<int> Win32Toolkit::AskNumber(const std::string& title, const std::string& prompt, int value, int low,
                                           int high) {
  return AskNumberBox(window_.handle(), Widen(title), Widen(prompt), value, low, high);
}

void Win32Toolkit::SetStatusText(const std::string& text) { window_.setStatusText(Widen(text)); }

void Win32Toolkit::SetCommandCaption(Command command, const std::string& caption, const std::string& detail) {
  window_.setCommandCaption(command, Widen(caption), Widen(detail));
}

std::optional<std::string> Win32Toolkit::AskText(const std::string& title, const std::string& prompt,
                                                 const std::string& value) {
  // No answer from the box stays nullopt, while an empty text comes back as an empty string.
  // Callers can tell the two apart.
  const std::optional<std::wstring> text = AskTextBox(window_.handle(), Widen(title), Widen(prompt), Widen(value));
  if (!text) return std::nullopt;
  return Narrow(*text);
}

void Win32Toolkit::ShowObjectPanel(bool shown) { window_.showObjectPanel(shown); }

void Win32Toolkit::ShowFindingsPanel(bool shown) { window_.showFindingsPanel(shown); }

void Win32Toolkit::SetFindingsList(const std::string& heading, const std::vector<std::string>& lines,
                                   std::optional<std::size_t> current) {
  // The wide lines keep the order and number of the given ones, so current can be passed on
  // unchanged.
  std::vector<std::wstring> wide;
  for (const std::string& line : lines) wide.push_back(Widen(line));
  window_.findingsPanel().setList(Widen(heading), wide, current);
}

void Win32Toolkit::SetObjectPanelText(const std::string& text) { window_.objectPanel().setText(Widen(text)); }

void Win32Toolkit::ShowBrushRadius(int radius) { window_.showBrushRadius(radius); }

void Win32Toolkit::SetControlValue(Control control, int value) {
  const ControlRow& row = RowOf(control);
  if (row.kind == ControlKind::ScrollBar) {
    // With SB_CTL the handle is the scroll bar itself, not a window that has one. SetScrollPos
    // keeps the position within the bar's range and sends the parent no scroll message, so a value
    // set here does not come back as a move by the user.
    SetScrollPos(window_.control(control), SB_CTL, value, TRUE);
    return;
  }
  // Selecting an option button clears the others of its group.
  if (row.kind == ControlKind::Radio && value != 0) {
    // CheckDlgButton changes one button only, so the rest of the group is cleared here. With the
    // second of three chosen, setting the third to 1 unchecks the first and second, then the line
    // below the loop checks the third. Setting a button to 0 skips this and leaves the others as
    // they are.
    for (const ControlRow& other : GroupOf(control))
      if (other.id != control) CheckDlgButton(window_.handle(), ControlId(other.id), BST_UNCHECKED);
  }
  CheckDlgButton(window_.handle(), ControlId(control), value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void Win32Toolkit::SetControlText(Control control, const std::string& text) {
  SetWindowTextW(window_.control(control), Widen(text).c_str());
}

void Win32Toolkit::SetViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) {
  // The numbers cross: the north view has Label2 but Picture1, the south view Label1 but Picture2.
  // Only the north caption has a brief form.
  window_.setViewCaption(Control::Label2, Widen(north), Widen(northBrief));
  window_.setViewCaption(Control::Label1, Widen(south));
}

void Win32Toolkit::ShowPictures(const Raster& north, const Raster& south) {
  SetViewRaster(window_.control(Control::Picture1), north);
  SetViewRaster(window_.control(Control::Picture2), south);
}

// Each list of boxes belongs to its own raster and must cover everything that changed in it.
// ShowPictures is the call that replaces the whole of both pictures.
void Win32Toolkit::UpdatePictures(const Raster& north, const Raster& south, const std::vector<PixelBox>& northBoxes,
                                  const std::vector<PixelBox>& southBoxes) {
  UpdateViewRaster(window_.control(Control::Picture1), north, northBoxes);
  UpdateViewRaster(window_.control(Control::Picture2), south, southBoxes);
}

void Win32Toolkit::SetCaption(const std::string& caption) { SetWindowTextW(window_.handle(), Widen(caption).c_str()); }

void Win32Toolkit::ShowSouthView(bool shown) { window_.showSouthView(shown); }

void Win32Toolkit::PlaceViews(const ViewPlace& north, const ViewPlace& south) {
  SetViewPlace(window_.control(Control::Picture1), north);
  SetViewPlace(window_.control(Control::Picture2), south);
}

WindowPlacement Win32Toolkit::Placement() {
  HWND handle = window_.handle();
  RECT outer{};
  GetWindowRect(handle, &outer);
  // Maximized, it is stored where it goes back to (the work area's coordinates
  // are the screen's on a monitor without a task bar on its left or top).
  WINDOWPLACEMENT normal{};
  // GetWindowPlacement needs the length set beforehand. If it fails, outer keeps the maximized
  // rectangle read above.
  normal.length = sizeof normal;
  const bool maximized = IsZoomed(handle) != FALSE;
  if (maximized && GetWindowPlacement(handle, &normal)) outer = normal.rcNormalPosition;
  // Twips are 1/1440 inch: at 96 DPI 15 a pixel, at 192 DPI 7.5.
  const double twipsPerPixel = 1440.0 / static_cast<double>(WindowDpi(handle));
  WindowPlacement place;
  place.left = outer.left * twipsPerPixel;
  place.top = outer.top * twipsPerPixel;
  // The size is the difference of the edges, so it also holds left of the main monitor: from -100
  // to 700 is 800 pixels, 12000 twips at 96 DPI.
  place.width = (outer.right - outer.left) * twipsPerPixel;
  place.height = (outer.bottom - outer.top) * twipsPerPixel;
  place.minimized = IsIconic(handle) != FALSE;
  place.maximized = maximized;
  return place;
}

// Handles are gathered first and closed afterwards, because closing a window while the enumeration
// runs would change the list being walked. This must run on the main window's thread, since only
// the calling thread's windows are listed.
void Win32Toolkit::CloseOtherWindows() {
  // The program's other windows belong to the main window's thread; the most recently opened first.
  std::vector<HWND> others;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        // The callback captures nothing, as a plain function pointer requires, so the vector
        // reaches it through the LPARAM.
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&others));
  // The enumeration runs from the top of the Z order, where the newest windows are.
  for (HWND other : others) {
    // A window that went away with an earlier one fails IsWindowVisible and is skipped. Hidden
    // windows and those owned by another window are left alone.
    if (other != window_.handle() && IsWindowVisible(other) && GetWindow(other, GW_OWNER) == window_.handle()) {
      // SendMessageW returns after the window has handled WM_CLOSE, so the windows close one after
      // another.
      SendMessageW(other, WM_CLOSE, 0, 0);
    }
  }
}

void Win32Toolkit::ExitNow() { window_.exitNow(); }

void Win32Toolkit::StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                                const std::string& text) {
  WriteSetting(application, section, key, text);
}

std::optional<std::string> Win32Toolkit::ReadSetting(const std::string& application, const std::string& section,
                                                     const std::string& key) {
  // The qualifier picks the free function. Without it the name would find this method, which would
  // call itself without end.
  return win32::ReadSetting(application, section, key);
}

void Win32Toolkit::ShowHelpText(const std::string& title, const std::string& text) {
  ShowTextWindow(window_.handle(), title, text);
}

void Win32Toolkit::ShowBalance(const BalanceTable& table, const std::string& levelName) {
  ShowBalanceWindow(window_.handle(), table, levelName);
}

std::string Win32Toolkit::ProgramFolder() { return win32::ProgramFolder(); }

std::string Win32Toolkit::HomeFolder() {
  wchar_t path[MAX_PATH] = {};
  // The buffer holds MAX_PATH characters, the size this call expects. Any result but S_OK gives an
  // empty string.
  if (SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return Narrow(path);
}

}  // namespace tellurin::win32
