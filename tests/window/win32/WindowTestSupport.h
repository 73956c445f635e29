#pragma once

// The real Win32 main window in the test process: pumping its messages as the
// program's loop does, pressing keys through its accelerators, dropping files.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <vector>
#include <string>

#include "window/win32/MainWindow.h"

namespace tellurin::win32::testing {

// Runs every waiting message through the window's own handling.
inline void Pump(MainWindow& window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (window.preTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A key pressed on a window of the program, with or without Ctrl and Shift,
// as the message loop receives it.
inline bool PressKeyOn(MainWindow& window, HWND target, UINT key, bool control, bool shift = false) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  MSG message{};
  message.hwnd = target;
  message.message = WM_KEYDOWN;
  message.wParam = key;
  message.lParam = 1;
  const bool taken = window.preTranslate(message);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
  SetKeyboardState(keys);
  Pump(window);
  return taken;
}

// A key pressed on the main window.
inline bool PressKey(MainWindow& window, UINT key, bool control, bool shift = false) {
  return PressKeyOn(window, window.handle(), key, control, shift);
}

// Posts a drop of the given files, as the shell does when files are let go over the window.
inline void DropFiles(MainWindow& window, const std::vector<std::filesystem::path>& files) {
  std::wstring names;
  for (const auto& file : files) {
    names += file.wstring();
    names += L'\0';
  }
  names += L'\0';
  const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  PostMessageW(window.handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  Pump(window);
}

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A cell of a list view (report view) as it shows it.
inline std::wstring ListCellText(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// Lines for a test's failure message.
inline std::string Narrow(const std::vector<std::wstring>& lines) {
  std::string out;
  for (const std::wstring& line : lines) {
    for (wchar_t c : line) out += c < 128 ? static_cast<char>(c) : '?';
    out += '\n';
  }
  return out;
}

// A control's place inside the main window's inside area.
inline RECT PlaceInWindow(HWND main, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace tellurin::win32::testing
