/*
 * Drives a frame, a heading and a list box, all three direct children of the main window. create()
 * has to come first, because the controls start without a size and hidden: place() gives them
 * their bounds and show() makes them visible. setList() keeps a copy of the lines, so that a new
 * current line alone only moves the selection. The main window calls chosen() when the list
 * notifies it.
 */
#include "window/win32/FindingsPanel.h"

#include <algorithm>

#include "window/win32/Layout.h"

namespace tellurin::win32 {

void FindingsPanel::create(HWND window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  frame_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, window, nullptr, instance, nullptr);
  heading_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window, nullptr, instance,
                             nullptr);
  // LBS_NOTIFY is what makes the list send its selection changes and double clicks to the window
  // as WM_COMMAND; without it a click would go unreported.
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                          WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
                          0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFindingsListId)), instance, nullptr);
}

void FindingsPanel::show(bool shown) {
  shown_ = shown;
  for (HWND control : {frame_, heading_, list_}) ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

// The inset is in pixels at 96 DPI like the panel, and PlaceControl scales the result. A panel 300
// wide leaves 290 inside; one 8 wide would give -2, so it is held at 0.
void FindingsPanel::place(const PixelRect& panel, const Scale& scale, HFONT font) {
  const auto put = [&scale, font](HWND control, const PixelRect& rect) { PlaceControl(control, rect, scale, font); };
  constexpr int kInset = 5;
  put(frame_, panel);
  const FindingsPanelLayout inner =
      LayOutFindingsPanel({panel.left + kInset, panel.top + kInset, std::max(0, panel.width - 2 * kInset),
                           std::max(0, panel.height - 2 * kInset)});
  put(heading_, inner.heading);
  put(list_, inner.list);
}

void FindingsPanel::setList(const std::wstring& heading, const std::vector<std::wstring>& lines,
                            std::optional<std::size_t> current) {
  // The static shows the counts' line breaks as the system's.
  std::wstring shown;
  for (const wchar_t c : heading) {
    if (c == L'\n') shown += L'\r';
    shown += c;
  }
  SetWindowTextW(heading_, shown.c_str());
  // Filled anew only when the findings changed: a step keeps the list where it is scrolled.
  if (lines != lines_) {
    lines_ = lines;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    // Lines longer than the list scroll sideways: the list is told how wide the widest is.
    const HDC dc = GetDC(list_);
    // A fresh DC holds the system font, so the list's own is selected for the measuring; the old
    // one goes back before the DC is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const std::wstring& line : lines_) {
      SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      SIZE extent{};
      GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
      widest = std::max(widest, extent.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    SendMessageW(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }
  // No current line, or one past the end, passes -1, which clears the selection. LB_SETCURSEL
  // sends no LBN_SELCHANGE, so this does not come back as a choice by the user.
  SendMessageW(list_, LB_SETCURSEL, current && *current < lines_.size() ? static_cast<WPARAM>(*current) : -1, 0);
}

std::optional<std::size_t> FindingsPanel::chosen() const {
  const LRESULT at = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  if (at == LB_ERR || at < 0) return std::nullopt;
  return static_cast<std::size_t>(at);
}

}  // namespace tellurin::win32
