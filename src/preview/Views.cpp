#include "preview/Views.h"

#include <cstring>

#include "preview/HslToRgb.h"

namespace tellurin {

namespace {

constexpr int kCells = kMapCells;   // display cells per row and column
constexpr int kCellUnits = 3;       // view units per cell side
constexpr int kHalf = Raster::kSize / 2;
constexpr int kLast = Raster::kSize - 1;
constexpr int kMiddleLine = 191;    // the middle lines sit on the last unit of the left/top half
constexpr int kHighlightAmount = 50;

// Nearest integer to n / 2, ties to the even one (n >= 0).
int HalfToEven(int n) {
  int whole = n / 2;
  if (n % 2 != 0 && whole % 2 != 0) ++whole;
  return whole;
}

Rgb Lighter(Rgb colour) {
  return ClampedRgb(colour.r + kHighlightAmount, colour.g + kHighlightAmount, colour.b + kHighlightAmount);
}

// Every cell's 4 x 4 square overlaps its right and lower neighbours by one unit,
// and squares are painted column by column, each column top to bottom, so the
// later square always wins the shared edge. What remains visible of each cell
// is exactly the 3 x 3 block at (3c, 3r), which is what is written here.
void DrawLand(const LevelImage& map, int mode, bool highlight, Raster& surface) {
  std::uint8_t* data = surface.bytes().data();
  for (int r = 0; r < kCells; ++r) {
    const int mapRow = kCells - 1 - r;
    std::uint8_t* row = data + static_cast<std::size_t>(kCellUnits * r) * Raster::kRowBytes;
    std::uint8_t* p = row;
    for (int c = 0; c < kCells; ++c) {
      Rgb colour = HeightColour(map.height(mapRow, c));
      if (highlight && InHighlightedSector(mode, c, r)) colour = Lighter(colour);
      for (int unit = 0; unit < kCellUnits; ++unit) {
        *p++ = colour.r;
        *p++ = colour.g;
        *p++ = colour.b;
      }
    }
    for (int copy = 1; copy < kCellUnits; ++copy) std::memcpy(row + copy * Raster::kRowBytes, row, Raster::kRowBytes);
  }
}

void DrawObjects(const LevelImage& map, Raster& surface) {
  for (int index = 0; index < kSlotCount; ++index) {
    const ConstObjectRecord record = map.slot(index);
    if (record.isEmpty()) continue;
    const auto [x, y] = ObjectMarkCorner(record.PosX(), record.PosY());
    FillBox(surface, x, y, x + 3, y + 3, kBlack, OwnerColour(record.Owner()));
  }
}

struct Line {
  int x1, y1, x2, y2;
};

constexpr Line kVerticalLines[] = {{0, 0, 0, kLast}, {kMiddleLine, 0, kMiddleLine, kLast}, {kLast, 0, kLast, kLast}};
constexpr Line kHorizontalLines[] = {{0, 0, kLast, 0}, {0, kMiddleLine, kLast, kMiddleLine}, {0, kLast, kLast, kLast}};
constexpr Line kFallingDiagonal{0, 0, kLast, kLast};
constexpr Line kRisingDiagonal{0, kLast, kLast, 0};

void Draw(Raster& surface, const Line& line) { DrawLine(surface, line.x1, line.y1, line.x2, line.y2, kBlack); }

}  // namespace

MarkCorner ObjectMarkCorner(std::uint8_t PosX, std::uint8_t PosY) {
  return {HalfToEven(3 * PosX), HalfToEven(3 * (255 - PosY))};
}

Rgb OwnerColour(std::uint8_t owner) {
  switch (owner) {
    case kOwnerBlue: return {0, 0, 255};
    case kOwnerRed: return {255, 0, 0};
    case kOwnerYellow: return {255, 255, 0};
    case kOwnerGreen: return {0, 255, 0};
    default: return {255, 255, 255};
  }
}

bool InHighlightedSector(int mode, int c, int r) {
  const int half = kCells / 2;
  switch (mode) {
    case 0: return c < half;
    case 1: return r >= half;
    case 2: return c < half && r >= half;
    case 3: return c < r;
    case 4: return c + r <= kCells - 2;
    case 5: return c < r && c + r <= kCells - 2;
    default: return false;
  }
}

void DrawNorthView(const LevelImage& map, int mode, bool highlight, bool objects, Raster& Picture1) {
  DrawLand(map, mode, highlight, Picture1);
  if (objects) DrawObjects(map, Picture1);
}

void DrawSouthView(const Raster& Picture1, Raster& Picture2) {
  // Each quadrant goes to the opposite one, unflipped.
  CopyRegion(Picture1, kHalf, kHalf, kHalf, kHalf, Picture2, 0, 0);
  CopyRegion(Picture1, kHalf, 0, kHalf, kHalf, Picture2, 0, kHalf);
  CopyRegion(Picture1, 0, kHalf, kHalf, kHalf, Picture2, kHalf, 0);
  CopyRegion(Picture1, 0, 0, kHalf, kHalf, Picture2, kHalf, kHalf);
}

void DrawSymmetryLines(Raster& surface, int mode) {
  switch (mode) {
    case 0:
      for (const Line& line : kVerticalLines) Draw(surface, line);
      break;
    case 1:
      for (const Line& line : kHorizontalLines) Draw(surface, line);
      break;
    case 2:
      for (const Line& line : kVerticalLines) Draw(surface, line);
      for (const Line& line : kHorizontalLines) Draw(surface, line);
      break;
    case 3: Draw(surface, kFallingDiagonal); break;
    case 4: Draw(surface, kRisingDiagonal); break;
    case 5:
      Draw(surface, kFallingDiagonal);
      Draw(surface, kRisingDiagonal);
      break;
    default: break;
  }
}

void RefreshViews(const LevelImage& map, int mode, const ViewOptions& options, Raster& Picture1, Raster& Picture2) {
  DrawNorthView(map, mode, options.highlight, options.objects, Picture1);
  // The south view copies the north one before any line is drawn on it.
  if (options.southView) DrawSouthView(Picture1, Picture2);
  if (!options.lines) return;
  DrawSymmetryLines(Picture1, mode);
  if (options.southView) DrawSymmetryLines(Picture2, mode);
}

}  // namespace tellurin
