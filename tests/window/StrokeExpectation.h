#pragma once

// For the tests that drag a stroke on a real window: where to drag it, and
// what the core's brush makes of the level for it.

#include <algorithm>
#include <utility>

#include "adjust/LandBrush.h"
#include "preview/Readout.h"
#include "window/Editor.h"

namespace tellurin::testing {

// A stroke from a cell near the top-left corner of what the north view shows
// to one ten columns right and three rows down, in sight at any zoom.
inline std::pair<MapCell, MapCell> StrokeInSight(const ViewPlace& place) {
  const int k = place.cellPixels;
  const int firstColumn = std::max(0, -place.left) / k;
  const int topRow = kMapCells - 1 - std::max(0, -place.top) / k;
  return {{topRow - 2, firstColumn + 2}, {topRow - 5, firstColumn + 12}};
}

// The level after Raise Land from `from` to `to` with the editor's brush and
// its copies, as the core's dabs give it.
inline LevelImage RaisedByTheCore(const Editor& editor, LevelImage level, MapCell from, MapCell to) {
  const DabCopies copies{
      .symmetric = editor.editingSymmetrically(), .family = editor.family(), .mode = editor.symmetryType()};
  ApplyDab(level, LandTool::Raise, editor.brush(), from, 0, copies);
  for (const MapCell step : StrokeSteps(from, to)) ApplyDab(level, LandTool::Raise, editor.brush(), step, 0, copies);
  return level;
}

}  // namespace tellurin::testing
