// The main window's controls: created once, placed and given their font at
// the DPI of the monitor the window is on, again whenever that changes.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "window/Editor.h"
#include "window/win32/CaptionFit.h"
#include "window/win32/ControlIds.h"
#include "window/win32/Layout.h"
#include "window/win32/Menus.h"
#include "window/win32/MainWindow.h"
#include "window/win32/ResourceIds.h"
#include "window/win32/ViewBox.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

// Not clipping its children: group boxes leave their inside to the window's background.
constexpr DWORD kMainStyle = WS_OVERLAPPEDWINDOW;
constexpr COLORREF kToolbarMask = RGB(255, 0, 255);

struct ControlClass {
  const wchar_t* type;
  DWORD style;
  DWORD extendedStyle;
};

ControlClass ClassFor(const ControlRow& row, bool firstOfGroup) {
  const DWORD group = firstOfGroup ? WS_GROUP | WS_TABSTOP : 0;
  switch (row.kind) {
    case ControlKind::Frame:
      return {L"BUTTON", BS_GROUPBOX | WS_GROUP, 0};
    case ControlKind::Radio:
      return {L"BUTTON", BS_AUTORADIOBUTTON | group, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0};
    case ControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0};
    case ControlKind::Label:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP, 0};
    // Notifying, so that the pointer over it reaches its tooltip.
    case ControlKind::CentredLabel:
      return {L"STATIC", SS_CENTER | SS_ENDELLIPSIS | SS_NOPREFIX | SS_NOTIFY | WS_GROUP, 0};
    // It can be clicked into, but Tab passes it by.
    case ControlKind::StepBox:
      return {L"EDIT", ES_CENTER | ES_AUTOHSCROLL | WS_GROUP, WS_EX_CLIENTEDGE};
    case ControlKind::ScrollBar:
      return {L"SCROLLBAR", SBS_HORZ | WS_GROUP | WS_TABSTOP, 0};
    case ControlKind::Logo:
      return {L"STATIC", SS_OWNERDRAW | WS_BORDER | WS_GROUP, 0};
    case ControlKind::View:
      return {kViewBoxClass, WS_GROUP, WS_EX_CLIENTEDGE};
    default:
      return {L"STATIC", 0, 0};
  }
}

// An option button or check box grows to show its whole caption, as far as the layout lets it.
RECT FittedPlace(HWND control, const ControlRow& row, const Scale& scale, HFONT font) {
  RECT rect = PlaceOf(row, scale);
  const std::optional<GrowLimit> limit = GrowLimitOf(row);
  if (!limit) return rect;
  const RECT room = CaptionRoom(row.kind, rect, scale);
  const int margin = (rect.right - rect.left) - (room.right - room.left);
  const int needed = margin + CaptionExtent(control, font, Widen(row.caption)).cx;
  const int limitRight = scale.twips(limit->twips) - scale.pixels(limit->lessPixels);
  rect.right = rect.left + GrownWidth(rect.right - rect.left, needed, limitRight - rect.left);
  return rect;
}

HWND CreateToolbar(HWND window) {
  // It keeps off the brush's radius box that stands on it (WS_CLIPSIBLINGS).
  HWND toolbar =
      CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                          CCS_NODIVIDER | CCS_NOPARENTALIGN,
                      0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(Control::tbToolBar))),
                      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // The toolbar pictures lie in the bitmap strips in the order of the command rows.
  std::vector<TBBUTTON> buttons;
  int picture = 0;
  for (const CommandRow& row : CommandRows()) {
    if (row.toolbarName == nullptr) continue;
    if (row.toolbarGapBefore) {
      TBBUTTON gap{};
      gap.fsStyle = BTNS_SEP;
      buttons.push_back(gap);
    }
    TBBUTTON button{};
    button.iBitmap = picture++;
    button.idCommand = CommandId(row.id);
    button.fsState = static_cast<BYTE>(TBSTATE_ENABLED | (row.checked ? TBSTATE_CHECKED : 0));
    button.fsStyle = row.checkable ? BTNS_CHECK : BTNS_BUTTON;
    buttons.push_back(button);
  }
  SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  return toolbar;
}

}  // namespace

void MainWindow::createControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // In the order of the rows, which is the order Tab visits them.
  Control previousGroup = Control::None;
  for (const ControlRow& row : MainControlRows()) {
    if (row.kind == ControlKind::Toolbar) {
      CreateToolbar(window_);
      createToolControls();
      continue;
    }
    if (row.kind == ControlKind::Rule) continue;  // painted by the window (paintRule)
    // Option buttons of one frame form one group; its first button starts it.
    const bool firstOfGroup = row.kind != ControlKind::Radio || row.frame != previousGroup;
    previousGroup = row.kind == ControlKind::Radio ? row.frame : Control::None;
    const ControlClass type = ClassFor(row, firstOfGroup);
    CreateWindowExW(type.extendedStyle, type.type, Widen(row.caption).c_str(), WS_CHILD | WS_VISIBLE | type.style, 0, 0,
                    0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(row.id))), instance, nullptr);
  }

  captionTips_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  for (const Control label : {Control::Label2, Control::Label1}) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control(label));
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(captionTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  // The step bar's range; what the choices show the editor sets when it starts.
  const ValueRange steps = *RowOf(Control::HScroll1).range;
  SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE | SIF_POS, steps.first, steps.last, 0, steps.start, 0};
  SetScrollInfo(control(Control::HScroll1), SB_CTL, &range, FALSE);

  logo_ =
      static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void MainWindow::applyScale(UINT dpi) {
  scale_ = Scale(dpi);

  // The toolbar: its pictures doubled from 150 % on, its height from the layout.
  HWND toolbar = control(Control::tbToolBar);
  const TwipsPlace bar = RowOf(Control::tbToolBar).place;
  const bool large = dpi >= USER_DEFAULT_SCREEN_DPI * 3 / 2;
  const int image = large ? 32 : 16;
  HIMAGELIST oldImages = toolbarImages_;
  toolbarImages_ = ImageList_Create(image, image, ILC_COLOR24 | ILC_MASK, 2, 0);
  HBITMAP strip = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                  MAKEINTRESOURCEW(large ? IDB_TOOLBAR32 : IDB_TOOLBAR16), IMAGE_BITMAP,
                                                  0, 0, LR_CREATEDIBSECTION));
  ImageList_AddMasked(toolbarImages_, strip, kToolbarMask);
  DeleteObject(strip);
  SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages_));
  SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(image + scale_.pixels(8), image + scale_.pixels(7)));
  SetWindowPos(toolbar, nullptr, 0, 0, scale_.twips(bar.width), scale_.twips(bar.height),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (oldImages != nullptr) ImageList_Destroy(oldImages);
  placeToolControls();
  // The views first, so that the controls' captions are measured beside them at this scale.
  layOutViews();

  // The layout was drawn for a narrower face than most systems' message font:
  // the captions fit as the layout's rule says (controls grow, then the font narrows).
  const bool fitted = FitFont([&](const FontStep& step) {
    HFONT candidate = CreateMessageFont(dpi, scale_.pixels(step.smaller), step.stretch);
    placeControls(candidate);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = candidate;
    return ClippedCaptions(window_).empty();
  });
  if (!fitted) {  // nothing fits: the system's font as it is, cut where it must be
    HFONT plain = CreateMessageFont(dpi);
    placeControls(plain);
    DeleteObject(font_);
    font_ = plain;
  }
  // Whether a view caption is cut depends on the font: its tooltip follows.
  for (const Control label : {Control::Label2, Control::Label1}) {
    const auto given = viewCaptions_.find(label);
    if (given != viewCaptions_.end()) {
      const std::pair<std::wstring, std::wstring> caption = given->second;
      setViewCaption(label, caption.first, caption.second);
    } else {
      setViewCaption(label, WindowText(control(label)));
    }
  }
  layOutViews();
  InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::placeControls(HFONT font) {
  for (const ControlRow& row : MainControlRows()) {
    if (row.kind == ControlKind::Toolbar || row.kind == ControlKind::Rule) continue;
    HWND handle = control(row.id);
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The views and their captions take their places as the window grows (layOutViews).
    if (row.kind == ControlKind::View || row.kind == ControlKind::CentredLabel) continue;
    const RECT rect = FittedPlace(handle, row, scale_, font);
    SetWindowPos(handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainWindow::createToolControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)), instance, nullptr);
  // The brush's radius beside the tool buttons: a number box with arrows.
  radiusLabel_ = CreateWindowExW(0, L"STATIC", L"Radius:", WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_CENTERIMAGE, 0, 0, 0,
                                 0, window_, nullptr, instance, nullptr);
  radiusBox_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"4", WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_CENTER, 0, 0, 0, 0,
                      window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRadiusBoxId)), instance, nullptr);
  radiusArrows_ =
      CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                      WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0,
                      0, 0, window_, nullptr, instance, nullptr);
  SendMessageW(radiusArrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(radiusBox_), 0);
  SendMessageW(radiusArrows_, UDM_SETRANGE32, kMinBrushRadius, kMaxBrushRadius);
  // Above the toolbar, which they stand on.
  for (HWND over : {radiusLabel_, radiusBox_, radiusArrows_})
    SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  objectPanel_.create(window_);
  findingsPanel_.create(window_);
}

void MainWindow::placeToolControls() {
  HWND toolbar = control(Control::tbToolBar);
  const int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  RECT last{};
  SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
  const int height = scale_.pixels(20);
  const int top = last.top + (last.bottom - last.top - height) / 2;
  const int labelWidth = scale_.pixels(48);
  SetWindowPos(radiusLabel_, HWND_TOP, last.right + scale_.pixels(4), top, labelWidth, height, SWP_NOACTIVATE);
  SetWindowPos(radiusBox_, HWND_TOP, last.right + scale_.pixels(8) + labelWidth, top, scale_.pixels(44), height,
               SWP_NOACTIVATE);
  SendMessageW(radiusArrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(radiusBox_), 0);
  for (HWND control : {radiusLabel_, radiusBox_, status_})
    SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

int MainWindow::statusHeight() const {
  if (status_ == nullptr) return 0;
  RECT bar{};
  GetWindowRect(status_, &bar);
  return bar.bottom - bar.top;
}

void MainWindow::showBrushRadius(int radius) {
  settingRadius_ = true;
  SendMessageW(radiusArrows_, UDM_SETPOS32, 0, radius);
  settingRadius_ = false;
}

void MainWindow::radiusTyped() {
  if (settingRadius_ || editor_ == nullptr) return;
  BOOL read = FALSE;
  const UINT radius = GetDlgItemInt(window_, kRadiusBoxId, &read, FALSE);
  if (read && radius >= static_cast<UINT>(kMinBrushRadius) && radius <= static_cast<UINT>(kMaxBrushRadius))
    editor_->BrushRadiusChosen(static_cast<int>(radius));
}

void MainWindow::setStatusText(const std::wstring& text) {
  statusText_ = text;
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindow::setCommandCaption(Command command, const std::wstring& caption, const std::wstring& detail) {
  const UINT id = static_cast<UINT>(CommandId(command));
  const auto menu = itemMenus_.find(id);
  if (menu != itemMenus_.end()) SetItemCaption(menu->second, id, caption);
  itemDetails_[id] = detail;
}

SIZE MainWindow::outerFor(int insideWidth, int insideHeight) const {
  RECT outer{0, 0, insideWidth, insideHeight + statusHeight()};
  AdjustWindowRectExForDpi(&outer, kMainStyle, TRUE, WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT, scale_.dpi());
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void MainWindow::layOutViews() {
  RECT inside{};
  GetClientRect(window_, &inside);
  // The layout is in pixels at 96 DPI; this monitor's scale turns them into its own.
  const auto at96 = [this](int pixels) {
    return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(scale_.dpi()));
  };
  // The status line keeps the bottom of the window.
  SendMessageW(status_, WM_SIZE, 0, 0);
  const ViewsLayout layout = LayOutViews(at96(inside.right), at96(inside.bottom - statusHeight()), !southHidden_,
                                         objectPanel_.shown(), findingsPanel_.shown());
  if (objectPanel_.shown()) objectPanel_.place(layout.panel, scale_, font_);
  if (findingsPanel_.shown()) findingsPanel_.place(layout.findings, scale_, font_);
  const auto place = [this](Control id, const PixelRect& rect) {
    SetWindowPos(control(id), nullptr, scale_.pixels(rect.left), scale_.pixels(rect.top), scale_.pixels(rect.width),
                 scale_.pixels(rect.height), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(Control::Label2, layout.northLabel);
  place(Control::Picture1, layout.north);
  place(Control::Label1, layout.southLabel);
  place(Control::Picture2, layout.south);
  // The toolbar runs the window's width.
  const TwipsPlace bar = RowOf(Control::tbToolBar).place;
  SetWindowPos(control(Control::tbToolBar), nullptr, 0, 0, std::max<int>(inside.right, scale_.twips(bar.width)),
               scale_.twips(bar.height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Whether a view caption is cut depends on its label's width: its tooltip follows.
  for (const Control label : {Control::Label2, Control::Label1}) {
    const auto given = viewCaptions_.find(label);
    if (given != viewCaptions_.end()) {
      const std::pair<std::wstring, std::wstring> caption = given->second;
      setViewCaption(label, caption.first, caption.second);
    }
  }
  InvalidateRect(window_, nullptr, TRUE);
  if (editor_ != nullptr)
    editor_->ViewBoxResized(ViewBoxSide(control(Control::Picture1)),
                            GetSystemMetricsForDpi(SM_CXVSCROLL, scale_.dpi()));
}

void MainWindow::showObjectPanel(bool shown) {
  objectPanel_.show(shown);
  layOutViews();
}

void MainWindow::showFindingsPanel(bool shown) {
  findingsPanel_.show(shown);
  layOutViews();
}

void MainWindow::showSouthView(bool shown) {
  southHidden_ = !shown;
  ShowWindow(control(Control::Label1), shown ? SW_SHOW : SW_HIDE);
  ShowWindow(control(Control::Picture2), shown ? SW_SHOW : SW_HIDE);
  layOutViews();
}

void MainWindow::paintRule(HDC dc) {
  // A line in the dark shadow colour under the toolbar.
  const TwipsPlace line = RowOf(Control::Line1).place;
  const int top = scale_.twips(line.top);
  RECT inside{};
  GetClientRect(window_, &inside);
  const int right = std::max<int>(inside.right, scale_.twips(line.left + line.width) + 1);
  RECT rule{scale_.twips(line.left), top, right, top + scale_.pixels(1)};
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
