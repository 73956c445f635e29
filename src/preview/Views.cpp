#include "preview/Views.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "preview/FindingRings.h"
#include "preview/HslToRgb.h"
#include "preview/WalkLines.h"
#include "symmetry/SymmetryMode.h"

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

// A cell's three pixels of one row, nine bytes, padded to sixteen so that a
// cell is written with one store; the padding is overwritten by the next cell.
struct CellPixels {
  std::array<std::uint8_t, 16> bytes;
};
constexpr std::size_t kCellBytes = 3 * kCellUnits;
constexpr int kBands = kDarkestHeight + 1;  // heights with a colour of their own

CellPixels PixelsOf(Rgb colour) {
  CellPixels cell{};
  for (std::size_t unit = 0; unit < kCellUnits; ++unit) {
    cell.bytes[3 * unit] = colour.r;
    cell.bytes[3 * unit + 1] = colour.g;
    cell.bytes[3 * unit + 2] = colour.b;
  }
  return cell;
}

// The cell pixels of every land colour by height band: the plain colours
// first, then the highlighted ones.
using LandColours = std::array<CellPixels, 2 * kBands>;

const LandColours& LandColourTable() {
  static const LandColours table = [] {
    LandColours colours{};
    for (int h = 0; h < kBands; ++h) {
      const Rgb colour = HeightColour(static_cast<std::uint16_t>(h));
      colours[static_cast<std::size_t>(h)] = PixelsOf(colour);
      colours[static_cast<std::size_t>(kBands + h)] = PixelsOf(Lighter(colour));
    }
    return colours;
  }();
  return table;
}

// Every cell's 4 x 4 square overlaps its right and lower neighbours by one unit,
// and squares are painted column by column, each column top to bottom, so the
// later square always wins the shared edge. What remains visible of each cell
// is exactly the 3 x 3 block at (3c, 3r), which is what is written here: the
// first pixel row of each display row cell by cell, then two copies of it.
// Display row r shows map row 127 - r.
void DrawLand(const LevelImage& map, const SymmetryMode& mode, bool highlight, Raster& surface) {
  const LandColours& colours = LandColourTable();
  const std::uint8_t* land = map.heightMap().data();
  std::uint8_t* data = surface.bytes().data();
  std::array<std::uint16_t, kCells> entry;  // each cell's entry in the colour table
  for (int r = 0; r < kCells; ++r) {
    const int mapRow = kCells - 1 - r;
    const std::uint8_t* heights = land + kRowBytes * static_cast<std::size_t>(mapRow);
    const int lit = highlight ? mode.highlightRun(mapRow) : 0;
    for (int c = 0; c < kCells; ++c) {
      const int h = TwoCharsToInt(heights + 2 * c);
      entry[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(std::min(h, kDarkestHeight) + (c < lit ? kBands : 0));
    }
    std::uint8_t* row = data + static_cast<std::size_t>(kCellUnits * r) * Raster::kRowBytes;
    // Four cells a step keeps several table reads in flight.
    static_assert(kCells % 4 == 0);
    for (std::size_t c = 0; c < kCells; c += 4)
      for (std::size_t k = c; k < c + 4; ++k) std::memcpy(row + kCellBytes * k, colours[entry[k]].bytes.data(), 16);
    // The last cell's padding spilled into the next pixel row, which is written now.
    for (int copy = 1; copy < kCellUnits; ++copy) std::memcpy(row + copy * Raster::kRowBytes, row, Raster::kRowBytes);
  }
}

// An object mark: a 4 x 4 box in fixed colours, painted up to 2000 times a
// refresh, so its rows are worked out once. paint(surface, x, y) gives the
// same pixels as FillBox(surface, x, y, x + 3, y + 3, outline, fill).
class FourByFourBox {
 public:
  static constexpr int kSide = 4;

  FourByFourBox(Rgb outline, Rgb fill)
      : outline_(outline), fill_(fill), edgeRow_(RowOf(outline, outline)), insideRow_(RowOf(outline, fill)) {}

  void paint(Raster& surface, int x, int y) const {
    constexpr int kLastCorner = Raster::kSize - kSide;
    // Rows are stored as little-endian words; boxes cut by an edge need clipping.
    if (std::endian::native != std::endian::little || x < 0 || y < 0 || x > kLastCorner || y > kLastCorner) {
      FillBox(surface, x, y, x + kSide - 1, y + kSide - 1, outline_, fill_);
      return;
    }
    std::uint8_t* p =
        surface.bytes().data() + static_cast<std::size_t>(y) * Raster::kRowBytes + 3 * static_cast<std::size_t>(x);
    Put(p, edgeRow_);
    Put(p + Raster::kRowBytes, insideRow_);
    Put(p + 2 * Raster::kRowBytes, insideRow_);
    Put(p + 3 * Raster::kRowBytes, edgeRow_);
  }

 private:
  // Twelve bytes of one row: edge pixel, two inside pixels, edge pixel.
  struct Row {
    std::uint64_t low;
    std::uint32_t high;
  };
  static Row RowOf(Rgb edge, Rgb inside) {
    const std::uint64_t e = Packed(edge);
    const std::uint64_t i = Packed(inside);
    return {e | i << 24 | i << 48, static_cast<std::uint32_t>(i >> 16 | e << 8)};
  }
  static std::uint64_t Packed(Rgb c) { return c.r | c.g << 8 | static_cast<std::uint32_t>(c.b) << 16; }
  static void Put(std::uint8_t* p, const Row& row) {
    std::memcpy(p, &row.low, sizeof row.low);
    std::memcpy(p + sizeof row.low, &row.high, sizeof row.high);
  }

  Rgb outline_;
  Rgb fill_;
  Row edgeRow_;
  Row insideRow_;
};

void DrawObjects(const LevelImage& map, Raster& surface) {
  // A mark is a 4 x 4 box outlined in black: one ready-made box per owner
  // colour, the last one for every other owner.
  const std::array<FourByFourBox, 5> marks{
      FourByFourBox(kBlack, OwnerColour(kOwnerBlue)), FourByFourBox(kBlack, OwnerColour(kOwnerRed)),
      FourByFourBox(kBlack, OwnerColour(kOwnerYellow)), FourByFourBox(kBlack, OwnerColour(kOwnerGreen)),
      FourByFourBox(kBlack, OwnerColour(kOwnerNeutral))};
  for (int index = 0; index < kSlotCount; ++index) {
    const ConstObjectRecord record = map.slot(index);
    if (record.isEmpty()) continue;
    const auto [x, y] = ObjectMarkCorner(record.PosX(), record.PosY());
    marks[std::min<std::size_t>(record.Owner(), marks.size() - 1)].paint(surface, x, y);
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

bool InHighlightedSector(KnownMode mode, int c, int r) {
  return mode->inHighlight({kCells - 1 - r, c});
}

void DrawNorthView(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1,
                   const AsymmetryMarks* marks) {
  DrawLand(map, mode.row(), options.highlight, Picture1);
  if (marks != nullptr) {
    TintCells(Picture1, marks->cells);
    RingCellGroups(Picture1, marks->cellGroups);
  }
  // Under the objects, so that the players the walks join stay in sight.
  if (options.paths) DrawWalks(Picture1, ShortestPlayerWalks(map));
  if (options.objects) DrawObjects(map, Picture1);
  if (marks != nullptr) {
    RingObjects(Picture1, marks->objects);
    if (marks->current) MarkCurrentFinding(Picture1, *marks->current);
  }
}

void DrawSouthView(const Raster& Picture1, Raster& Picture2) {
  // Each quadrant goes to the opposite one, unflipped.
  CopyRegion(Picture1, kHalf, kHalf, kHalf, kHalf, Picture2, 0, 0);
  CopyRegion(Picture1, kHalf, 0, kHalf, kHalf, Picture2, 0, kHalf);
  CopyRegion(Picture1, 0, kHalf, kHalf, kHalf, Picture2, kHalf, 0);
  CopyRegion(Picture1, 0, 0, kHalf, kHalf, Picture2, kHalf, kHalf);
}

void DrawSymmetryLines(Raster& surface, KnownMode mode) {
  const SymmetryMode& row = mode.row();
  if (row.lines.vertical)
    for (const Line& line : kVerticalLines) Draw(surface, line);
  if (row.lines.horizontal)
    for (const Line& line : kHorizontalLines) Draw(surface, line);
  if (row.lines.fallingDiagonal) Draw(surface, kFallingDiagonal);
  if (row.lines.risingDiagonal) Draw(surface, kRisingDiagonal);
}

void RefreshViews(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1, Raster& Picture2,
                  const AsymmetryMarks* marks) {
  DrawNorthView(map, mode, options, Picture1, marks);
  // The south view copies the north one before any line is drawn on it.
  if (options.southView) DrawSouthView(Picture1, Picture2);
  if (!options.lines) return;
  DrawSymmetryLines(Picture1, mode);
  if (options.southView) DrawSymmetryLines(Picture2, mode);
}

}  // namespace tellurin
