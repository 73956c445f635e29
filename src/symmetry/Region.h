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
//
// The world wraps round, and so may a region: a last row (column) past 127
// continues from row (column) 0, so rows 120 to 131 are rows 120-127 and 0-3.
// The first row and column are 0..127 and a region is at most 128 cells each
// way; one that spans every row starts at row 0 (Normalized), and so for columns.
struct MapRegion {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = kMapCells - 1;
  int lastColumn = kMapCells - 1;

  bool contains(MapCell cell) const {
    const auto within = [](int value, int first, int last) {
      return (value - first + kMapCells) % kMapCells <= last - first;
    };
    return within(cell.row, firstRow, lastRow) && within(cell.column, firstColumn, lastColumn);
  }
  bool wholeMap() const { return *this == MapRegion{}; }
  bool wraps() const { return lastRow >= kMapCells || lastColumn >= kMapCells; }
  // The region as rectangles that stay on the map: itself, or up to four
  // pieces cut at the map's edges.
  std::array<MapRegion, 4> pieces(std::size_t& count) const;
  bool operator==(const MapRegion&) const = default;
};

// The same region with each row or column range that spans the whole map starting at 0.
MapRegion Normalized(MapRegion region);
// The region whose opposite corners are these two cells, in either order; it does not wrap.
MapRegion RegionBetween(MapCell a, MapCell b);
// The region moved by whole rows and columns, round the world's edges.
MapRegion ShiftedRegion(const MapRegion& region, int rows, int columns);
// Where a transform carries the region: a rectangle again (a wrapping one
// may wrap the other way).
MapRegion TransformRegion(Transform t, const MapRegion& region);

// "R0,C0,R1,C1": 0 <= R0 <= 127 and R0 <= R1 <= R0 + 127, the same for
// columns, digits only; R1 (C1) past 127 continues across the map's edge.
std::optional<MapRegion> ParseRegion(std::string_view text);
// "rows 10-20, columns 0-63"; across the edge "rows 120-127 and 0-3, columns 0-63".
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
  AffectedArea(const MapRegion& region, SymmetryFamily family, KnownMode mode);

  bool contains(MapCell cell) const;
  bool containsObjectAt(Position p) const { return contains(CellOf(p)); }
  bool wholeMap() const { return count_ == 1 && rects_[0].wholeMap(); }
  // The region first, then its images that differ from the rectangles before
  // them; any of them may wrap round the map's edges.
  std::span<const MapRegion> rectangles() const { return std::span(rects_).first(count_); }

 private:
  std::array<MapRegion, 4> rects_{};
  std::size_t count_ = 1;
};

}  // namespace tellurin
