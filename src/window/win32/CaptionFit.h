#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/win32/Dpi.h"
#include "window/MainLayout.h"

namespace tellurin::win32 {

// Where a control of this kind shows its caption, given the control's
// rectangle: beside the box or circle of a check box or option button, in the
// top edge of a frame, inside a push button's edges, anywhere in a label.
RECT CaptionRoom(ControlKind kind, const RECT& control, const Scale& scale);

// The size of a caption in a font, in pixels.
SIZE CaptionExtent(HWND control, HFONT font, const std::wstring& caption);

// One line for each caption of the main window's controls that is not shown
// whole: wider or taller than the room its control gives it, reaching past
// the frame that holds it, or running under another control.
std::vector<std::wstring> ClippedCaptions(HWND window);

}  // namespace tellurin::win32
