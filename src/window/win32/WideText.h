#pragma once

#include <windows.h>

#include <string>

#include "level/Utf16.h"

namespace tellurin::win32 {

// A window's or control's text.
std::wstring WindowText(HWND window);

}  // namespace tellurin::win32
