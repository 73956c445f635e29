/*
 * Shows a modal dialog built in code from a template that holds no controls. RunAboutBox keeps the
 * fonts and the icon in a state on its own stack and passes its address through the dialog's
 * creation parameter. On WM_INITDIALOG the dialog procedure stores that address and has the state
 * filled, the box sized and the controls created; on WM_DRAWITEM it paints the icon from the same
 * state. The handles are released only after the modal call returns, when no control uses them any
 * more.
 */
#include "window/win32/AboutBox.h"

#include <array>
#include <cstdint>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"
#include "window/win32/ResourceIds.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

// The id by which WM_DRAWITEM tells the owner-drawn box from other controls; the plain texts and
// the rule have -1.
constexpr int kIconBox = 300;

// Filled by Build, released by RunAboutBox. A handle that could not be made stays null and is
// skipped.
struct AboutState {
  HFONT font = nullptr;
  HFONT titleFont = nullptr;
  HICON icon = nullptr;
};

// The place holds edges in pixels, while CreateWindowExW takes a width and a height. For a child
// window the menu argument carries the control's id. WM_SETFONT hands over no ownership, so the
// font must outlive the control.
HWND Child(HWND dialog, const wchar_t* type, const wchar_t* text, DWORD style, const RECT& place, int id, HFONT font) {
  HWND child = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, dialog,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void Build(HWND dialog, AboutState& state) {
  const UINT dpi = WindowDpi(dialog);
  const Scale scale(dpi);
  state.font = CreateMessageFont(dpi);
  state.titleFont = CreateTitleFont(dpi);
  const int iconSize = scale.pixels(48);
  // Loaded without LR_SHARED, so this icon belongs to the program and needs the DestroyIcon in
  // RunAboutBox.
  state.icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, iconSize, iconSize, 0));

  // The inside area, then centred over the owner.
  RECT outer{0, 0, scale.twips(kAboutWidthTwips), scale.twips(kAboutHeightTwips)};
  AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
  // The adjusted rectangle starts left of and above zero, so the size is the difference of its
  // edges, not right and bottom alone.
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  RECT owner{};
  HWND ownerWindow = GetWindow(dialog, GW_OWNER);
  if (ownerWindow != nullptr) GetWindowRect(ownerWindow, &owner);
  // With an owner from 100 to 900 and a box 300 wide, the left edge is 100 + (800 - 300) / 2 =
  // 350.
  SetWindowPos(dialog, nullptr, owner.left + (owner.right - owner.left - width) / 2,
               owner.top + (owner.bottom - owner.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(dialog, Widen(kAboutTitle).c_str());

  HWND ok = nullptr;
  for (const ControlRow& row : AboutControlRows()) {
    const std::wstring caption = Widen(row.caption);
    RECT place = scale.twipsRect(row.place.left, row.place.top, row.place.width, row.place.height);
    switch (row.kind) {
      case ControlKind::Icon:
        Child(dialog, L"STATIC", L"", SS_OWNERDRAW, place, kIconBox, state.font);
        break;
      case ControlKind::Title:
        Child(dialog, L"STATIC", caption.c_str(), SS_LEFT | SS_NOPREFIX, place, -1, state.titleFont);
        break;
      case ControlKind::Description:
        // Down to its lowest edge: the text may run into the free space above the rule.
        place.bottom = scale.twips(row.growTo);
        Child(dialog, L"STATIC", caption.c_str(), SS_LEFT | SS_NOPREFIX, place, -1, state.font);
        break;
      case ControlKind::Label:
        Child(dialog, L"STATIC", caption.c_str(), SS_LEFT | SS_NOPREFIX, place, -1, state.font);
        break;
      case ControlKind::EtchedRule:
        place.bottom = place.top + 2;
        Child(dialog, L"STATIC", L"", SS_ETCHEDHORZ, place, -1, state.font);
        break;
      case ControlKind::OkButton:
        ok = Child(dialog, L"BUTTON", caption.c_str(), BS_DEFPUSHBUTTON | WS_TABSTOP, place, IDOK, state.font);
        break;
      default:
        break;
    }
  }
  if (ok != nullptr) SetFocus(ok);
}

void DrawIconBox(const DRAWITEMSTRUCT& item, const AboutState& state) {
  RECT box = item.rcItem;
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(item.hDC, &box, grey);
  DeleteObject(grey);
  DrawEdge(item.hDC, &box, EDGE_SUNKEN, BF_RECT);
  if (state.icon == nullptr) return;
  ICONINFO info{};
  int size = 48;
  // GetIconInfo makes new bitmaps on each call; without the two deletions every repaint would leak
  // them. A black and white icon has no colour bitmap, so its mask gives the width.
  if (GetIconInfo(state.icon, &info)) {
    BITMAP bitmap{};
    if (GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap))
      size = bitmap.bmWidth;
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  }
  // In a box from 0 to 64 an icon of 48 starts at (0 + 64 - 48) / 2 = 8.
  DrawIconEx(item.hDC, (box.left + box.right - size) / 2, (box.top + box.bottom - size) / 2, state.icon, size, size, 0,
             nullptr, DI_NORMAL);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the address; messages sent earlier must not use it.
  auto* state = reinterpret_cast<AboutState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<AboutState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      Build(dialog, *state);
      return FALSE;  // the focus is on OK already
    case WM_DRAWITEM:
      if (wParam == kIconBox && state != nullptr) {
        DrawIconBox(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *state);
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void RunAboutBox(HWND owner) {
  // An empty template: the box lays out its controls itself, in twips at the monitor's DPI.
  struct alignas(4) Template {
    // The three words must follow the header directly: zeros there mean no menu, the standard
    // dialog class and an empty title. The braces also zero the header's control count.
    DLGTEMPLATE header;
    std::uint16_t menu = 0;
    std::uint16_t type = 0;
    std::uint16_t title = 0;
  } box{};
  box.header.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  box.header.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  // A provisional size in dialog units; Build replaces it before the box is shown.
  box.header.cx = 200;
  box.header.cy = 100;
  AboutState state;
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &box.header, owner, AboutProc, reinterpret_cast<LPARAM>(&state));
  if (state.font != nullptr) DeleteObject(state.font);
  if (state.titleFont != nullptr) DeleteObject(state.titleFont);
  if (state.icon != nullptr) DestroyIcon(state.icon);
}

}  // namespace tellurin::win32
