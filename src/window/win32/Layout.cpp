/*
 * Turns layout places into the monitor's pixels: a row's twips into a rectangle, a panel's 96 DPI
 * pixels straight into a move.
 */
#include "window/win32/Layout.h"

namespace tellurin::win32 {

RECT PlaceOf(const ControlRow& row, const Scale& scale) {
  const TwipsPlace place = WindowPlaceOf(row);
  return scale.twipsRect(place.left, place.top, place.width, place.height);
}

// The control does not own the font, so the caller keeps it alive.
void PlaceControl(HWND control, const PixelRect& rect, const Scale& scale, HFONT font) {
  SetWindowPos(control, nullptr, scale.pixels(rect.left), scale.pixels(rect.top), scale.pixels(rect.width),
               scale.pixels(rect.height), SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
}

}  // namespace tellurin::win32
