#include "preview/WalkLines.h"

#include <algorithm>
#include <cstdio>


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

// Calls draw(from, to) for each piece of line of a walk.
template <typename Draw>
void ForEachPiece(const PlayerWalk& walk, Draw&& draw) {
  for (std::size_t i = 1; i < walk.cells.size(); ++i) {
    const MapCell from = walk.cells[i - 1];
    const MapCell to = walk.cells[i];
    // In view units: columns go right, rows go up.
    const int dx = kCellUnits * StepOf(from.column, to.column);
    const int dy = -kCellUnits * StepOf(from.row, to.row);
    const Point a = CentreOf(from);
    const Point b = CentreOf(to);
    draw(a, Point{a.x + dx, a.y + dy});
    // Within the map the second half is the same line; across an edge it comes in at the other side.
    if (a.x + dx != b.x || a.y + dy != b.y) draw(Point{b.x - dx, b.y - dy}, b);
  }
}

}  // namespace

void DrawWalks(Raster& surface, std::span<const PlayerWalk> walks) {
  // Every edge first, then every line, so that no edge crosses a line.
  constexpr Point kBeside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const PlayerWalk& walk : walks)
    ForEachPiece(walk, [&](Point a, Point b) {
      for (const Point d : kBeside) DrawLine(surface, a.x + d.x, a.y + d.y, b.x + d.x, b.y + d.y, kWalkEdge);
    });
  for (const PlayerWalk& walk : walks)
    ForEachPiece(walk, [&](Point a, Point b) { DrawLine(surface, a.x, a.y, b.x, b.y, kWalkCyan); });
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
