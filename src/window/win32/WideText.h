#pragma once

#include <windows.h>

#include <string>

namespace tellurin::win32 {

// The program keeps its texts and file names in UTF-8; Windows takes them as UTF-16.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// A window's or control's text.
std::wstring WindowText(HWND window);

}  // namespace tellurin::win32
