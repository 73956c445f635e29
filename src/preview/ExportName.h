#pragma once

#include <string>

namespace tellurin {

// A picture path whose name ends in a dot and three characters gets ".BMP" in
// their place (west.bmp and west.png become west.BMP); any other path stays as
// typed. Characters are counted as UTF-8 code points.
std::string BitmapExportPath(const std::string& typed);

}  // namespace tellurin
