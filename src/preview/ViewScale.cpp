#include "preview/ViewScale.h"

#include <algorithm>

namespace tellurin {

ViewScale ScaleOf(int cellPixels) {
  const int k = std::clamp(cellPixels, kMinCellPixels, kMaxCellPixels);
  // At three pixels a cell: lines 1, marks 4, rings 2 two clear of a mark
  // and 1 clear of a group, as the standard view has always drawn them.
  const int line = std::max(1, k / 4);
  return {
      .cell = k,
      .line = line,
      .mark = k + 1,
      .ringGap = (k + 1) / 2,
      .ring = std::max(2, k / 4),
      .ovalGap = std::max(1, k / 3),
  };
}

ViewScale ScaleOf(const Raster& surface) { return ScaleOf(surface.side() / kMapCells); }

Raster ViewRaster(int cellPixels) { return Raster(ScaleOf(cellPixels).side()); }

}  // namespace tellurin
