#pragma once

#include <windows.h>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"

namespace tellurin::win32 {

// The sunken border around a view.
inline constexpr int kViewBorder = 2;

// A control's place in the window's inside area on a monitor of the given scale.
// A view is as large as its picture at the scale's whole factor, centred in its box.
RECT PlaceOf(const ControlRow& row, const Scale& scale);

// The window's inside width for an outer width in twips, on that monitor.
int InsideWidthFor(int outerWidthTwips, const Scale& scale);

}  // namespace tellurin::win32
