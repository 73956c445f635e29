#include "preview/FindingRings.h"

#include "level/LevelImage.h"
#include "preview/Views.h"

namespace tellurin {

namespace {

constexpr int kCellUnits = 3;
constexpr int kMarkSide = 4;  // an object's mark
constexpr int kObjectGap = 2;  // as the plain object rings
constexpr int kCellGap = 1;
constexpr Rgb kObjectRed{255, 0, 0};

// The box, in view units with both edges included, of a group of cells or an object mark.
struct Box {
  int left, top, right, bottom;
};

Box BoxOf(const AsymmetryMarks::CellBox& cells) {
  return {kCellUnits * cells.lowColumn, kCellUnits * (kMapCells - 1 - cells.highRow),
          kCellUnits * cells.highColumn + kCellUnits - 1, kCellUnits * (kMapCells - 1 - cells.lowRow) + kCellUnits - 1};
}

Box BoxOf(const AsymmetryMarks::Object& object) {
  const MarkCorner corner = ObjectMarkCorner(object.PosX, object.PosY);
  return {corner.x, corner.y, corner.x + kMarkSide - 1, corner.y + kMarkSide - 1};
}

// One line of a ring `gap` units outside the box, `cut` units short at each
// corner (0 for a square corner).
void RingLine(Raster& surface, const Box& box, int gap, int cut, Rgb colour) {
  const int x1 = box.left - gap;
  const int y1 = box.top - gap;
  const int x2 = box.right + gap;
  const int y2 = box.bottom + gap;
  DrawLine(surface, x1 + cut, y1, x2 - cut, y1, colour);
  DrawLine(surface, x1 + cut, y2, x2 - cut, y2, colour);
  DrawLine(surface, x1, y1 + cut, x1, y2 - cut, colour);
  DrawLine(surface, x2, y1 + cut, x2, y2 - cut, colour);
}

// `width` lines in the colour from `gap` outwards. The corners of a cell ring
// are cut by as many units as the line lies out from the cells, which
// bevels them.
int Ring(Raster& surface, const Box& box, int gap, int width, bool rounded, Rgb colour) {
  for (int g = gap; g < gap + width; ++g) RingLine(surface, box, g, rounded ? g : 0, colour);
  return gap + width;
}

}  // namespace

void RingCellGroups(Raster& surface, const std::vector<AsymmetryMarks::CellBox>& groups) {
  for (const AsymmetryMarks::CellBox& group : groups) Ring(surface, BoxOf(group), kCellGap, 2, true, kCellRingMagenta);
}

void MarkCurrentFinding(Raster& surface, const AsymmetryMarks::Current& current) {
  // Three units of the ring's colour, then a white and a black edge, which
  // stand out on any land and against any other ring.
  const auto strong = [&](const Box& box, int gap, bool rounded, Rgb colour) {
    int next = Ring(surface, box, gap, 3, rounded, colour);
    next = Ring(surface, box, next, 1, rounded, kEdgeWhite);
    Ring(surface, box, next, 1, rounded, kBlack);
  };
  if (current.cells) strong(BoxOf(*current.cells), kCellGap, true, kCellRingMagenta);
  if (current.object) strong(BoxOf(*current.object), kObjectGap, false, kObjectRed);
  if (current.expected) {
    const Box box = BoxOf(*current.expected);
    Ring(surface, box, kObjectGap, 1, false, kEdgeWhite);
    Ring(surface, box, kObjectGap + 1, 1, false, kBlack);
  }
}

}  // namespace tellurin
