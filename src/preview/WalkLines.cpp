#include "preview/WalkLines.h"

namespace tellurin {

namespace {

constexpr int kCellUnits = 3;

// The centre of a cell in the north view, whose top row shows map row 127.
struct Point {
  int x;
  int y;
};
Point CentreOf(MapCell cell) {
  return {kCellUnits * cell.column + 1, kCellUnits * (kMapCells - 1 - cell.row) + 1};
}

// -1, 0 or 1: a step of a walk, across the edge where it jumps the whole map.
int StepOf(int from, int to) {
  const int step = to - from;
  if (step > 1) return -1;
  if (step < -1) return 1;
  return step;
}

}  // namespace

void DrawWalks(Raster& surface, std::span<const PlayerWalk> walks) {
  for (const PlayerWalk& walk : walks) {
    for (std::size_t i = 1; i < walk.cells.size(); ++i) {
      const MapCell from = walk.cells[i - 1];
      const MapCell to = walk.cells[i];
      // In view units: columns go right, rows go up.
      const int dx = kCellUnits * StepOf(from.column, to.column);
      const int dy = -kCellUnits * StepOf(from.row, to.row);
      const Point a = CentreOf(from);
      const Point b = CentreOf(to);
      DrawLine(surface, a.x, a.y, a.x + dx, a.y + dy, kWalkCyan);
      // Within the map the second half is the same line; across an edge it comes in at the other side.
      if (a.x + dx != b.x || a.y + dy != b.y) DrawLine(surface, b.x - dx, b.y - dy, b.x, b.y, kWalkCyan);
    }
  }
}

}  // namespace tellurin
