#pragma once

#include <windows.h>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"

namespace tellurin::win32 {

// A control's place in the window's inside area on a monitor of the given
// scale. The views and their captions are placed as the window grows (LayOutViews).
RECT PlaceOf(const ControlRow& row, const Scale& scale);

}  // namespace tellurin::win32
