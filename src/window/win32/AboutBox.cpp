#include "window/win32/AboutBox.h"

#include <array>
#include <cstdint>

#include "window/win32/Dpi.h"
#include "window/win32/ResourceIds.h"

namespace tellurin::win32 {
namespace {

constexpr int kIconBox = 300;

struct AboutState {
  HFONT font = nullptr;
  HFONT titleFont = nullptr;
  HICON icon = nullptr;
};

HWND Child(HWND dialog, const wchar_t* type, const wchar_t* text, DWORD style, const RECT& place, int id,
           HFONT font) {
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
  state.icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, iconSize, iconSize, 0));

  // The inside area, then centred over the owner.
  RECT outer{0, 0, scale.twips(5865), scale.twips(3075)};
  AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  RECT owner{};
  HWND ownerWindow = GetWindow(dialog, GW_OWNER);
  if (ownerWindow != nullptr) GetWindowRect(ownerWindow, &owner);
  SetWindowPos(dialog, nullptr, owner.left + (owner.right - owner.left - width) / 2,
               owner.top + (owner.bottom - owner.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(dialog, L"About Tellurin Symmetry Tool");

  Child(dialog, L"STATIC", L"", SS_OWNERDRAW, scale.twipsRect(120, 240, 780, 780), kIconBox, state.font);
  Child(dialog, L"STATIC", L"Tellurin Symmetry Tool", SS_LEFT | SS_NOPREFIX, scale.twipsRect(1050, 240, 4092, 480),
        -1, state.titleFont);
  Child(dialog, L"STATIC", L"Version 1.5", SS_LEFT | SS_NOPREFIX, scale.twipsRect(1050, 780, 4092, 330), -1,
        state.font);
  // The description may run into the free space above the rule when the font is wide.
  Child(dialog, L"STATIC",
        L"This tool converts Tellurin Level Data files into two or four-way symmetrical levels. Note all land and "
        L"objects not located in the replicated sector of the map will be lost.",
        SS_LEFT | SS_NOPREFIX, scale.twipsRect(1050, 1125, 4095, 2520 - 1125 - 60), -1, state.font);
  RECT rule = scale.twipsRect(0, 2520, 5880, 0);
  rule.bottom = rule.top + 2;
  Child(dialog, L"STATIC", L"", SS_ETCHEDHORZ, rule, -1, state.font);
  Child(dialog, L"STATIC", L"\u00A9 2026 The Tellurin Symmetry Tool project", SS_LEFT | SS_NOPREFIX,
        scale.twipsRect(240, 2640, 3870, 345), -1, state.font);
  HWND ok = Child(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, scale.twipsRect(4245, 2640, 1467, 345),
                  IDOK, state.font);
  SetFocus(ok);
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
  if (GetIconInfo(state.icon, &info)) {
    BITMAP bitmap{};
    if (GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap)) size = bitmap.bmWidth;
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  }
  DrawIconEx(item.hDC, (box.left + box.right - size) / 2, (box.top + box.bottom - size) / 2, state.icon, size, size,
             0, nullptr, DI_NORMAL);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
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
    DLGTEMPLATE header;
    std::uint16_t menu = 0;
    std::uint16_t type = 0;
    std::uint16_t title = 0;
  } box{};
  box.header.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  box.header.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  box.header.cx = 200;
  box.header.cy = 100;
  AboutState state;
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &box.header, owner, AboutProc,
                          reinterpret_cast<LPARAM>(&state));
  if (state.font != nullptr) DeleteObject(state.font);
  if (state.titleFont != nullptr) DeleteObject(state.titleFont);
  if (state.icon != nullptr) DestroyIcon(state.icon);
}

}  // namespace tellurin::win32
