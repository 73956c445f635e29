#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "preview/Raster.h"
#include "window/Toolkit.h"

namespace tellurin::win32 {

// A picture box: a 384 x 384 bitmap inside a sunken border, shown enlarged by
// a whole factor. The bitmap is the view's lasting image: what the editor
// draws is copied into it, and an uncovered box repaints from it. Over the
// picture a tooltip reads out what the cursor points at.
inline constexpr const wchar_t* kViewBoxClass = L"TellurinViewBox";

bool RegisterViewBoxClass(HINSTANCE instance);

// Copies a raster into the view's bitmap and repaints the view.
void SetViewRaster(HWND view, const Raster& raster);
// The view's bitmap read back as a raster.
Raster ReadViewBitmap(HWND view);
// How many screen pixels show one picture pixel across.
void SetViewFactor(HWND view, int factor);

// Text for the picture pixel (x, y) under the cursor.
using ReadoutProvider = std::function<std::string(int x, int y)>;
void SetViewReadout(HWND view, ReadoutProvider provider);
// The left button went down, moved while down, or came up, at a picture
// pixel (beyond 0..383 when the cursor left the view while the button was held).
using PointerHandler = std::function<void(Pointer, int x, int y)>;
void SetViewPointerHandler(HWND view, PointerHandler handler);

// The text the readout shows now, empty when hidden (for tests).
std::wstring ViewReadoutText(HWND view);

}  // namespace tellurin::win32
