#pragma once

#include <windows.h>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"

namespace tellurin::win32 {

// A control's place in the window's inside area on a monitor of the given
// scale. The views and their captions are placed as the window grows (LayOutViews).
RECT PlaceOf(const ControlRow& row, const Scale& scale);

// Puts a control of a panel at its place (pixels at 96 DPI) on a monitor of
// the given scale, in the window's font (the system's when there is none).
void PlaceControl(HWND control, const PixelRect& rect, const Scale& scale, HFONT font);

}  // namespace tellurin::win32
