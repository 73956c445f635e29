#include "symmetry/Region.h"

#include <algorithm>
#include <charconv>

namespace tellurin {

MapRegion RegionBetween(MapCell a, MapCell b) {
  return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
          std::max(a.column, b.column)};
}

MapRegion TransformRegion(Transform t, const MapRegion& region) {
  // Every transform carries a rectangle's corners to opposite corners of its image.
  return RegionBetween(TransformCell(t, {region.firstRow, region.firstColumn}),
                       TransformCell(t, {region.lastRow, region.lastColumn}));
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
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  const MapRegion region{values[0], values[1], values[2], values[3]};
  const auto onMap = [](int v) { return v >= 0 && v < kMapCells; };
  if (!onMap(region.firstRow) || !onMap(region.firstColumn) || !onMap(region.lastRow) || !onMap(region.lastColumn))
    return std::nullopt;
  if (region.firstRow > region.lastRow || region.firstColumn > region.lastColumn) return std::nullopt;
  return region;
}

std::string RegionText(const MapRegion& region) {
  const auto span = [](int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
  };
  return std::string(region.firstRow == region.lastRow ? "row " : "rows ") +
         span(region.firstRow, region.lastRow) +
         (region.firstColumn == region.lastColumn ? ", column " : ", columns ") +
         span(region.firstColumn, region.lastColumn);
}

AffectedArea::AffectedArea(const MapRegion& region, SymmetryFamily family, int mode) {
  rects_[0] = region;
  const SymmetryMode* row = FindSymmetryMode(mode);
  if (row == nullptr) return;
  // The transforms with the identity form a group, so the images of the
  // region together hold every cell's copies and its source.
  for (const Transform t : row->transforms(family)) {
    const MapRegion image = TransformRegion(t, region);
    if (std::find(rects_.begin(), rects_.begin() + static_cast<std::ptrdiff_t>(count_), image) ==
        rects_.begin() + static_cast<std::ptrdiff_t>(count_))
      rects_[count_++] = image;
  }
}

bool AffectedArea::contains(MapCell cell) const {
  return std::any_of(rects_.begin(), rects_.begin() + static_cast<std::ptrdiff_t>(count_),
                     [&](const MapRegion& r) { return r.contains(cell); });
}

}  // namespace tellurin
