#include "preview/WalkLines.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "preview/ViewScale.h"

namespace tellurin {

namespace {

// The centre of a cell in the north view, whose top row shows map row 127.
struct Point {
  int x;
  int y;
};
Point CentreOf(MapCell cell, int k) { return {k * cell.column + k / 2, k * (kMapCells - 1 - cell.row) + k / 2}; }

// -1, 0 or 1: a step of a walk, across the edge where it jumps the whole map.
int StepOf(int from, int to) {
  const int step = to - from;
  if (step > 1) return -1;
  if (step < -1) return 1;
  return step;
}

// Calls draw(from, to) for each piece of line of a walk.
template <typename Draw>
void ForEachPiece(const PlayerWalk& walk, int k, Draw&& draw) {
  for (std::size_t i = 1; i < walk.cells.size(); ++i) {
    const MapCell from = walk.cells[i - 1];
    const MapCell to = walk.cells[i];
    // In view units: columns go right, rows go up.
    const int dx = k * StepOf(from.column, to.column);
    const int dy = -k * StepOf(from.row, to.row);
    const Point a = CentreOf(from, k);
    const Point b = CentreOf(to, k);
    draw(a, Point{a.x + dx, a.y + dy});
    // Within the map the second half is the same line; across an edge it comes in at the other side.
    if (a.x + dx != b.x || a.y + dy != b.y) draw(Point{b.x - dx, b.y - dy}, b);
  }
}

}  // namespace

void DrawWalks(Raster& surface, std::span<const PlayerWalk> walks) {
  const ViewScale scale = ScaleOf(surface);
  // A line `line` pixels wide is the one-pixel line drawn at each offset of
  // a square brush; its edge, one pixel more on each side, at the offsets of
  // the brush grown by one across and down (not at the corners).
  const int low = -(scale.line - 1) / 2;
  const int high = scale.line / 2;
  std::vector<Point> brush;
  std::vector<Point> edge;
  for (int y = low - 1; y <= high + 1; ++y) {
    for (int x = low - 1; x <= high + 1; ++x) {
      const bool insideX = x >= low && x <= high;
      const bool insideY = y >= low && y <= high;
      if (insideX && insideY) {
        brush.push_back({x, y});
      } else if (insideX || insideY) {
        edge.push_back({x, y});
      }
    }
  }
  // Every edge first, then every line, so that no edge crosses a line.
  for (const PlayerWalk& walk : walks)
    ForEachPiece(walk, scale.cell, [&](Point a, Point b) {
      for (const Point d : edge) DrawLine(surface, a.x + d.x, a.y + d.y, b.x + d.x, b.y + d.y, kWalkEdge);
    });
  for (const PlayerWalk& walk : walks)
    ForEachPiece(walk, scale.cell, [&](Point a, Point b) {
      for (const Point d : brush) DrawLine(surface, a.x + d.x, a.y + d.y, b.x + d.x, b.y + d.y, kWalkCyan);
    });
}

std::string WalkThrough(std::span<const PlayerWalk> walks, MapCell cell) {
  for (const PlayerWalk& walk : walks) {
    if (std::find(walk.cells.begin(), walk.cells.end(), cell) == walk.cells.end()) continue;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", walk.length);
    return std::string(PlayerName(walk.first)) + " \xE2\x86\x94 " + PlayerName(walk.second) + ": " + length + " cells";
  }
  return {};
}

}  // namespace tellurin
