#include "symmetry/LandMirror.h"

#include <array>
#include <span>

#include <algorithm>
#include <array>
#include <cstring>

namespace tellurin {

namespace {

// The height map as raw bytes; a cell is copied as its two bytes, never decoded.
class Cells {
 public:
  explicit Cells(LevelImage& map) : bytes_(map.heightMap().data()) {}

  // A cell on a mirror line is its own image: moved onto itself, it stays as it is.
  void copy(MapCell to, MapCell from) { std::memmove(at(to), at(from), 2); }
  // Cells first..last-1 of row `from` become the same cells of row `to`.
  void copyRun(int toRow, int fromRow, int first, int last) {
    std::memcpy(at({toRow, first}), at({fromRow, first}), 2 * static_cast<std::size_t>(last - first));
  }
  // Cells first..last-1 of row `from`, in reverse order, become their mirror
  // images in row `to` (column c goes to column 127 - c).
  void copyRunReversed(int toRow, int fromRow, int first, int last) {
    const int n = last - first;
    std::array<std::uint16_t, kMapCells> run;  // cells as they lie in memory, byte order kept
    std::memcpy(run.data(), at({fromRow, first}), 2 * static_cast<std::size_t>(n));
    std::reverse(run.begin(), run.begin() + n);
    std::memcpy(at({toRow, kMapCells - last}), run.data(), 2 * static_cast<std::size_t>(n));
  }

 private:
  std::uint8_t* at(MapCell cell) {
    return bytes_ + kRowBytes * static_cast<std::size_t>(cell.row) + 2 * static_cast<std::size_t>(cell.column);
  }
  std::uint8_t* bytes_;
};

// Cells first..last-1 of row r to their images one by one, the transform
// known while compiling: a full land takes about 8,000 of these copies.
template <Transform T>
void CopyCells(Cells& cells, int r, int first, int last) {
  for (int c = first; c < last; ++c) cells.copy(TransformCell(T, {r, c}), {r, c});
}

// Cells first..last-1 of row r, a part of the source sector, to where the
// transform carries them. Transforms that keep a row a row move it at once.
void CopyRun(Cells& cells, Transform t, int r, int first, int last) {
  const int imageRow = TransformCell(t, {r, 0}).row;
  switch (t) {
    case Transform::HorizontalMirror:
      cells.copyRun(imageRow, r, first, last);
      break;
    case Transform::VerticalMirror:
    case Transform::HalfTurn:
      cells.copyRunReversed(imageRow, r, first, last);
      break;
    case Transform::BackslashMirror:
      CopyCells<Transform::BackslashMirror>(cells, r, first, last);
      break;
    case Transform::SlashMirror:
      CopyCells<Transform::SlashMirror>(cells, r, first, last);
      break;
    case Transform::QuarterTurn:
      CopyCells<Transform::QuarterTurn>(cells, r, first, last);
      break;
    case Transform::ThreeQuarterTurn:
      CopyCells<Transform::ThreeQuarterTurn>(cells, r, first, last);
      break;
  }
}

}  // namespace

// Every cell of the source sector is written to each of its images, a row of
// the sector at a time. The sector and its images cover the grid, and no
// image of a cell falls inside the sector except onto a cell on a mirror
// line, which carries the same bytes; so the order of the copies does not
// matter and no source cell is overwritten. In an area (its rectangles cut
// at the map's edges where they wrap) only the source
// cells inside it are copied; their images lie inside it too. Rectangles of
// the area that overlap copy their common cells twice, to the same effect.
void SymmetrizeLand(LevelImage& map, SymmetryFamily family, KnownMode mode, const AffectedArea& area) {
  const SymmetryMode& source = mode.row();
  Cells cells(map);
  for (const MapRegion& wrapping : area.rectangles()) {
    std::size_t count = 0;
    const std::array<MapRegion, 4> pieces = wrapping.pieces(count);
    for (const MapRegion& rect : std::span(pieces).first(count)) {
      for (int r = rect.firstRow; r <= rect.lastRow; ++r) {
        const int first = rect.firstColumn;
        const int last = std::min(rect.lastColumn + 1, source.landSourceRun(family, r));
        if (first >= last) continue;
        for (const Transform t : source.transforms(family)) CopyRun(cells, t, r, first, last);
      }
    }
  }
}

}  // namespace tellurin
