#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "level/LevelImage.h"
#include "level/OwnerName.h"
#include "symmetry/Region.h"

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

// The map cell drawn at pixel (x, y) of a view; pixels off the view count as
// the nearest one on it.
MapCell CellAtPixel(View view, int x, int y);

// The cells a drag from cell `from` to cell `to` went over, as the view shows
// them. The south view shows the map's quarters exchanged, so a drag across
// its middle crosses the map's edges: the region wraps round them.
MapRegion DraggedRegion(View view, MapCell from, MapCell to);

// Pixel (x, y) of a 384 x 384 view. The south view shows the north view with
// its quadrants exchanged, so its pixels are mapped back first.
Readout ReadAt(const LevelImage& map, View view, int x, int y, bool objectsShown);

// Tooltip text: "Row 12, column 40, height 300" and, on an object, a second
// line "Object 17: type 2, subtype 1, red".
std::string ReadoutText(const Readout& readout);

}  // namespace tellurin
