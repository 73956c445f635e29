#pragma once

#include <vector>

#include "preview/AsymmetryMarks.h"
#include "preview/Raster.h"

namespace tellurin {

// Rings around groups of cells that break the symmetry are magenta ovals, so
// that they are told apart from the square red rings around objects; the
// current finding gets a thicker ring edged in white and black.
inline constexpr Rgb kCellRingMagenta{255, 0, 255};
inline constexpr Rgb kEdgeWhite{255, 255, 255};

// An oval ring two units wide round each group, one unit outside the ellipse
// through the corners of the group's box.
void RingCellGroups(Raster& surface, const std::vector<AsymmetryMarks::CellBox>& groups);
// The current finding's ring drawn stronger; for a missing copy also a white
// and black ring where the copy belongs.
void MarkCurrentFinding(Raster& surface, const AsymmetryMarks::Current& current);

}  // namespace tellurin
