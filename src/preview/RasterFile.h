#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/FileResult.h"
#include "preview/Raster.h"

namespace tellurin {

enum class ImageFormat { Bmp, Png };

// The raster as a picture file's bytes: a 384 x 384 24-bit Windows bitmap or
// an RGB PNG. Empty when encoding failed.
std::vector<std::uint8_t> EncodeRasterImage(const Raster& raster, ImageFormat format);

// The raster at half its size, 192 x 192, each pixel the mean of a 2 x 2
// square, as a PNG's bytes: a thumbnail. Empty when encoding failed.
std::vector<std::uint8_t> EncodeHalfSizePng(const Raster& raster);

// Writes the raster as a 384 x 384 picture through the file layer's safe
// writer: a temporary file in the same folder takes the target's place, so a
// failure leaves no half-written picture. An existing picture whose owner has
// no write permission is refused as read-only, and a replaced picture keeps
// its permissions. On failure `reason` says why.
FileResult WriteRasterImage(const Raster& raster, const std::string& path, ImageFormat format);

}  // namespace tellurin
