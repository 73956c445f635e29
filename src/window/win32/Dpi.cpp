#include "window/win32/Dpi.h"

#include <algorithm>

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

HFONT CreateMessageFont(UINT dpi, int smallerBy, int widthPercent) {
  LOGFONTW font = MessageLogFont(dpi);
  if (smallerBy > 0) {
    // lfHeight is negative for a character height, positive for a cell height.
    font.lfHeight = font.lfHeight < 0 ? std::min<LONG>(font.lfHeight + smallerBy, -1)
                                      : std::max<LONG>(font.lfHeight - smallerBy, 1);
  }
  if (widthPercent != 100) {
    // A width asked for scales the face across: take its usual average width at this height.
    HFONT usual = CreateFontIndirectW(&font);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, usual);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(usual);
    font.lfWidth = std::max<LONG>(1, MulDiv(metrics.tmAveCharWidth, widthPercent, 100));
  }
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
