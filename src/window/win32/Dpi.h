#pragma once

#include <windows.h>

namespace tellurin::win32 {

// The layout is given in twips at 96 DPI, 15 twips a pixel; a monitor of
// another DPI scales it. The views draw their cells at a whole number of the
// monitor's own pixels, so that every cell stays a sharp square.
class Scale {
 public:
  explicit Scale(UINT dpi = USER_DEFAULT_SCREEN_DPI) : dpi_(dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi) {}

  UINT dpi() const { return dpi_; }
  // Pixels at 96 DPI to pixels on this monitor.
  int pixels(int pixels96) const { return MulDiv(pixels96, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI); }
  // A length in twips to pixels on this monitor.
  int twips(int twips) const { return pixels(TwipsToPixels(twips)); }
  RECT twipsRect(int left, int top, int width, int height) const;

  // Nearest whole pixel at 96 DPI for a non-negative length in twips.
  static constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

 private:
  UINT dpi_;
};

// The system's message font at the given DPI (the font of message boxes and
// dialogs of today's Windows), made `smallerBy` pixels smaller and narrowed
// to `widthPercent` of its usual width when asked. The caller deletes it.
HFONT CreateMessageFont(UINT dpi, int smallerBy = 0, int widthPercent = 100);
// The same face, bold and half as large again, for the About box's title.
HFONT CreateTitleFont(UINT dpi);

// The DPI of the monitor a window is on.
UINT WindowDpi(HWND window);

}  // namespace tellurin::win32
