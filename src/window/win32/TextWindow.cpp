/*
 * Shows a text in a modeless window around a read-only edit control and searches it with the
 * common Find dialog. ShowTextWindow reuses the owner's window or creates one, then sets its title
 * and text. The message loop has to offer messages to PreTranslateTextWindowMessage, which turns
 * keys into WM_COMMAND for TextWindowProc. Searches come from those commands or from the Find
 * dialog's registered message, and both end in FindNext. The Find dialog's state is a single
 * static object shared by the text windows.
 */
#include "window/win32/TextWindow.h"

#include <commdlg.h>

#include <algorithm>
#include <iterator>

#include "window/Editor.h"
#include "window/TextSearch.h"
#include "window/win32/ControlIds.h"
#include "window/win32/OwnedWindow.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {

namespace {

constexpr wchar_t kTextWindowClass[] = L"TellurinTextWindow";
constexpr wchar_t kFontProperty[] = L"TellurinTextFont";
constexpr int kTextId = 1;
constexpr int kFindCommand = 10;
constexpr int kFindNextCommand = 11;
constexpr int kFindPreviousCommand = 12;
constexpr int kCloseCommand = 13;  // Esc

// The one Find box of the program (as in Notepad), with what it was last asked.
struct FindBox {
  // FindTextW returns while its dialog stays open and goes on using this structure and the buffer
  // below, so both must outlive the call; hence the static in TheFindBox.
  FINDREPLACEW request{};
  wchar_t what[256] = {};
  HWND dialog = nullptr;
};

FindBox& TheFindBox() {
  static FindBox box;
  return box;
}

UINT FindBoxMessage() {
  static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

HACCEL TextWindowKeys() {
  static const HACCEL keys = [] {
    ACCEL table[] = {
        {FVIRTKEY | FCONTROL, 'F', kFindCommand},
        {FVIRTKEY, VK_F3, kFindNextCommand},
        {FVIRTKEY | FSHIFT, VK_F3, kFindPreviousCommand},
        {FVIRTKEY, VK_ESCAPE, kCloseCommand},
    };
    return CreateAcceleratorTableW(table, static_cast<int>(std::size(table)));
  }();
  return keys;
}

void OpenFindBox(HWND window) {
  FindBox& box = TheFindBox();
  if (box.dialog != nullptr && box.request.hwndOwner != window) {
    // The box reports to the window it was opened for: open it anew for this one.
    DestroyWindow(box.dialog);
    box.dialog = nullptr;
  }
  if (box.dialog == nullptr) {
    box.request.lStructSize = sizeof box.request;
    box.request.hwndOwner = window;
    box.request.lpstrFindWhat = box.what;
    box.request.wFindWhatLen = static_cast<WORD>(std::size(box.what));
    // Keeps the direction and case last chosen, and drops state bits such as FR_FINDNEXT or
    // FR_DIALOGTERM left from the earlier dialog.
    box.request.Flags = (box.request.Flags & (FR_DOWN | FR_MATCHCASE)) | FR_HIDEWHOLEWORD;
    // With nothing searched for yet, the direction starts as down.
    if (box.what[0] == L'\0') box.request.Flags |= FR_DOWN;
    box.dialog = FindTextW(&box.request);
  }
  if (box.dialog != nullptr) {
    ShowWindow(box.dialog, SW_SHOW);
    SetFocus(box.dialog);
  }
}

// Selects the next occurrence of what the Find box holds, in the given direction.
void FindNext(HWND window, bool down) {
  FindBox& box = TheFindBox();
  // Nothing to look for yet: F3 then opens the box instead of searching.
  if (box.what[0] == L'\0') {
    OpenFindBox(window);
    return;
  }
  HWND edit = GetDlgItem(window, kTextId);
  const std::wstring text = WindowText(edit);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring what = box.what;
  // Windows keeps its texts in UTF-16 too.
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const auto utf16 = [](const std::wstring& wide) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size());
  };
  const auto found = FindInText(utf16(text), utf16(what), start, end, down, (box.request.Flags & FR_MATCHCASE) != 0);
  if (!found) {
    const std::wstring message = L"Cannot find \"" + what + L"\".";
    // Owned by the Find box when that is open, so the message stands above it and blocks it until
    // closed.
    MessageBoxW(box.dialog != nullptr ? box.dialog : window, message.c_str(), Widen(kAppTitle).c_str(),
                MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A match of 4 characters at 12 selects 12 to 16. The next search downwards then starts from 16,
  // and one upwards looks before 12.
  SendMessageW(edit, EM_SETSEL, *found, *found + what.size());
  // Setting the selection does not scroll to it by itself.
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

// The edit control wants Windows line ends.
std::wstring WithWindowsLineEnds(const std::wstring& text) {
  std::wstring out;
  // Room for one added \r per 32 characters, so 3200 characters reserve 3300; more line ends than
  // that just make the string grow.
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a \n without an \r before it gets one, so "a\nb\r\nc" becomes "a\r\nb\r\nc" and text
    // with Windows line ends passes unchanged.
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // ES_NOHIDESEL keeps a found match visible while the Find box has the focus.
      const HWND text = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                            ES_NOHIDESEL | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                        0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)),
                                        reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance, nullptr);
      const int dpi = static_cast<int>(GetDpiForWindow(window));
      // A negative height asks for the character height without the internal leading. 10 points
      // are 13 pixels at 96 DPI and 20 at 144.
      const HFONT font =
          CreateFontW(-MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas");
      // Kept as a window property so that WM_DESTROY can find the font and delete it.
      SetPropW(window, kFontProperty, font);
      SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      return 0;
    }
    case WM_SIZE:
      MoveWindow(GetDlgItem(window, kTextId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      // Passes the focus on to the edit control, so that the arrow and paging keys scroll the
      // text.
      SetFocus(GetDlgItem(window, kTextId));
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFindCommand:
          OpenFindBox(window);
          return 0;
        case kFindNextCommand:
          FindNext(window, (TheFindBox().request.Flags & FR_DOWN) != 0);
          return 0;
        case kFindPreviousCommand:
          // The opposite of the direction chosen in the Find box: with the box set to up, this
          // goes down.
          FindNext(window, (TheFindBox().request.Flags & FR_DOWN) == 0);
          return 0;
        case kCloseCommand:
          DestroyWindow(window);
          return 0;
        default:
          return DefWindowProcW(window, message, wParam, lParam);
      }
    case WM_DESTROY: {
      // A Find box opened for this window would report to a window that is gone; one opened for
      // another window stays.
      if (TheFindBox().dialog != nullptr && TheFindBox().request.hwndOwner == window) {
        DestroyWindow(TheFindBox().dialog);
        TheFindBox().dialog = nullptr;
      }
      DeleteObject(static_cast<HFONT>(RemovePropW(window, kFontProperty)));
      return 0;
    }
    default:
      // The message number is known only at run time, so it cannot be a case label.
      if (message == FindBoxMessage()) {
        const auto* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
        // The dialog is closing by itself, so only the handle is forgotten.
        if ((request->Flags & FR_DIALOGTERM) != 0)
          TheFindBox().dialog = nullptr;
        else if ((request->Flags & FR_FINDNEXT) != 0)
          FindNext(window, (request->Flags & FR_DOWN) != 0);
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

void ShowTextWindow(HWND owner, const std::string& title, const std::string& text) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterOwnedWindowClass(instance, owner, kTextWindowClass, TextWindowProc, COLOR_WINDOW);
  HWND window = FindOwnedWindow(owner, kTextWindowClass);
  if (window == nullptr) {
    const int dpi = static_cast<int>(GetDpiForWindow(owner));
    // The size is given at 96 DPI: 760 by 560 becomes 1140 by 840 at 144.
    window = CreateWindowExW(0, kTextWindowClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             MulDiv(760, dpi, 96), MulDiv(560, dpi, 96), owner, nullptr, instance, nullptr);
    if (window == nullptr) return;
  }
  SetWindowTextW(window, Widen(title).c_str());
  const std::wstring shown = WithWindowsLineEnds(Widen(text));
  SetDlgItemTextW(window, kTextId, shown.c_str());
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
}

bool PreTranslateTextWindowMessage(MSG& message) {
  const HWND box = TheFindBox().dialog;
  // The Find box is tried first: as a modeless dialog it needs IsDialogMessageW for Tab, Enter and
  // Esc, and its keys must not reach the text window's accelerators.
  if (box != nullptr && (message.hwnd == box || IsChild(box, message.hwnd)))
    return IsDialogMessageW(box, &message) != FALSE;
  if (!RootIsOfClass(message.hwnd, kTextWindowClass)) return false;
  // Keys usually go to the edit control, while the commands are handled by the top-level window,
  // so the accelerators are sent to the root.
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  return TranslateAcceleratorW(root, TextWindowKeys(), &message) != 0;
}

HWND TextFindBox() { return TheFindBox().dialog; }

}  // namespace tellurin::win32
