#pragma once

#include <string>

namespace tellurin {

// The path a picture is saved to: a name without an extension gets ".bmp"
// (west becomes west.bmp), ".bmp" in any case stays as the user typed it, and
// another extension of three characters is replaced by ".BMP" (west.png
// becomes west.BMP); longer and shorter ones stay. Characters are counted as
// UTF-8 code points.
std::string BitmapExportPath(const std::string& typed);

}  // namespace tellurin
