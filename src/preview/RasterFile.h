#pragma once

#include <string>

#include "level/LevelFile.h"
#include "preview/Raster.h"

namespace tellurin {

enum class ImageFormat { Bmp, Png };

// Writes the raster as a 384 x 384 picture through a temporary file in the same
// folder, renamed into place, so a failure leaves no half-written picture.
// An existing picture whose owner has no write permission is refused as
// read-only. On failure `reason` says why.
FileResult WriteRasterImage(const Raster& raster, const std::string& path, ImageFormat format);

}  // namespace tellurin
