#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "level/LevelImage.h"
#include "symmetry/SymmetryMode.h"
#include "symmetry/Transforms.h"

namespace tellurin {

// A rectangle of map cells, both ends included, numbered as the north view
// numbers them (row 0 at the bottom, column 0 at the left).
struct MapRegion {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = kMapCells - 1;
  int lastColumn = kMapCells - 1;

  bool contains(MapCell cell) const {
    return cell.row >= firstRow && cell.row <= lastRow && cell.column >= firstColumn && cell.column <= lastColumn;
  }
  bool wholeMap() const { return *this == MapRegion{}; }
  bool operator==(const MapRegion&) const = default;
};

// The region whose opposite corners are these two cells, in either order.
MapRegion RegionBetween(MapCell a, MapCell b);
// Where a transform carries the region: a rectangle again.
MapRegion TransformRegion(Transform t, const MapRegion& region);

// "R0,C0,R1,C1" with 0 <= R0 <= R1 <= 127 and 0 <= C0 <= C1 <= 127; nothing else.
std::optional<MapRegion> ParseRegion(std::string_view text);
// "rows 10-20, columns 0-63"
std::string RegionText(const MapRegion& region);

// The cell an object stands on: row PosY div 2, column PosX div 2.
constexpr MapCell CellOf(Position p) { return {p.y / 2, p.x / 2}; }

// What Mirror (Turn) changes when it works in a region: the region and its
// images under the mode's transforms. Each cell's copies and the cell they
// are copied from lie inside it too, so the command can make this area
// symmetrical without reading or writing a cell outside it.
class AffectedArea {
 public:
  // The whole map.
  AffectedArea() = default;
  AffectedArea(const MapRegion& region, SymmetryFamily family, int mode);

  bool contains(MapCell cell) const;
  bool containsObjectAt(Position p) const { return contains(CellOf(p)); }
  bool wholeMap() const { return count_ == 1 && rects_[0].wholeMap(); }
  // The region first, then its images that differ from the rectangles before them.
  std::span<const MapRegion> rectangles() const { return std::span(rects_).first(count_); }

 private:
  std::array<MapRegion, 4> rects_{};
  std::size_t count_ = 1;
};

}  // namespace tellurin
