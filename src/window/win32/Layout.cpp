#include "window/win32/Layout.h"

#include "preview/Raster.h"

namespace tellurin::win32 {

RECT PlaceOf(const ControlRow& row, const Scale& scale) {
  const TwipsPlace place = WindowPlaceOf(row);
  RECT rect = scale.twipsRect(place.left, place.top, place.width, place.height);
  if (row.kind == ControlKind::View) {
    // The picture at a whole factor inside a sunken border, in the middle of its box.
    const int outer = Raster::kSize * scale.viewFactor() + 2 * kViewBorder;
    const int box = scale.pixels(Raster::kSize + 2 * kViewBorder);
    rect.left += (box - outer) / 2;
    rect.right = rect.left + outer;
    rect.bottom = rect.top + outer;
  }
  return rect;
}

int InsideWidthFor(int outerWidthTwips, const Scale& scale) {
  return scale.pixels(Scale::TwipsToPixels(outerWidthTwips - kBorderTwips));
}

}  // namespace tellurin::win32
