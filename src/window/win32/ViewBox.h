#pragma once

#include <windows.h>

#include <functional>
#include <vector>
#include <string>

#include "preview/Raster.h"
#include "preview/Readout.h"
#include "window/Toolkit.h"

namespace tellurin::win32 {

// A picture box: a bitmap of the view's size inside a sunken border, shown
// where the editor places it: in the middle with a grey margin round it, or,
// larger than the box, scrolled, with scroll bars. The bitmap is the view's
// lasting image: what the editor draws is copied into it, and an uncovered box
// repaints from it. Over the picture a tooltip reads out what the cursor
// points at. Positions it reports are pixels of the box inside its border.
inline constexpr const wchar_t* kViewBoxClass = L"TellurinViewBox";

bool RegisterViewBoxClass(HINSTANCE instance);

// Copies a raster into the view's bitmap and repaints the view.
void SetViewRaster(HWND view, const Raster& raster);
// The same raster, of which only these boxes changed.
void UpdateViewRaster(HWND view, const Raster& raster, const std::vector<PixelBox>& boxes);
// The view's bitmap read back as a raster.
Raster ReadViewBitmap(HWND view);
// Where the picture shows in the box; scroll bars while it is larger.
void SetViewPlace(HWND view, const ViewPlace& place);
// The side of the box inside its border, scroll bars included.
int ViewBoxSide(HWND view);

// Text for the box pixel (x, y) under the cursor.
using ReadoutProvider = std::function<std::string(int x, int y)>;
void SetViewReadout(HWND view, ReadoutProvider provider);
// The left button went down, moved while down, or came up, at a box pixel
// (beyond the box when the cursor left it while the button was held).
using PointerHandler = std::function<void(Pointer, int x, int y)>;
void SetViewPointerHandler(HWND view, PointerHandler handler);
// Ctrl + wheel: zoom steps (positive in) about a box pixel.
using ZoomHandler = std::function<void(int steps, int x, int y)>;
void SetViewZoomHandler(HWND view, ZoomHandler handler);
// The scroll bars, the wheel or a middle-button drag: the picture pixel wanted at the box's corner.
using ScrollHandler = std::function<void(int x, int y)>;
void SetViewScrollHandler(HWND view, ScrollHandler handler);

// The text the readout shows now, empty when hidden (for tests).
std::wstring ViewReadoutText(HWND view);

}  // namespace tellurin::win32
