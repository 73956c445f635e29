#include "preview/Views.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "preview/BrushOutline.h"
#include "preview/FindingRings.h"
#include "preview/HslToRgb.h"
#include "preview/ViewScale.h"
#include "preview/WalkLines.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

namespace {

constexpr int kCells = kMapCells;  // display cells per row and column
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

constexpr int kBands = kDarkestHeight + 1;  // heights with a colour of their own

// A cell's k pixels of one row, 3k bytes, padded to a fixed length so that a
// cell is written with one store of that length; the padding lands on the
// next cell, written right after, or past a row's last cell on the next pixel
// row, which the row's copies write after it.
template <std::size_t Bytes>
using CellRun = std::array<std::uint8_t, Bytes>;

// The cell runs of every land colour by height band at k pixels a cell: the
// plain colours first, then the highlighted ones.
template <std::size_t Bytes>
std::vector<CellRun<Bytes>> LandRuns(int k) {
  std::vector<CellRun<Bytes>> runs(2 * kBands);
  for (int h = 0; h < kBands; ++h) {
    const Rgb plain = HeightColour(static_cast<std::uint16_t>(h));
    for (const auto& [at, colour] : {std::pair{h, plain}, std::pair{kBands + h, Lighter(plain)}}) {
      CellRun<Bytes>& run = runs[static_cast<std::size_t>(at)];
      run.fill(0);
      for (std::size_t unit = 0; unit < static_cast<std::size_t>(k); ++unit) {
        run[3 * unit] = colour.r;
        run[3 * unit + 1] = colour.g;
        run[3 * unit + 2] = colour.b;
      }
    }
  }
  return runs;
}

// Each cell is the k x k block at (kc, kr) in the colour of its height: the
// first pixel row of each display row is written cell by cell, then copied
// k - 1 times. Display row r shows map row 127 - r. Needs k >= 2 (a pixel
// row after each display row's first for the padding) and 3k <= Bytes.
template <std::size_t Bytes>
void DrawLandRuns(const LevelImage& map, const SymmetryMode& mode, bool highlight, Raster& surface,
                  const std::vector<CellRun<Bytes>>& runs) {
  const int k = ScaleOf(surface).cell;
  const std::size_t cellBytes = 3 * static_cast<std::size_t>(k);
  const std::size_t rowBytes = surface.rowBytes();
  const std::uint8_t* land = map.heightMap().data();
  std::uint8_t* data = surface.bytes().data();
  std::array<std::uint16_t, kCells> entry;  // each cell's run
  for (int r = 0; r < kCells; ++r) {
    const int mapRow = kCells - 1 - r;
    const std::uint8_t* heights = land + kRowBytes * static_cast<std::size_t>(mapRow);
    const int lit = highlight ? mode.highlightRun(mapRow) : 0;
    for (int c = 0; c < kCells; ++c) {
      const int h = TwoCharsToInt(heights + 2 * c);
      entry[static_cast<std::size_t>(c)] =
          static_cast<std::uint16_t>(std::min(h, kDarkestHeight) + (c < lit ? kBands : 0));
    }
    std::uint8_t* row = data + static_cast<std::size_t>(k * r) * rowBytes;
    // Four cells a step keeps several table reads in flight.
    static_assert(kCells % 4 == 0);
    for (std::size_t c = 0; c < kCells; c += 4)
      for (std::size_t i = c; i < c + 4; ++i) std::memcpy(row + cellBytes * i, runs[entry[i]].data(), Bytes);
    for (int copy = 1; copy < k; ++copy) std::memcpy(row + static_cast<std::size_t>(copy) * rowBytes, row, rowBytes);
  }
}

// One pixel a cell: each cell its pixel, from the runs of one pixel.
void DrawLandPixels(const LevelImage& map, const SymmetryMode& mode, bool highlight, Raster& surface) {
  static const std::vector<CellRun<3>> colours = LandRuns<3>(1);
  std::uint8_t* p = surface.bytes().data();
  for (int r = 0; r < kCells; ++r) {
    const int mapRow = kCells - 1 - r;
    const int lit = highlight ? mode.highlightRun(mapRow) : 0;
    for (int c = 0; c < kCells; ++c, p += 3) {
      const int h = std::min<int>(map.height(mapRow, c), kDarkestHeight);
      std::memcpy(p, colours[static_cast<std::size_t>(h + (c < lit ? kBands : 0))].data(), 3);
    }
  }
}

void DrawLand(const LevelImage& map, const SymmetryMode& mode, bool highlight, Raster& surface) {
  const int k = ScaleOf(surface).cell;
  if (k == 1) return DrawLandPixels(map, mode, highlight, surface);
  if (k == kStandardCellPixels) {
    // The standard view, drawn for every level of a report: its runs made once.
    static const std::vector<CellRun<16>> standard = LandRuns<16>(kStandardCellPixels);
    return DrawLandRuns(map, mode, highlight, surface, standard);
  }
  if (3 * k <= 16) return DrawLandRuns(map, mode, highlight, surface, LandRuns<16>(k));
  DrawLandRuns(map, mode, highlight, surface, LandRuns<3 * kMaxCellPixels>(k));
}

// An object's mark: a square in fixed colours, painted up to 2000 times a
// refresh, so its rows are worked out once. paint(surface, x, y) gives the
// same pixels as FillBox(surface, x, y, x + side - 1, y + side - 1, edge, fill).
class MarkStamp {
 public:
  MarkStamp(int side, Rgb edge, Rgb fill)
      : side_(side), bytes_(3 * static_cast<std::size_t>(side)), edge_(edge), fill_(fill) {
    for (int i = 0; i < side; ++i) {
      const bool border = i == 0 || i == side - 1;
      Put(edgeRow_, i, edge);
      Put(insideRow_, i, border ? edge : fill);
    }
  }

  void paint(Raster& surface, int x, int y) const {
    const int last = surface.side() - side_;
    // Marks cut by the view's edge need clipping.
    if (x < 0 || y < 0 || x > last || y > last) {
      FillBox(surface, x, y, x + side_ - 1, y + side_ - 1, edge_, fill_);
      return;
    }
    const std::size_t rowBytes = surface.rowBytes();
    std::uint8_t* p = surface.bytes().data() + static_cast<std::size_t>(y) * rowBytes + 3 * static_cast<std::size_t>(x);
    // The standard view's marks, the most painted: four rows of a known length.
    if (bytes_ == kStandardRowBytes) {
      std::memcpy(p, edgeRow_.data(), kStandardRowBytes);
      std::memcpy(p + rowBytes, insideRow_.data(), kStandardRowBytes);
      std::memcpy(p + 2 * rowBytes, insideRow_.data(), kStandardRowBytes);
      std::memcpy(p + 3 * rowBytes, edgeRow_.data(), kStandardRowBytes);
      return;
    }
    for (int row = 0; row < side_; ++row, p += rowBytes)
      std::memcpy(p, row == 0 || row == side_ - 1 ? edgeRow_.data() : insideRow_.data(), bytes_);
  }

 private:
  static constexpr std::size_t kStandardRowBytes = 12;  // four pixels

  using Row = std::array<std::uint8_t, 3 * (kMaxCellPixels + 1)>;
  static void Put(Row& row, int at, Rgb colour) {
    row[3 * static_cast<std::size_t>(at)] = colour.r;
    row[3 * static_cast<std::size_t>(at) + 1] = colour.g;
    row[3 * static_cast<std::size_t>(at) + 2] = colour.b;
  }

  int side_;
  std::size_t bytes_;
  Rgb edge_;
  Rgb fill_;
  Row edgeRow_{};
  Row insideRow_{};
};

void DrawObjects(const LevelImage& map, Raster& surface) {
  // A mark is a square in its owner's colour, outlined in black when large
  // enough to show both: one ready-made stamp per owner colour, the last one
  // for every other owner.
  const ViewScale scale = ScaleOf(surface);
  const auto stamp = [&scale](std::uint8_t owner) {
    const Rgb fill = OwnerColour(owner);
    return MarkStamp(scale.mark, scale.markOutlined() ? kBlack : fill, fill);
  };
  const std::array<MarkStamp, 5> marks{stamp(kOwnerBlue), stamp(kOwnerRed), stamp(kOwnerYellow), stamp(kOwnerGreen),
                                       stamp(kOwnerNeutral)};
  for (int index = 0; index < kSlotCount; ++index) {
    const ConstObjectRecord record = map.slot(index);
    if (record.isEmpty()) continue;
    const auto [x, y] = ObjectMarkCorner(record.PosX(), record.PosY(), scale);
    marks[std::min<std::size_t>(record.Owner(), marks.size() - 1)].paint(surface, x, y);
  }
}

// The upright and level lines, `width` pixels wide: the outer lines inside
// the view, the middle ones on the last pixel of the left (top) half and, when
// wider, as many pixels either side of it as the width allows.
void DrawStraightLines(Raster& surface, const SymmetryMode& mode, int width) {
  const int side = surface.side();
  const int middle = side / 2 - (width + 1) / 2;
  const int starts[] = {0, middle, side - width};
  if (mode.lines.vertical)
    for (const int from : starts)
      for (int at = from; at < from + width; ++at) DrawLine(surface, at, 0, at, side - 1, kBlack);
  if (mode.lines.horizontal)
    for (const int from : starts)
      for (int at = from; at < from + width; ++at) DrawLine(surface, 0, at, side - 1, at, kBlack);
}

// A diagonal `width` pixels wide: the one-pixel line moved sideways.
void DrawDiagonal(Raster& surface, bool rising, int width) {
  const int last = surface.side() - 1;
  for (int d = -(width - 1) / 2; d <= width / 2; ++d) {
    if (rising) {
      DrawLine(surface, d, last, last + d, 0, kBlack);
    } else {
      DrawLine(surface, d, 0, last + d, last, kBlack);
    }
  }
}

}  // namespace

MarkCorner ObjectMarkCorner(std::uint8_t PosX, std::uint8_t PosY, const ViewScale& scale) {
  // Positions count half cells.
  return {HalfToEven(scale.cell * PosX), HalfToEven(scale.cell * (255 - PosY))};
}

Rgb OwnerColour(std::uint8_t owner) {
  switch (owner) {
    case kOwnerBlue:
      return {0, 0, 255};
    case kOwnerRed:
      return {255, 0, 0};
    case kOwnerYellow:
      return {255, 255, 0};
    case kOwnerGreen:
      return {0, 255, 0};
    default:
      return {255, 255, 255};
  }
}

bool InHighlightedSector(KnownMode mode, int c, int r) { return mode->inHighlight({kCells - 1 - r, c}); }

void DrawNorthView(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1,
                   const AsymmetryMarks* marks) {
  DrawLand(map, mode.row(), options.highlight, Picture1);
  // Under everything drawn over the land, so that marks and lines stay whole.
  if (options.grid) DrawCellGrid(Picture1);
  if (marks != nullptr) {
    MarkAcceptedCells(Picture1, marks->acceptedCells);
    TintCells(Picture1, marks->cells);
    RingCellGroups(Picture1, marks->cellGroups);
  }
  // Under the objects, so that the players the walks join stay in sight.
  if (options.paths) DrawWalks(Picture1, ShortestPlayerWalks(map));
  if (options.objects) DrawObjects(map, Picture1);
  if (marks != nullptr) {
    RingObjects(Picture1, marks->acceptedObjects, kAcceptedGrey);
    RingObjects(Picture1, marks->objects);
    if (marks->current) MarkCurrentFinding(Picture1, *marks->current);
  }
}

void DrawSouthView(const Raster& Picture1, Raster& Picture2) {
  Picture2.resize(Picture1.side());
  const int half = Picture1.side() / 2;
  // Each quadrant goes to the opposite one, unflipped.
  CopyRegion(Picture1, half, half, half, half, Picture2, 0, 0);
  CopyRegion(Picture1, half, 0, half, half, Picture2, 0, half);
  CopyRegion(Picture1, 0, half, half, half, Picture2, half, 0);
  CopyRegion(Picture1, 0, 0, half, half, Picture2, half, half);
}

void DrawSymmetryLines(Raster& surface, KnownMode mode) {
  const SymmetryMode& row = mode.row();
  const int width = ScaleOf(surface).line;
  DrawStraightLines(surface, row, width);
  if (row.lines.fallingDiagonal) DrawDiagonal(surface, false, width);
  if (row.lines.risingDiagonal) DrawDiagonal(surface, true, width);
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

void DrawViewsAt(int cellPixels, const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1,
                 Raster& Picture2, const AsymmetryMarks* marks) {
  Picture1.resize(ScaleOf(cellPixels).side());
  RefreshViews(map, mode, options, Picture1, Picture2, marks);
}

PixelBox CellPixels(View view, MapCell cell, const ViewScale& scale) {
  if (view == View::South) cell = {(cell.row + kCells / 2) % kCells, (cell.column + kCells / 2) % kCells};
  const int k = scale.cell;
  const int left = k * cell.column;
  const int top = k * (kCells - 1 - cell.row);
  return {left, top, left + k - 1, top + k - 1};
}

std::vector<PixelBox> CellRunPixels(View view, std::span<const MapCell> cells, const ViewScale& scale) {
  std::vector<bool> taken(kCells * kCells);
  for (const MapCell cell : cells) taken[static_cast<std::size_t>(cell.row * kCells + cell.column)] = true;
  std::vector<PixelBox> boxes;
  // Along each row of the view: the south view shows the columns from 64 on first.
  const int shift = view == View::South ? kCells / 2 : 0;
  for (int row = 0; row < kCells; ++row) {
    int shown = 0;
    while (shown < kCells) {
      const auto at = [&](int s) { return taken[static_cast<std::size_t>(row * kCells + (s + shift) % kCells)]; };
      if (!at(shown)) {
        ++shown;
        continue;
      }
      const int first = shown;
      while (shown < kCells && at(shown)) ++shown;
      const PixelBox a = CellPixels(view, {row, (first + shift) % kCells}, scale);
      const PixelBox b = CellPixels(view, {row, (shown - 1 + shift) % kCells}, scale);
      boxes.push_back({a.left, a.top, b.right, b.bottom});
    }
  }
  return boxes;
}

void RedrawCells(const LevelImage& map, KnownMode mode, const ViewOptions& options, Raster& Picture1, Raster& Picture2,
                 std::span<const MapCell> cells) {
  const ViewScale scale = ScaleOf(Picture1);
  const int k = scale.cell;
  for (const MapCell cell : cells) {
    const int h = std::min<int>(map.height(cell.row, cell.column), kDarkestHeight);
    const bool lit = options.highlight && cell.column < mode->highlightRun(cell.row);
    const Rgb plain = HeightColour(static_cast<std::uint16_t>(h));
    const Rgb colour = lit ? Lighter(plain) : plain;
    const PixelBox box = CellPixels(View::North, cell, scale);
    FillBox(Picture1, box.left, box.top, box.right, box.bottom, colour, colour);
    if (options.grid && k >= kGridCellPixels) {
      DrawCellGrid(Picture1, box);
    }
  }
  // The marks over the cells, and with them every mark anew: it puts back the
  // same pixels elsewhere, and costs less than finding the marks that touch them.
  if (options.objects) DrawObjects(map, Picture1);
  if (options.southView) {
    for (const MapCell cell : cells) {
      const PixelBox from = CellPixels(View::North, cell, scale);
      const PixelBox to = CellPixels(View::South, cell, scale);
      CopyRegion(Picture1, from.left, from.top, k, k, Picture2, to.left, to.top);
    }
  }
  if (!options.lines) return;
  DrawSymmetryLines(Picture1, mode);
  if (options.southView) DrawSymmetryLines(Picture2, mode);
}

}  // namespace tellurin
