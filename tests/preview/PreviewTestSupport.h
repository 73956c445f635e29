/*
 * Gives the preview tests shared helpers: googletest finds PrintTo by argument-dependent lookup,
 * and FilledRaster sets every pixel to one known colour.
 */
#pragma once

#include <ostream>

#include "preview/Raster.h"

namespace tellurin {

// Readable colours in failure messages.
inline void PrintTo(const Rgb& c, std::ostream* os) {
  *os << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
}

inline Raster FilledRaster(Rgb colour) {
  Raster raster;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x) raster.setPixel(x, y, colour);
  return raster;
}

}  // namespace tellurin
