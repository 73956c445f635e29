/*
 * Does the arithmetic of map rectangles that may run past the last row or column and continue from
 * 0. Moving, transforming and normalizing all treat rows and columns as separate spans and pass
 * through RegionOf, which brings each span back to one standard form. Because equal areas then
 * have equal numbers, AffectedArea can drop repeated images by plain comparison. ParseRegion and
 * RegionText translate between regions and text.
 */
#include "symmetry/Region.h"

#include <algorithm>
#include <charconv>

namespace tellurin {

namespace {

// A range of rows or columns: its first and how many more.
struct Span {
  // May be negative or past the map's edge until OnMap has brought it into 0..127.
  int first;
  int extra;
};

// The span starting on the map, and one that covers it all starting at 0.
Span OnMap(Span span) {
  // A span of all 128 cells covers the same cells wherever it starts, so 5-132 and 0-127 both
  // become 0-127 and compare equal.
  if (span.extra >= kMapCells - 1) return {0, kMapCells - 1};
  // The remainder of a negative number is negative in C++, hence the added kMapCells: a first of
  // -3 becomes 125, and with 4 more cells the span is 125-129.
  return {((span.first % kMapCells) + kMapCells) % kMapCells, span.extra};
}

MapRegion RegionOf(Span rows, Span columns) {
  rows = OnMap(rows);
  columns = OnMap(columns);
  // The last row or column is not wrapped back: a value past 127 is how a region shows that it
  // continues from 0.
  return {rows.first, columns.first, rows.first + rows.extra, columns.first + columns.extra};
}

}  // namespace

// Only the first `count` entries are pieces. The rest are default regions, each of which covers
// the whole map, so a caller must not read them.
std::array<MapRegion, 4> MapRegion::pieces(std::size_t& count) const {
  const auto cut = [](int first, int last, std::array<std::pair<int, int>, 2>& parts) {
    if (last < kMapCells) {
      parts[0] = {first, last};
      return std::size_t{1};
    }
    parts[0] = {first, kMapCells - 1};
    parts[1] = {0, last - kMapCells};
    return std::size_t{2};
  };
  std::array<std::pair<int, int>, 2> rows{}, columns{};
  const std::size_t rowParts = cut(firstRow, lastRow, rows);
  const std::size_t columnParts = cut(firstColumn, lastColumn, columns);
  std::array<MapRegion, 4> parts{};
  count = 0;
  // Each row part meets each column part: rows 120-131 with columns 126-129 give 120-127 and 0-3
  // against 126-127 and 0-1, four pieces.
  for (std::size_t r = 0; r < rowParts; ++r)
    for (std::size_t c = 0; c < columnParts; ++c)
      parts[count++] = {rows[r].first, columns[c].first, rows[r].second, columns[c].second};
  return parts;
}

MapRegion Normalized(MapRegion region) {
  return RegionOf({region.firstRow, region.lastRow - region.firstRow},
                  {region.firstColumn, region.lastColumn - region.firstColumn});
}

MapRegion RegionBetween(MapCell a, MapCell b) {
  return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row), std::max(a.column, b.column)};
}

MapRegion ShiftedRegion(const MapRegion& region, int rows, int columns) {
  // Only the start moves, by any amount either way: rows 10-20 shifted by 120 start at 130, which
  // becomes 2, and end at 12. A span of the whole map comes out unchanged.
  return RegionOf({region.firstRow + rows, region.lastRow - region.firstRow},
                  {region.firstColumn + columns, region.lastColumn - region.firstColumn});
}

MapRegion TransformRegion(Transform t, const MapRegion& region) {
  // Each transform sends rows to rows or to columns, and columns to the
  // other, either as they run or reversed (x to 127 - x). A range reversed
  // starts where the image of its last cell lands.
  const MapCell origin = TransformCell(t, {0, 0});
  const MapCell oneRowUp = TransformCell(t, {1, 0});
  // Two neighbouring cells reveal the transform: if a step of one row changes the image's row,
  // rows stay rows; otherwise they become columns. The direction of that step tells whether they
  // are reversed.
  const bool rowsStayRows = oneRowUp.row != origin.row;
  const Span rows{region.firstRow, region.lastRow - region.firstRow};
  const Span columns{region.firstColumn, region.lastColumn - region.firstColumn};
  const auto image = [](Span span, bool reversed) {
    // Rows 120-131 reversed start at 127 - 131 = -4, which RegionOf turns into 124, giving
    // 124-135: rows 124-127 and 0-7.
    return reversed ? Span{kMapCells - 1 - (span.first + span.extra), span.extra} : span;
  };
  const bool rowsReversed = rowsStayRows ? oneRowUp.row < origin.row : oneRowUp.column < origin.column;
  const MapCell oneColumnRight = TransformCell(t, {0, 1});
  const bool columnsReversed = rowsStayRows ? oneColumnRight.column < origin.column : oneColumnRight.row < origin.row;
  const Span rowImage = image(rows, rowsReversed);
  const Span columnImage = image(columns, columnsReversed);
  // When rows become columns the two images change places, since RegionOf takes rows first.
  return rowsStayRows ? RegionOf(rowImage, columnImage) : RegionOf(columnImage, rowImage);
}

std::optional<MapRegion> ParseRegion(std::string_view text) {
  std::array<int, 4> values{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    // Digits only: from_chars alone would take "-0".
    if (at == end || *at < '0' || *at > '9') return std::nullopt;
    // A number too large for int comes back as an error and is refused here, not cut short.
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  const MapRegion region{values[0], values[1], values[2], values[3]};
  // The values cannot be negative, as each had to begin with a digit, so there is no test for it.
  // Rows 120 to 131 pass; 0 to 128 would be 129 rows and fail.
  const auto range = [](int first, int last) { return first < kMapCells && first <= last && last - first < kMapCells; };
  if (!range(region.firstRow, region.lastRow) || !range(region.firstColumn, region.lastColumn)) return std::nullopt;
  return Normalized(region);
}

std::string RegionText(const MapRegion& region) {
  const auto part = [](int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
  };
  const auto span = [&](int first, int last) {
    if (last < kMapCells) return part(first, last);
    // The edge splits the range in two, and either part may be a single number: 127-129 reads "127
    // and 0-1".
    return part(first, kMapCells - 1) + " and " + part(0, last - kMapCells);
  };
  return std::string(region.firstRow == region.lastRow ? "row " : "rows ") + span(region.firstRow, region.lastRow) +
         (region.firstColumn == region.lastColumn ? ", column " : ", columns ") +
         span(region.firstColumn, region.lastColumn);
}

AffectedArea::AffectedArea(const MapRegion& region, SymmetryFamily family, KnownMode mode) {
  rects_[0] = region;
  // The transforms with the identity form a group, so the images of the
  // region together hold every cell's copies and its source.
  for (const Transform t : mode->transforms(family)) {
    const MapRegion image = TransformRegion(t, region);
    // Images of the whole map are all the whole map again, so none is added and count_ stays 1,
    // which wholeMap() relies on. The array has room for the region and three different images.
    if (std::find(rects_.begin(), rects_.begin() + static_cast<std::ptrdiff_t>(count_), image) ==
        rects_.begin() + static_cast<std::ptrdiff_t>(count_))
      rects_[count_++] = image;
  }
}

bool AffectedArea::contains(MapCell cell) const {
  // The search must stop at count_: unused entries are default regions that contain every cell.
  return std::any_of(rects_.begin(), rects_.begin() + static_cast<std::ptrdiff_t>(count_),
                     [&](const MapRegion& r) { return r.contains(cell); });
}

}  // namespace tellurin
