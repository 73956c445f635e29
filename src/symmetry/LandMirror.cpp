#include "symmetry/LandMirror.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tellurin {

namespace {

constexpr int kLast = kMapCells - 1;  // 127
constexpr int kHalf = kMapCells / 2;  // 64

// The height map as raw bytes; a cell is copied as its two bytes, never decoded.
class Cells {
 public:
  explicit Cells(LevelImage& map) : bytes_(map.heightMap().data()) {}

  void copy(int toRow, int toColumn, int fromRow, int fromColumn) {
    std::memcpy(at(toRow, toColumn), at(fromRow, fromColumn), 2);
  }
  void copyRow(int toRow, int fromRow) { std::memcpy(at(toRow, 0), at(fromRow, 0), kRowBytes); }
  // The first n cells of row fromRow, in reverse order, become the last n of row toRow.
  void copyReversed(int toRow, int fromRow, int n) {
    std::array<std::uint16_t, kMapCells> run;  // cells as they lie in memory, byte order kept
    std::memcpy(run.data(), at(fromRow, 0), 2 * static_cast<std::size_t>(n));
    std::reverse(run.begin(), run.begin() + n);
    std::memcpy(at(toRow, kMapCells - n), run.data(), 2 * static_cast<std::size_t>(n));
  }

 private:
  std::uint8_t* at(int row, int column) {
    return bytes_ + kRowBytes * static_cast<std::size_t>(row) + 2 * static_cast<std::size_t>(column);
  }
  std::uint8_t* bytes_;
};

// Right half of rows 0..lastRow := the left half, mirrored about the vertical axis.
void MirrorLeftHalfToRight(Cells& cells, int lastRow) {
  for (int r = 0; r <= lastRow; ++r)
    for (int c = 0; c < kHalf; ++c) cells.copy(r, kLast - c, r, c);
}

// Top half := bottom half, mirrored about the horizontal axis (whole rows).
void MirrorBottomHalfToTop(Cells& cells) {
  for (int r = 0; r < kHalf; ++r) cells.copyRow(kLast - r, r);
}

// Top-right triangle (r + c >= 128) := its image across the line r + c = 127.
// Cells on the line would only be copied onto themselves, so they are skipped.
void MirrorAcrossBackslash(Cells& cells) {
  for (int r = 0; r <= kLast; ++r)
    for (int c = 0; c < kLast - r; ++c) cells.copy(kLast - c, kLast - r, r, c);
}

// Bottom-right triangle (c > r) := its image across the line c = r.
void MirrorAcrossSlash(Cells& cells) {
  for (int r = 0; r <= kLast; ++r)
    for (int c = 0; c < r; ++c) cells.copy(c, r, r, c);
}

// The turn family's source sector takes the first cells of every row: the
// number of them in row r. The same sectors as InTurnLandSourceSector.
int TurnSourceCellsInRow(int mode, int r) {
  const int onDiagonal = r < kHalf ? 1 : 0;  // a diagonal's cell belongs to the source in the lower half
  switch (mode) {
    case 0: return kHalf;                                  // c <= 63
    case 1: return r < kHalf ? kMapCells : 0;              // r <= 63
    case 2: return r < kHalf ? kHalf : 0;                  // r <= 63 and c <= 63
    case 3: return kLast - r + onDiagonal;                 // r + c < 127, or r + c = 127 and r <= 63
    case 4: return r + onDiagonal;                         // c < r, or c = r and r <= 63
    case 5: return r < kHalf ? r + 1 : kMapCells - 1 - r;  // c <= r and r + c < 127
    default: return 0;
  }
}

// Every cell of the source sector is written to each of its turned places,
// a row of the sector at a time. The sector and its turned copies cover the
// grid exactly once, so no cell is written twice and no source cell is
// overwritten.
void TurnSectorOver(Cells& cells, int mode) {
  const bool fourWay = IsFourWayMode(mode);
  for (int r = 0; r <= kLast; ++r) {
    const int cellsInRow = TurnSourceCellsInRow(mode, r);
    // The half turn: the row's source cells, reversed, end row 127 - r.
    cells.copyReversed(kLast - r, r, cellsInRow);
    if (!fourWay) continue;
    // One and three quarter turns: the row becomes column r, downwards from
    // the top row, and column 127 - r, upwards from row 0.
    for (int c = 0; c < cellsInRow; ++c) {
      cells.copy(kLast - c, r, r, c);
      cells.copy(c, kLast - r, r, c);
    }
  }
}

}  // namespace

void TurnLand(LevelImage& map, int mode) {
  if (mode < 0 || mode >= kModeCount) return;  // no such mode: the land stays as it is
  Cells cells(map);
  TurnSectorOver(cells, mode);
}

void SymmetrizeLand(LevelImage& map, SymmetryFamily family, int mode) {
  if (family == SymmetryFamily::Turn) {
    TurnLand(map, mode);
  } else {
    MirrorLand(map, mode);
  }
}

void MirrorLand(LevelImage& map, int mode) {
  Cells cells(map);
  switch (mode) {
    case 0:
      MirrorLeftHalfToRight(cells, kLast);
      break;
    case 1:
      MirrorBottomHalfToTop(cells);
      break;
    case 2:
      // The bottom-right quarter written first is what carries the source
      // quarter into the top-right one.
      MirrorLeftHalfToRight(cells, kHalf - 1);
      MirrorBottomHalfToTop(cells);
      break;
    case 3:
      MirrorAcrossBackslash(cells);
      break;
    case 4:
      MirrorAcrossSlash(cells);
      break;
    case 5:
      // Likewise the top wedge, written first, feeds the right-hand wedge.
      MirrorAcrossBackslash(cells);
      MirrorAcrossSlash(cells);
      break;
    default:
      break;  // no such mode: the land stays as it is
  }
}

}  // namespace tellurin
