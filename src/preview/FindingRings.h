#pragma once

#include <optional>
#include <vector>

#include "preview/AsymmetryMarks.h"
#include "preview/Raster.h"
#include "preview/ViewScale.h"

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

// The pixels of a north view at `scale` that the current finding's rings
// cover, both edges included: what scrolling brings into sight. Nothing for a
// finding with nothing to ring.
std::optional<PixelBox> CurrentFindingBounds(const AsymmetryMarks::Current& current, const ViewScale& scale);

}  // namespace tellurin
