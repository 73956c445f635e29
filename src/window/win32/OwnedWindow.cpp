/*
 * Registers window classes and finds windows by class name and owner. FindOwnedWindow walks the
 * calling thread's top-level windows, so it must run on the thread that created the window sought.
 */
#include "window/win32/OwnedWindow.h"

#include <string_view>

namespace tellurin::win32 {

namespace {

bool IsOfClass(HWND window, const wchar_t* className) {
  // Zeroed, so a failed GetClassNameW leaves an empty name. Names of more than 63 characters are
  // cut and would not match.
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return std::wstring_view(name) == className;
}

struct Search {
  HWND owner;
  const wchar_t* className;
  HWND found = nullptr;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  // TRUE continues the enumeration; FALSE below stops it at the first match.
  if (!IsOfClass(window, search->className) || GetWindow(window, GW_OWNER) != search->owner) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

void RegisterOwnedWindowClass(HINSTANCE instance, HWND owner, const wchar_t* className, WNDPROC procedure,
                              int backgroundColour) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(instance, className, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour stands in for a brush as its index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColour + 1));
  windowClass.hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICON));
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

HWND FindOwnedWindow(HWND owner, const wchar_t* className) {
  Search search{owner, className};
  EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool RootIsOfClass(HWND window, const wchar_t* className) {
  // The null test comes first because thread messages have no window.
  return window != nullptr && IsOfClass(GetAncestor(window, GA_ROOT), className);
}

}  // namespace tellurin::win32
