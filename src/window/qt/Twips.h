#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

namespace tellurin {

// The window's layout is given in twips; the screen has 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel for a non-negative length in twips.
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The controls are placed in pixels, so their text gets a size in pixels too:
// the classic 8-point dialog font, 11 pixels high, in a face of Arial's widths
// where there is one (the captions are sized for it), else the desktop's face.
inline constexpr int kControlFontPixels = 11;

inline QFont ControlFont(QFont font) {
  QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                       QStringLiteral("Helvetica")};
  families << font.families();
  font.setFamilies(families);
  font.setPixelSize(kControlFontPixels);
  return font;
}

}  // namespace tellurin
