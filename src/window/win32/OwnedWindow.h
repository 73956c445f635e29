#pragma once

#include <windows.h>

namespace tellurin::win32 {

// The program's modeless windows that the main window owns (help, balance):
// owned, they stay above it and close with it.

// Registers the class once, with the owner's icon and the arrow cursor.
void RegisterOwnedWindowClass(HINSTANCE instance, HWND owner, const wchar_t* className, WNDPROC procedure,
                              int backgroundColour);

// The window of this class that `owner` owns, or nullptr.
HWND FindOwnedWindow(HWND owner, const wchar_t* className);

// Whether the top-level window `window` belongs to is of this class: for the
// message loop, which gives such a window's keys to it.
bool RootIsOfClass(HWND window, const wchar_t* className);

}  // namespace tellurin::win32
