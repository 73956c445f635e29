#include "symmetry/LandMirror.h"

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
  // The first n cells of row `from` become the first n of row `to`.
  void copyRun(int toRow, int fromRow, int n) {
    std::memcpy(at({toRow, 0}), at({fromRow, 0}), 2 * static_cast<std::size_t>(n));
  }
  // The first n cells of row `from`, in reverse order, become the last n of row `to`.
  void copyRunReversed(int toRow, int fromRow, int n) {
    std::array<std::uint16_t, kMapCells> run;  // cells as they lie in memory, byte order kept
    std::memcpy(run.data(), at({fromRow, 0}), 2 * static_cast<std::size_t>(n));
    std::reverse(run.begin(), run.begin() + n);
    std::memcpy(at({toRow, kMapCells - n}), run.data(), 2 * static_cast<std::size_t>(n));
  }

 private:
  std::uint8_t* at(MapCell cell) {
    return bytes_ + kRowBytes * static_cast<std::size_t>(cell.row) + 2 * static_cast<std::size_t>(cell.column);
  }
  std::uint8_t* bytes_;
};

// Cells 0..n-1 of row r to their images one by one, the transform known
// while compiling: a full land takes about 8,000 of these copies.
template <Transform T>
void CopyCells(Cells& cells, int r, int n) {
  for (int c = 0; c < n; ++c) cells.copy(TransformCell(T, {r, c}), {r, c});
}

// Cells 0..n-1 of row r, the source sector's part of the row, to where the
// transform carries them. Transforms that keep a row a row move it at once.
void CopyRun(Cells& cells, Transform t, int r, int n) {
  const int imageRow = TransformCell(t, {r, 0}).row;
  switch (t) {
    case Transform::HorizontalMirror: cells.copyRun(imageRow, r, n); break;
    case Transform::VerticalMirror:
    case Transform::HalfTurn: cells.copyRunReversed(imageRow, r, n); break;
    case Transform::BackslashMirror: CopyCells<Transform::BackslashMirror>(cells, r, n); break;
    case Transform::SlashMirror: CopyCells<Transform::SlashMirror>(cells, r, n); break;
    case Transform::QuarterTurn: CopyCells<Transform::QuarterTurn>(cells, r, n); break;
    case Transform::ThreeQuarterTurn: CopyCells<Transform::ThreeQuarterTurn>(cells, r, n); break;
  }
}

}  // namespace

// Every cell of the source sector is written to each of its images, a row of
// the sector at a time. The sector and its images cover the grid, and no
// image of a cell falls inside the sector except onto a cell on a mirror
// line, which carries the same bytes; so the order of the copies does not
// matter and no source cell is overwritten.
void SymmetrizeLand(LevelImage& map, SymmetryFamily family, int mode) {
  const SymmetryMode* row = FindSymmetryMode(mode);
  if (row == nullptr) return;
  Cells cells(map);
  for (int r = 0; r < kMapCells; ++r) {
    const int n = row->landSourceRun(family, r);
    for (const Transform t : row->transforms(family)) CopyRun(cells, t, r, n);
  }
}

}  // namespace tellurin
