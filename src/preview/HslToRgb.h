#pragma once

#include <cstdint>

#include "preview/Raster.h"

namespace tellurin {

// Colour from hue, saturation and luminance on a 0..239 scale, computed in
// 32-bit floats and rounded down.
Rgb HslToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t luminance);

// Land colour of a cell of height h, before the highlight is added.
Rgb HeightColour(std::uint16_t h);
// Every height from this one up has the same, darkest land colour.
inline constexpr int kDarkestHeight = 1024;

}  // namespace tellurin
