#include "window/win32/Dpi.h"

namespace tellurin::win32 {

RECT Scale::twipsRect(int left, int top, int width, int height) const {
  const int x = twips(left);
  const int y = twips(top);
  return RECT{x, y, x + twips(width), y + twips(height)};
}

namespace {

LOGFONTW MessageLogFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    // Older systems: the metrics at the system's DPI, scaled.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(GetDpiForSystem()));
  }
  return metrics.lfMessageFont;
}

}  // namespace

HFONT CreateMessageFont(UINT dpi) {
  const LOGFONTW font = MessageLogFont(dpi);
  return CreateFontIndirectW(&font);
}

HFONT CreateTitleFont(UINT dpi) {
  LOGFONTW font = MessageLogFont(dpi);
  font.lfHeight = font.lfHeight * 3 / 2;
  font.lfWeight = FW_BOLD;
  return CreateFontIndirectW(&font);
}

UINT WindowDpi(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
}

}  // namespace tellurin::win32
