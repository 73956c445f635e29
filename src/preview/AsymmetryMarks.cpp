/*
 * Turns the result of a symmetry check into plain positions and paints them over an already drawn
 * map. The painters work out pixel sizes from the surface itself, so one list of marks fits views
 * of different scales. Tinting blends with the pixels it finds, so the land has to be drawn first.
 */
#include "preview/AsymmetryMarks.h"

#include "level/LevelImage.h"
#include "preview/Views.h"

namespace tellurin {

AsymmetryMarks MarksOf(const LevelImage& shown, const SymmetryReport& report, const FindingList& findings) {
  AsymmetryMarks marks;
  marks.cells = report.differingCellList;
  // The report gives slot numbers, so `shown` must be the level that was checked. Positions are
  // copied out of its records.
  for (const int slot : report.objectsBreakingSymmetry()) {
    const ConstObjectRecord record = shown.slot(slot);
    marks.objects.push_back({record.PosX(), record.PosY()});
  }
  for (const CellGroup& group : findings.groups)
    marks.cellGroups.push_back({group.lowRow, group.highRow, group.lowColumn, group.highColumn});
  return marks;
}

// Adding 1 rounds red up, so full red stays 255: land {100, 120, 81} becomes {178, 60, 40}.
Rgb TintedRed(Rgb land) {
  return {static_cast<std::uint8_t>((land.r + kMarkRed.r + 1) / 2), static_cast<std::uint8_t>(land.g / 2),
          static_cast<std::uint8_t>(land.b / 2)};
}

void TintCells(Raster& surface, const std::vector<AsymmetryMarks::Cell>& cells) {
  const int k = ScaleOf(surface).cell;
  for (const AsymmetryMarks::Cell& cell : cells) {
    if (cell.row < 0 || cell.row >= kMapCells || cell.column < 0 || cell.column >= kMapCells) continue;
    const int left = k * cell.column;
    // Map rows count upwards and pixels downwards: row 0 fills the lowest k pixel lines, the last
    // row starts at 0.
    const int top = k * (kMapCells - 1 - cell.row);
    for (int y = top; y < top + k; ++y)
      for (int x = left; x < left + k; ++x) surface.setPixel(x, y, TintedRed(surface.pixel(x, y)));
  }
}

// Blends like TintCells, so a cell listed twice is greyed twice. A channel of 0 becomes 44, one of
// 255 becomes 235.
void MarkAcceptedCells(Raster& surface, const std::vector<AsymmetryMarks::Cell>& cells) {
  const int k = ScaleOf(surface).cell;
  // A quarter of the way to grey: in sight, but quieter than a finding's red.
  const auto faint = [](std::uint8_t v, std::uint8_t to) { return static_cast<std::uint8_t>((3 * v + to) / 4); };
  for (const AsymmetryMarks::Cell& cell : cells) {
    if (cell.row < 0 || cell.row >= kMapCells || cell.column < 0 || cell.column >= kMapCells) continue;
    const int left = k * cell.column;
    const int top = k * (kMapCells - 1 - cell.row);
    for (int y = top; y < top + k; ++y)
      for (int x = left; x < left + k; ++x) {
        const Rgb p = surface.pixel(x, y);
        surface.setPixel(x, y, {faint(p.r, kAcceptedGrey.r), faint(p.g, kAcceptedGrey.g), faint(p.b, kAcceptedGrey.b)});
      }
  }
}

void RingObjects(Raster& surface, const std::vector<AsymmetryMarks::Object>& objects, Rgb colour) {
  const ViewScale scale = ScaleOf(surface);
  for (const AsymmetryMarks::Object& object : objects) {
    const auto [x, y] = ObjectMarkCorner(object.PosX, object.PosY, scale);
    // Each pass draws a rectangle one pixel wide, a pixel further out than the last, until the
    // ring is thick enough.
    for (int gap = scale.ringGap; gap < scale.ringGap + scale.ring; ++gap) {
      const int x1 = x - gap;
      const int y1 = y - gap;
      // The mark's last pixel is x + mark - 1: with x 10, mark 4 and gap 2 the sides fall on 8 and
      // 15, one clear pixel from the mark.
      const int x2 = x + scale.mark - 1 + gap;
      const int y2 = y + scale.mark - 1 + gap;
      DrawLine(surface, x1, y1, x2, y1, colour);
      DrawLine(surface, x1, y2, x2, y2, colour);
      DrawLine(surface, x1, y1, x1, y2, colour);
      DrawLine(surface, x2, y1, x2, y2, colour);
    }
  }
}

}  // namespace tellurin
