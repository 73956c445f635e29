#pragma once

#include "preview/Raster.h"
#include "symmetry/Region.h"

namespace tellurin {

// Draws the area's rectangles as dashed outlines on the edge cells of each:
// the region itself in black and white dashes, its images in white and black
// dashes with gaps between them, so that what was chosen stands apart from
// what it will change besides. The south view (when given) gets the same
// pixels where it shows them, its quarters exchanged.
void DrawSelection(Raster& north, Raster* south, const AffectedArea& area);

}  // namespace tellurin
