/*
 * Shows a balance table in a modeless window that belongs to an owner, and renews it in place.
 * ShowBalanceWindow finds or creates the window, stores the table and its plain text in a state
 * attached to the window, then fills the list and fits columns and window. Painting and copying
 * happen later, from window messages, and read that state. WM_CREATE makes the state and
 * WM_DESTROY deletes it and tells the owner. The window is fitted last because its size is
 * measured from the list's row count and column widths.
 */
#include "window/win32/BalanceWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "window/StoredPlacement.h"
#include "window/win32/ControlIds.h"
#include "window/win32/Dpi.h"
#include "window/win32/OwnedWindow.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {

namespace {

// Names the window class for registering and creating it, for finding an open window, and for
// telling its keyboard messages from those of other windows.
constexpr wchar_t kBalanceClass[] = L"TellurinBalanceWindow";
constexpr COLORREF kDiffersBackground = RGB(255, 214, 214);
constexpr COLORREF kHeadingBackground = RGB(232, 232, 232);
constexpr int kMargin = 8;  // pixels at 96 DPI
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;
constexpr int kBottomHeight = 44;  // under the list: the button, and three lines of a wrapped verdict
constexpr int kCellPadding = 16;   // what a list cell adds to its text's width

// What the window shows, kept with it for drawing and copying.
struct BalanceState {
  // The window's own table: rows are painted long after ShowBalanceWindow has returned.
  BalanceTable table;
  std::wstring text;  // as Copy puts it on the clipboard
  HFONT font = nullptr;
  HFONT bold = nullptr;
  // The controls hold these fonts without owning them, so the state is what releases them.
  ~BalanceState() {
    DeleteObject(font);
    DeleteObject(bold);
  }
};

// Null before WM_CREATE has stored the state and again after WM_DESTROY has cleared it. Code that
// messages can reach at such times has to check.
BalanceState* StateOf(HWND window) { return reinterpret_cast<BalanceState*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// The owner's views that show, on the screen: what the window must not cover.
RECT ViewsOnScreen(HWND owner) {
  // UnionRect ignores an empty rectangle, so the first view found is taken as it is and not
  // stretched to the screen's corner. With no visible view the result stays empty.
  RECT views{};
  for (const Control id : {Control::Picture1, Control::Picture2}) {
    HWND view = GetDlgItem(owner, ControlId(id));
    RECT box{};
    if (view == nullptr || !IsWindowVisible(view) || !GetWindowRect(view, &box)) continue;
    UnionRect(&views, &views, &box);
  }
  return views;
}

// The work area leaves out the taskbar. The nearest monitor is taken, so a window that lies off
// every screen still gets an area.
RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless the size is set beforehand.
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// Drops leading blanks only: "  Robots" becomes "Robots", and a label of nothing but blanks
// becomes empty.
std::wstring Trimmed(const std::string& label) {
  const std::size_t start = label.find_first_not_of(' ');
  return Widen(start == std::string::npos ? std::string() : label.substr(start));
}

// Column 0 is the row's name, the players follow from 1. The message takes the row from wParam and
// the list keeps its own copy of the text, so the cast never leads to a write and a temporary
// string will do.
void SetCell(HWND list, int row, int column, const std::wstring& text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The rows and their cells; a table of as many rows as before is written in
// place, so that the list stays scrolled where the user left it.
void FillList(HWND list, const BalanceTable& table) {
  // Drawing is off while the cells change, so that the list does not flicker. Turning it on again
  // repaints nothing by itself, hence the InvalidateRect at the end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const int rows = static_cast<int>(table.rows.size());
  // A newly created list has no items, so its first table with rows takes the inserting path;
  // later tables with the same number of rows only overwrite texts.
  const bool inPlace = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows;
  if (!inPlace) SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (int r = 0; r < rows; ++r) {
    const BalanceTable::Row& row = table.rows[static_cast<std::size_t>(r)];
    const std::wstring label = Trimmed(row.label);
    if (!inPlace) {
      // An inserted item carries only its name in column 0; the player cells are set below on both
      // paths.
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = r;
      item.pszText = const_cast<wchar_t*>(label.c_str());
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    } else {
      SetCell(list, r, 0, label);
    }
    // A heading's cells are written as empty, not left out: when written in place, the row may
    // still hold the numbers of an earlier table.
    for (int p = 0; p < kPlayerCount; ++p)
      SetCell(list, r, 1 + p, row.heading ? std::wstring() : Widen(row.cells[static_cast<std::size_t>(p)]));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Measured in the list's regular font and without any cell padding; FitColumns adds the allowance
// for both.
int TextWidth(HWND list, const std::wstring& text) {
  return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

// Each column as wide as its widest cell; the row names' column as its
// widest name: the section titles run across the row and widen nothing.
void FitColumns(HWND list, const BalanceTable& table, const Scale& scale) {
  // A text 60 pixels wide gives a column of 60 + 6 + 16 = 82 pixels at 96 DPI: a tenth for the
  // bold font, then the padding.
  int names = 0;
  for (const BalanceTable::Row& row : table.rows)
    if (!row.heading) names = std::max(names, TextWidth(list, Trimmed(row.label)));
  // The bold rows are a little wider.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, names + names / 10 + scale.pixels(kCellPadding));
  for (int p = 0; p < kPlayerCount; ++p) {
    // Starts from the column's title, so that a player's name is not cut off above short numbers.
    int widest = TextWidth(list, Widen(table.columns[static_cast<std::size_t>(p)]));
    for (const BalanceTable::Row& row : table.rows)
      widest = std::max(widest, TextWidth(list, Widen(row.cells[static_cast<std::size_t>(p)])));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(1 + p),
                 widest + widest / 10 + scale.pixels(kCellPadding));
  }
}

// Runs up to and including kPlayerCount, since the names' column comes before the players'.
int ColumnsWidth(HWND list) {
  int width = 0;
  for (int c = 0; c <= kPlayerCount; ++c) width += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  return width;
}

// The window's outer size that shows the whole table without scroll bars.
SIZE WholeTableSize(HWND window, HWND list) {
  const Scale scale(WindowDpi(window));
  // LVM_GETITEMRECT reads from the left field which part of the item to measure. For an empty list
  // the call fails and the rectangle keeps a height of zero, which fits zero rows.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int dpi = static_cast<int>(scale.dpi());
  // The list's sunken edge on both sides, and two pixels to spare.
  const int edges = 2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi) + 2;
  // Room for both scroll bars is included, because one that appeared would take space from the
  // other direction and bring up the second. The rest mirrors LayOut: two margins across; three
  // margins and the bottom strip down, 3 * 8 + 44 = 68 pixels at 96 DPI. A change to the layout
  // must be made here too.
  RECT outer{0, 0, ColumnsWidth(list) + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) + edges + 2 * scale.pixels(kMargin),
             (row.bottom - row.top) * rows + (header.bottom - header.top) + edges +
                 GetSystemMetricsForDpi(SM_CYHSCROLL, dpi) + scale.pixels(kBottomHeight + 3 * kMargin)};
  // The style has to match the one ShowBalanceWindow creates the window with, or the frame is
  // reckoned wrongly.
  AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0, scale.dpi());
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void LayOut(HWND window, int width, int height) {
  const Scale scale(WindowDpi(window));
  const int margin = scale.pixels(kMargin);
  const int buttonWidth = scale.pixels(kButtonWidth);
  const int buttonHeight = scale.pixels(kButtonHeight);
  // For an inside area of 640 by 480 at 96 DPI this is 480 - 8 - 44 = 428. The list then runs from
  // 8 to 420, the verdict is 640 - 24 - 110 = 506 wide, and the button starts at 522.
  const int bottom = height - margin - scale.pixels(kBottomHeight);
  // The lower limit of zero matters when the window is smaller than its margins, where the
  // differences would be negative.
  MoveWindow(GetDlgItem(window, kBalanceListId), margin, margin, std::max(0, width - 2 * margin),
             std::max(0, bottom - 2 * margin), TRUE);
  // The verdict wraps in a narrow window.
  MoveWindow(GetDlgItem(window, kBalanceVerdictId), margin, bottom, std::max(0, width - 3 * margin - buttonWidth),
             scale.pixels(kBottomHeight), TRUE);
  MoveWindow(GetDlgItem(window, kBalanceCopyId), width - margin - buttonWidth, bottom, buttonWidth, buttonHeight, TRUE);
}

void CopyText(HWND window, const std::wstring& text) {
  // Fails while another window holds the clipboard open; nothing is copied then and the old
  // contents stay.
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  // Counts the closing null, which CF_UNICODETEXT requires: three characters take 4 * 2 = 8 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the memory belongs to the system and must not be freed here;
    // only after a failure is it still ours.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

// Rows that differ in bold on pink; a section's title in bold across its row.
LRESULT DrawRow(HWND window, NMLVCUSTOMDRAW* draw) {
  const BalanceState* state = StateOf(window);
  // The list asks once before painting as a whole. Without this answer it would not ask again for
  // each row, and no row would be marked.
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (state == nullptr || draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const auto index = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
  // The item number is used as an index into the table, so a row the table does not have is left
  // to the list's own drawing.
  if (index >= state->table.rows.size()) return CDRF_DODEFAULT;
  const BalanceTable::Row& row = state->table.rows[index];
  // The title is painted over the full width of the row, not just the names' column.
  // CDRF_SKIPDEFAULT then keeps the list from drawing its own cells on top.
  if (row.heading) {
    RECT box{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(draw->nmcd.hdr.hwndFrom, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&box));
    const HBRUSH fill = CreateSolidBrush(kHeadingBackground);
    FillRect(draw->nmcd.hdc, &box, fill);
    DeleteObject(fill);
    const HGDIOBJ old = SelectObject(draw->nmcd.hdc, state->bold);
    SetBkMode(draw->nmcd.hdc, TRANSPARENT);
    SetTextColor(draw->nmcd.hdc, GetSysColor(COLOR_WINDOWTEXT));
    // Multiplied before dividing: 144 * 6 / 96 = 9 pixels at 144 DPI, where 144 / 96 first would
    // round down to 1 and give 6.
    box.left += WindowDpi(window) * 6 / USER_DEFAULT_SCREEN_DPI;
    const std::wstring title = Trimmed(row.label);
    DrawTextW(draw->nmcd.hdc, title.c_str(), static_cast<int>(title.size()), &box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The device context is the list's, so its own font goes back before returning.
    SelectObject(draw->nmcd.hdc, old);
    return CDRF_SKIPDEFAULT;
  }
  if (!row.differs) return CDRF_DODEFAULT;
  // The list paints this row itself, with the colour set here. It takes up the newly selected font
  // only because CDRF_NEWFONT is returned.
  draw->clrTextBk = kDiffersBackground;
  SelectObject(draw->nmcd.hdc, state->bold);
  return CDRF_NEWFONT;
}

LRESULT CALLBACK BalanceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const HINSTANCE instance = reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance;
      // Held by the smart pointer until the window takes it over at the end of this case; from
      // then on WM_DESTROY is what deletes it.
      auto state = std::make_unique<BalanceState>();
      const UINT dpi = WindowDpi(window);
      state->font = CreateMessageFont(dpi);
      // The bold font is the message font with only its weight changed, so both agree in face and
      // size.
      LOGFONTW bold{};
      GetObjectW(state->font, sizeof bold, &bold);
      bold.lfWeight = FW_BOLD;
      state->bold = CreateFontIndirectW(&bold);
      // The three controls start with no size; LayOut places them when WM_SIZE arrives.
      const HWND list = CreateWindowExW(
          WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_NOSORTHEADER, 0, 0,
          0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBalanceListId)), instance, nullptr);
      SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
      const HWND verdict =
          CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBalanceVerdictId)), instance, nullptr);
      const HWND copy =
          CreateWindowExW(0, L"BUTTON", L"&Copy as Text", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, window,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBalanceCopyId)), instance, nullptr);
      for (const HWND control : {list, verdict, copy})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
      return 0;
    }
    case WM_SIZE:
      LayOut(window, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SETFOCUS:
      // Focus given to the window itself goes on to the list, so that the arrow keys scroll at
      // once.
      SetFocus(GetDlgItem(window, kBalanceListId));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == kBalanceListId && header->code == NM_CUSTOMDRAW)
        return DrawRow(window, reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kBalanceCopyId) {
        if (const BalanceState* state = StateOf(window)) CopyText(window, state->text);
        return 0;
      }
      if (LOWORD(wParam) == IDCANCEL) {  // Esc
        DestroyWindow(window);
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_DESTROY:
      // The pointer is cleared after the deletion because messages can still arrive while the
      // child controls are being destroyed; they then find no state.
      delete StateOf(window);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      // Posted rather than sent, so the owner acts on it after this handler has returned.
      PostMessageW(GetWindow(window, GW_OWNER), kBalanceClosedMessage, 0, 0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void AddColumns(HWND list, const BalanceTable& table) {
  for (int c = 0; c <= kPlayerCount; ++c) {
    const std::wstring title = c == 0 ? std::wstring() : Widen(table.columns[static_cast<std::size_t>(c - 1)]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    // Numbers are aligned right so that their digits stand under each other.
    column.fmt = c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    column.iSubItem = c;
    column.pszText = const_cast<wchar_t*>(title.c_str());
    if (SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0) == 0) {
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    } else {
      SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
  }
}

// Opened: beside the owner, as large as the table where the screen allows,
// never over the views. Open: wider when the table grew wider, rightwards
// and within the screen, never moved.
void FitWindow(HWND window, HWND owner, bool opened) {
  const SIZE wanted = WholeTableSize(window, GetDlgItem(window, kBalanceListId));
  const RECT work = WorkAreaOf(owner);
  // An open window only ever grows: a table that needs less width leaves it as it is.
  if (!opened) {
    RECT now{};
    GetWindowRect(window, &now);
    if (wanted.cx <= now.right - now.left) return;
    // A window from 300 to 900 that wants 800 pixels, with the work area ending at 1000, gets
    // min(800, 700) = 700. Were the work area to end at 850, the outer maximum would keep the
    // present 600 instead of shrinking it.
    const int width = std::max<int>(now.right - now.left, std::min<int>(wanted.cx, work.right - now.left));
    SetWindowPos(window, nullptr, 0, 0, width, now.bottom - now.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    return;
  }
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  const RECT views = ViewsOnScreen(owner);
  const ScreenRect placed =
      PlaceBeside({ownerRect.left, ownerRect.top, ownerRect.right, ownerRect.bottom}, wanted.cx, wanted.cy,
                  {work.left, work.top, work.right, work.bottom}, {views.left, views.top, views.right, views.bottom});
  SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND FindBalanceWindow(HWND owner) { return FindOwnedWindow(owner, kBalanceClass); }

void ShowBalanceWindow(HWND owner, const BalanceTable& table, const std::string& levelName) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Comes before the creation below, which needs the class registered.
  RegisterOwnedWindowClass(instance, owner, kBalanceClass, BalanceWindowProc, COLOR_BTNFACE);
  HWND window = FindBalanceWindow(owner);
  const bool opened = window == nullptr;
  if (opened) {
    const Scale scale(WindowDpi(owner));
    // An owned window: it stays above the main window, and closes with it.
    window = CreateWindowExW(0, kBalanceClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             scale.pixels(640), scale.pixels(560), owner, nullptr, instance, nullptr);
    if (window == nullptr) return;
  }
  // Set by WM_CREATE, which has run by the time CreateWindowExW returns. The table is stored
  // before the list is filled, since painting a row looks it up here.
  BalanceState* state = StateOf(window);
  state->table = table;
  state->text = Widen(levelName + "\n" + BalanceTableText(table));
  SetWindowTextW(window, Widen("Balance - " + levelName).c_str());
  const HWND list = GetDlgItem(window, kBalanceListId);
  AddColumns(list, table);
  FillList(list, table);
  FitColumns(list, table, Scale(WindowDpi(window)));
  SetDlgItemTextW(window, kBalanceVerdictId, Widen(table.verdict).c_str());
  FitWindow(window, owner, opened);
  // The balance follows every edit: renewed in place, it does not take the focus.
  if (opened) {
    // The window was created hidden and is shown only now, filled and in its final place.
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
  }
}

bool PreTranslateBalanceMessage(MSG& message) {
  // Restricts the dialog keys to this window; otherwise Tab and Esc pressed in other windows would
  // be taken from them.
  if (!RootIsOfClass(message.hwnd, kBalanceClass)) return false;
  // The message is usually meant for the list or the button, so the dialog handling is given their
  // top window. It turns Esc into the IDCANCEL command that the window procedure answers by
  // closing.
  return IsDialogMessageW(GetAncestor(message.hwnd, GA_ROOT), &message) != FALSE;
}

}  // namespace tellurin::win32
