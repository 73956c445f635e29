#pragma once

#include <string>

#include "preview/Raster.h"

namespace tellurin {

enum class ImageFormat { Bmp, Png };

// Writes the raster as a 384 x 384 picture through a temporary file in the same
// folder, renamed into place, so a failure leaves no half-written picture.
// Returns an empty string on success, otherwise the reason.
std::string WriteRasterImage(const Raster& raster, const std::string& path, ImageFormat format);

}  // namespace tellurin
