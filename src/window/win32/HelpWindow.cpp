/*
 * Shows a text in a read-only edit control that fills a window of its own. ShowHelpWindow
 * registers the window class if needed, finds or creates the window, and only then sets title and
 * text. HelpProc makes the edit control during WM_CREATE, so it is there when the text arrives,
 * and keeps its font as a window property until WM_DESTROY.
 */
#include "window/win32/HelpWindow.h"

#include "window/win32/WideText.h"

namespace tellurin::win32 {

namespace {

constexpr wchar_t kHelpClass[] = L"TellurinHelpWindow";
constexpr int kTextId = 1;

// The edit control wants Windows line ends.
std::wstring WithWindowsLineEnds(const std::wstring& text) {
  std::wstring out;
  // Room for about one added character in every 32; with shorter lines the string just grows.
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a line feed without a carriage return before it gets one, so mixed line ends come out
    // alike and none is doubled.
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const HWND text = CreateWindowExW(
          WS_EX_CLIENTEDGE, L"EDIT", L"",
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
              ES_AUTOHSCROLL,
          0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)),
          reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance, nullptr);
      const UINT dpi = GetDpiForWindow(window);
      // Ten points in pixels, 72 points to the inch: 13 at 96 DPI, 20 at 144. The minus sign asks
      // for character height, not cell height.
      const HFONT font = CreateFontW(-MulDiv(10, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                     FIXED_PITCH | FF_MODERN, L"Consolas");
      SetPropW(window, L"font", font);
      SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      return 0;
    }
    case WM_SIZE:
      // The edit control is created with no size; this gives it the whole inside area.
      MoveWindow(GetDlgItem(window, kTextId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetDlgItem(window, kTextId));
      return 0;
    case WM_DESTROY:
      DeleteObject(static_cast<HFONT>(RemovePropW(window, L"font")));
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void RegisterHelpClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, kHelpClass, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HelpProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(GetAncestor(GetActiveWindow(), GA_ROOT), GCLP_HICON));
  windowClass.lpszClassName = kHelpClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

void ShowHelpWindow(HWND owner, const std::string& title, const std::string& text) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterHelpClass(instance);
  HWND window = FindWindowExW(nullptr, nullptr, kHelpClass, nullptr);
  // A window that belongs to another owner is not reused.
  if (window == nullptr || GetWindow(window, GW_OWNER) != owner) {
    const UINT dpi = GetDpiForWindow(owner);
    // 760 by 600 at 96 DPI becomes 1140 by 900 at 144.
    window = CreateWindowExW(0, kHelpClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             MulDiv(760, static_cast<int>(dpi), 96), MulDiv(600, static_cast<int>(dpi), 96), owner,
                             nullptr, instance, nullptr);
    if (window == nullptr) return;
  }
  SetWindowTextW(window, Widen(title).c_str());
  SetDlgItemTextW(window, kTextId, WithWindowsLineEnds(Widen(text)).c_str());
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
}

}  // namespace tellurin::win32
