#include "window/win32/Win32Toolkit.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "window/win32/AboutBox.h"
#include "window/win32/CommandIds.h"
#include "window/win32/Dialogs.h"
#include "window/win32/MainWindow.h"
#include "window/win32/Menus.h"
#include "window/win32/Settings.h"
#include "window/win32/TextWindow.h"
#include "window/win32/ViewBox.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

HWND Win32Toolkit::control(int id) const { return GetDlgItem(window_.handle(), id); }

DialogResult Win32Toolkit::ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                          const std::string& initialFolder) {
  const std::string folder = IsFolder(initialFolder) ? initialFolder : lastFolder_;
  DialogResult result = RunOpenDialog(window_.handle(), title, filter, folder);
  if (!result.path.empty()) lastFolder_ = FolderOfPath(result.path);
  return result;
}

DialogResult Win32Toolkit::ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter) {
  DialogResult result = RunSaveDialog(window_.handle(), title, filter, lastFolder_);
  if (!result.path.empty()) lastFolder_ = FolderOfPath(result.path);
  return result;
}

void Win32Toolkit::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
  RunMessageBox(window_.handle(), text, icon, title);
}

SaveChangesAnswer Win32Toolkit::AskSaveChanges(const std::string& text, const std::string& title) {
  return RunSaveChangesQuestion(window_.handle(), text, title);
}

bool Win32Toolkit::AskToReplace(const std::string& text, const std::string& title) {
  return RunReplaceQuestion(window_.handle(), text, title);
}

void Win32Toolkit::setDialogFolder(const std::string& folder) {
  if (IsFolder(folder)) lastFolder_ = folder;
}

void Win32Toolkit::ShowAbout() { RunAboutBox(window_.handle()); }

void Win32Toolkit::setMenuChecked(MenuItem item, bool checked) {
  CheckMenuItem(GetMenu(window_.handle()), static_cast<UINT>(MenuCommand(item)),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32Toolkit::setMenuEnabled(MenuItem item, bool enabled) {
  EnableMenuItem(GetMenu(window_.handle()), static_cast<UINT>(MenuCommand(item)),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Win32Toolkit::setModeSelected(int mode) {
  if (mode >= 0 && mode < 6) CheckRadioButton(window_.handle(), AxisId(0), AxisId(5), AxisId(mode));
}

void Win32Toolkit::setOwnerSelected(OwnerGroup group, int colour) {
  const int g = static_cast<int>(group);
  if (colour >= 0 && colour < 4) CheckRadioButton(window_.handle(), OwnerId(g, 0), OwnerId(g, 3), OwnerId(g, colour));
}

void Win32Toolkit::setCheckBox(CheckBox box, bool checked) {
  CheckDlgButton(window_.handle(), box == CheckBox::MirrorLand ? kMirrorLand : kMirrorObjects,
                 checked ? BST_CHECKED : BST_UNCHECKED);
}

void Win32Toolkit::setStep(int position, const std::string& text) {
  SetScrollPos(control(kStepScroll), SB_CTL, position, TRUE);
  SetWindowTextW(control(kStepText), Widen(text).c_str());
}

void Win32Toolkit::setSymmetryCaptions(const std::string& button, const std::string& frame) {
  // The caption's first letter is the button's access key (Alt+M for Mirror, Alt+T for Turn).
  SetWindowTextW(control(kSymmetry), (L"&" + Widen(button)).c_str());
  SetWindowTextW(control(kFrameSymmetry), Widen(frame).c_str());
}

void Win32Toolkit::setViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) {
  window_.setViewCaption(kNorthCaption, Widen(north), Widen(northBrief));
  window_.setViewCaption(kSouthCaption, Widen(south));
}

void Win32Toolkit::setCaption(const std::string& caption) {
  SetWindowTextW(window_.handle(), Widen(caption).c_str());
}

void Win32Toolkit::setOuterWidthTwips(int twips) { window_.setOuterWidthTwips(twips); }

WindowPlacement Win32Toolkit::placement() {
  HWND handle = window_.handle();
  RECT outer{};
  GetWindowRect(handle, &outer);
  // Twips are 1/1440 inch: at 96 DPI 15 a pixel, at 192 DPI 7.5.
  const double twipsPerPixel = 1440.0 / static_cast<double>(WindowDpi(handle));
  WindowPlacement place;
  place.left = outer.left * twipsPerPixel;
  place.top = outer.top * twipsPerPixel;
  place.width = (outer.right - outer.left) * twipsPerPixel;
  place.height = (outer.bottom - outer.top) * twipsPerPixel;
  place.minimized = IsIconic(handle) != FALSE;
  return place;
}

void Win32Toolkit::closeOtherWindows() {
  // The program's other windows belong to the main window's thread; the most recently opened first.
  std::vector<HWND> others;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&others));
  // The enumeration runs from the top of the Z order, where the newest windows are.
  for (HWND other : others) {
    if (other != window_.handle() && IsWindowVisible(other) && GetWindow(other, GW_OWNER) == window_.handle()) {
      SendMessageW(other, WM_CLOSE, 0, 0);
    }
  }
}

void Win32Toolkit::showPictures(const Raster& north, const Raster& south) {
  SetViewRaster(control(kNorthView), north);
  SetViewRaster(control(kSouthView), south);
}

void Win32Toolkit::exitNow() { window_.exitNow(); }

void Win32Toolkit::StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                                const std::string& text) {
  WriteSetting(application, section, key, text);
}

void Win32Toolkit::ShowHelpText(const std::string& title, const std::string& text) {
  ShowTextWindow(window_.handle(), TextWindowRole::Help, title, text);
}

void Win32Toolkit::showBalance(const BalanceTable& table, const std::string& levelName) {
  ShowTextWindow(window_.handle(), TextWindowRole::Balance, "Balance - " + levelName, BalanceTableText(table));
}

std::string Win32Toolkit::programFolder() { return ProgramFolder(); }

std::string Win32Toolkit::homeFolder() {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return Narrow(path);
}

}  // namespace tellurin::win32
