#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "level/OwnerName.h"
#include "preview/ViewScale.h"
#include "symmetry/Region.h"
#include "symmetry/Transforms.h"

namespace tellurin {

enum class View { North, South };

// What the cursor points at in a view: the map cell drawn there, its height
// and, when marks are shown, the object whose mark is on top at that point.
struct Readout {
  int row = 0;     // map row, 0 at the bottom of the north view
  int column = 0;  // map column, 0 at the left
  std::uint16_t height = 0;
  struct Object {
    int slot = 0;  // 1-based, as links count
    std::uint8_t type = 0;
    std::uint8_t subtype = 0;
    std::uint8_t owner = 0;
  };
  std::optional<Object> object;
};

// Where a view's picture stands in its box: its pixels a cell, and the box
// pixel at which the picture's top-left corner shows (beyond the box's corner
// when the picture is larger than the box and scrolled; inside it when the
// picture is smaller and has a margin round it).
struct ViewPlace {
  int cellPixels = kStandardCellPixels;
  int left = 0;
  int top = 0;
  bool operator==(const ViewPlace&) const = default;
};

// The one rule from a pixel of a view's box to the map: the map cell drawn at
// box pixel (x, y) of a view placed so; pixels off the picture count as the
// nearest one on it.
MapCell CellAtPixel(View view, int x, int y, const ViewPlace& place = {});

// The cells a drag from cell `from` to cell `to` went over, as the view shows
// them. The south view shows the map's quarters exchanged, so a drag across
// its middle crosses the map's edges: the region wraps round them.
MapRegion DraggedRegion(View view, MapCell from, MapCell to);

// Box pixel (x, y) of a view placed so. The south view shows the north view
// with its quadrants exchanged, so its pixels are mapped back first.
Readout ReadAt(const LevelImage& map, View view, int x, int y, bool objectsShown, const ViewPlace& place = {});

// The objects whose marks lie under box pixel (x, y), or within a couple of
// pixels of it, so that a small mark is easy to hit: slots from 0, the one on
// top first (marks are painted in slot order).
std::vector<int> ObjectsAtPixel(const LevelImage& map, View view, int x, int y, const ViewPlace& place = {});

// The object position (two units a cell) that box pixel (x, y) shows.
Position PositionAtPixel(View view, int x, int y, const ViewPlace& place = {});

// Tooltip text: "Row 12, column 40, height 300" and, on an object, a second
// line "Object 17: type 2, subtype 1, red".
std::string ReadoutText(const Readout& readout);

}  // namespace tellurin
