/*
 * Turns a control's layout place in twips into pixels at the given scale.
 */
#include "window/win32/Layout.h"

namespace tellurin::win32 {

RECT PlaceOf(const ControlRow& row, const Scale& scale) {
  const TwipsPlace place = WindowPlaceOf(row);
  return scale.twipsRect(place.left, place.top, place.width, place.height);
}

}  // namespace tellurin::win32
