// The main window's controls: created once, placed and given their font at
// the DPI of the monitor the window is on, again whenever that changes.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "window/Editor.h"
#include "window/win32/CaptionFit.h"
#include "window/win32/CommandIds.h"
#include "window/win32/Layout.h"
#include "window/win32/MainWindow.h"
#include "window/win32/ResourceIds.h"
#include "window/win32/ViewBox.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

// Not clipping its children: group boxes leave their inside to the window's background.
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr COLORREF kToolbarMask = RGB(255, 0, 255);

struct ControlClass {
  const wchar_t* type;
  DWORD style;
  DWORD extendedStyle;
};

ControlClass ClassFor(const ControlPlace& place, bool firstOfGroup) {
  const DWORD group = firstOfGroup ? WS_GROUP | WS_TABSTOP : 0;
  switch (place.kind) {
    case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX | WS_GROUP, 0};
    case ControlKind::Radio: return {L"BUTTON", BS_AUTORADIOBUTTON | group, 0};
    case ControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0};
    case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0};
    case ControlKind::Label: return {L"STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP, 0};
    // Notifying, so that the pointer over it reaches its tooltip.
    case ControlKind::CentredLabel:
      return {L"STATIC", SS_CENTER | SS_ENDELLIPSIS | SS_NOPREFIX | SS_NOTIFY | WS_GROUP, 0};
    case ControlKind::StepBox:
      return {L"EDIT", ES_CENTER | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::ScrollBar: return {L"SCROLLBAR", SBS_HORZ | WS_GROUP | WS_TABSTOP, 0};
    case ControlKind::Logo: return {L"STATIC", SS_OWNERDRAW | WS_BORDER | WS_GROUP, 0};
    case ControlKind::View: return {kViewBoxClass, WS_GROUP, 0};
  }
  return {L"STATIC", 0, 0};
}

// How far an option button or check box may grow to show its whole caption:
// an owner button up to the next column, a mode button to its frame's inner
// edge, a check box up to the Mirror button.
int GrowLimit(const ControlPlace& place, const Scale& scale) {
  if (place.id >= OwnerId(0, 0) && place.id <= OwnerId(3, 3)) {
    const int column = (place.id - OwnerId(0, 0)) % 4;
    const RECT rect = PlaceOf(place, scale);
    return column < 3 ? rect.left + scale.twips(480) - 1 : PlaceOf(*FindPlace(place.frame), scale).right - scale.pixels(3);
  }
  if (place.frame != 0) return PlaceOf(*FindPlace(place.frame), scale).right - scale.pixels(3);
  return PlaceOf(*FindPlace(kSymmetry), scale).left - scale.pixels(2);
}

RECT FittedPlace(HWND control, const ControlPlace& place, const Scale& scale, HFONT font) {
  RECT rect = PlaceOf(place, scale);
  if (place.kind != ControlKind::Radio && place.kind != ControlKind::CheckBox) return rect;
  const RECT room = CaptionRoom(place.kind, rect, scale);
  const int margin = (rect.right - rect.left) - (room.right - room.left);
  const int needed = margin + CaptionExtent(control, font, place.caption).cx;
  const int limit = GrowLimit(place, scale);
  if (rect.left + needed > rect.right) rect.right = std::max<LONG>(rect.right, std::min<LONG>(rect.left + needed, limit));
  return rect;
}

HWND CreateToolbar(HWND window) {
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                                     CCS_NODIVIDER | CCS_NOPARENTALIGN,
                                 0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbar)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBBUTTON buttons[2] = {};
  buttons[0].iBitmap = 0;
  buttons[0].idCommand = kToolbarOpen;
  buttons[0].fsState = TBSTATE_ENABLED;
  buttons[0].fsStyle = BTNS_BUTTON;
  buttons[1].iBitmap = 1;
  buttons[1].idCommand = kToolbarSave;
  buttons[1].fsState = TBSTATE_ENABLED;
  buttons[1].fsStyle = BTNS_BUTTON;
  SendMessageW(toolbar, TB_ADDBUTTONSW, 2, reinterpret_cast<LPARAM>(buttons));
  return toolbar;
}

}  // namespace

void MainWindow::createControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  CreateToolbar(window_);
  int previousGroup = -1;
  for (const ControlPlace& place : MainControlPlaces()) {
    // Option buttons of one frame form one group; its first button starts it.
    const bool firstOfGroup = place.kind != ControlKind::Radio || place.frame != previousGroup;
    previousGroup = place.kind == ControlKind::Radio ? place.frame : -1;
    const ControlClass type = ClassFor(place, firstOfGroup);
    CreateWindowExW(type.extendedStyle, type.type, place.caption, WS_CHILD | WS_VISIBLE | type.style, 0, 0, 0, 0,
                    window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
  }

  captionTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                                 nullptr);
  for (const int id : {kNorthCaption, kSouthCaption}) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window_, id));
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(captionTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  // The start state of the choices.
  CheckDlgButton(window_, AxisId(2), BST_CHECKED);
  constexpr int kOwnerAtStart[4] = {1, 2, 3, 0};
  for (int group = 0; group < 4; ++group) CheckDlgButton(window_, OwnerId(group, kOwnerAtStart[group]), BST_CHECKED);
  CheckDlgButton(window_, kMirrorLand, BST_CHECKED);
  CheckDlgButton(window_, kMirrorObjects, BST_CHECKED);
  HWND scroll = GetDlgItem(window_, kStepScroll);
  SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 6, 0, 4, 0};
  SetScrollInfo(scroll, SB_CTL, &range, FALSE);

  logo_ = static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void MainWindow::applyScale(UINT dpi) {
  scale_ = Scale(dpi);

  // The toolbar: its pictures doubled from 150 % on, its height from the layout.
  HWND toolbar = GetDlgItem(window_, kToolbar);
  const bool large = dpi >= USER_DEFAULT_SCREEN_DPI * 3 / 2;
  const int image = large ? 32 : 16;
  HIMAGELIST oldImages = toolbarImages_;
  toolbarImages_ = ImageList_Create(image, image, ILC_COLOR24 | ILC_MASK, 2, 0);
  HBITMAP strip = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(large ? IDB_TOOLBAR32 : IDB_TOOLBAR16),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ImageList_AddMasked(toolbarImages_, strip, kToolbarMask);
  DeleteObject(strip);
  SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages_));
  SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(image + scale_.pixels(8), image + scale_.pixels(7)));
  SetWindowPos(toolbar, nullptr, 0, 0, scale_.twips(12075), scale_.twips(kToolbarHeightTwips),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (oldImages != nullptr) ImageList_Destroy(oldImages);

  // The layout was drawn for a narrower face than most systems' message font:
  // where a caption would be cut, the font is narrowed step by step, first in
  // width and then in size, until every caption shows whole.
  HFONT fitted = nullptr;
  for (int smaller = 0; smaller <= 2 && fitted == nullptr; ++smaller) {
    for (const int width : {100, 94, 87, 81}) {
      HFONT candidate = CreateMessageFont(dpi, scale_.pixels(smaller), width);
      placeControls(candidate);
      if (font_ != nullptr) DeleteObject(font_);
      font_ = candidate;
      if (ClippedCaptions(window_).empty()) {
        fitted = candidate;
        break;
      }
    }
  }
  if (fitted == nullptr) {  // nothing fits: the system's font as it is, cut where it must be
    HFONT plain = CreateMessageFont(dpi);
    placeControls(plain);
    DeleteObject(font_);
    font_ = plain;
  }
  // Whether a view caption is cut depends on the font: its tooltip follows.
  for (const int id : {kNorthCaption, kSouthCaption}) {
    const auto given = viewCaptions_.find(id);
    if (given != viewCaptions_.end()) {
      const std::pair<std::wstring, std::wstring> caption = given->second;
      setViewCaption(id, caption.first, caption.second);
    } else {
      setViewCaption(id, WindowText(GetDlgItem(window_, id)));
    }
  }
  resizeToInside();
  InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::placeControls(HFONT font) {
  for (const ControlPlace& place : MainControlPlaces()) {
    HWND control = GetDlgItem(window_, place.id);
    const RECT rect = FittedPlace(control, place, scale_, font);
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (place.kind == ControlKind::View) SetViewFactor(control, scale_.viewFactor());
  }
}

void MainWindow::resizeToInside() {
  RECT outer{0, 0, InsideWidthFor(outerWidthTwips_, scale_), scale_.pixels(kInsideHeight)};
  AdjustWindowRectExForDpi(&outer, kMainStyle, TRUE, WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT, scale_.dpi());
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::setOuterWidthTwips(int twips) {
  outerWidthTwips_ = twips;
  resizeToInside();
}

void MainWindow::paintRule(HDC dc) {
  // A line in the dark shadow colour under the toolbar.
  const int top = scale_.twips(kRuleTopTwips);
  RECT rule{0, top, scale_.twips(kRuleRightTwips) + 1, top + scale_.pixels(1)};
  FillRect(dc, &rule, GetSysColorBrush(COLOR_3DDKSHADOW));
}

void MainWindow::drawLogo(const DRAWITEMSTRUCT& item) {
  if (logo_ == nullptr) return;
  BITMAP size{};
  GetObjectW(logo_, sizeof size, &size);
  HDC memory = CreateCompatibleDC(item.hDC);
  HGDIOBJ old = SelectObject(memory, logo_);
  // The logo stretched to fill the box, smoothly.
  SetStretchBltMode(item.hDC, HALFTONE);
  SetBrushOrgEx(item.hDC, 0, 0, nullptr);
  StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
             item.rcItem.bottom - item.rcItem.top, memory, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

DWORD MainWindowStyle() { return kMainStyle; }

}  // namespace tellurin::win32
