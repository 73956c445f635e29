#include "adjust/LandBrush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tellurin {

namespace {

int Wrapped(int v) { return ((v % kMapCells) + kMapCells) % kMapCells; }
MapCell WrappedCell(int row, int column) { return {Wrapped(row), Wrapped(column)}; }
int CellIndex(MapCell cell) { return cell.row * kMapCells + cell.column; }

// The steps from one cell to another the short way round the wrapping map.
int ShortWay(int from, int to) {
  int d = Wrapped(to - from);
  if (d > kMapCells / 2) d -= kMapCells;
  return d;
}

// The transforms whose images a dab writes: none but the cell itself when
// painting is not symmetrical.
std::span<const Transform> CopyTransforms(const DabCopies& copies) {
  if (!copies.symmetric) return {};
  return copies.mode->transforms(copies.family);
}

// A cell and its images, each once: at most four.
struct Orbit {
  std::array<MapCell, 4> cells{};
  std::size_t count = 0;
  void add(MapCell cell) {
    for (std::size_t i = 0; i < count; ++i)
      if (cells[i] == cell) return;
    cells[count++] = cell;
  }
};

Orbit OrbitOf(MapCell cell, std::span<const Transform> transforms) {
  Orbit orbit;
  orbit.add(cell);
  for (const Transform t : transforms) orbit.add(TransformCell(t, cell));
  return orbit;
}

// The brush within its limits.
Brush Limited(Brush brush) {
  brush.radius = std::clamp(brush.radius, kMinBrushRadius, kMaxBrushRadius);
  brush.strength = std::clamp(brush.strength, kMinBrushStrength, kMaxBrushStrength);
  return brush;
}

int Clamped(long value, int low, int high) { return static_cast<int>(std::clamp<long>(value, low, high)); }

// The mean height of a cell and its eight neighbours, round the map's edges.
double NeighbourMean(const LevelImage& map, MapCell cell) {
  long sum = 0;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      const MapCell at = WrappedCell(cell.row + dr, cell.column + dc);
      sum += map.height(at.row, at.column);
    }
  return static_cast<double>(sum) / 9.0;
}

// The height a dab gives a cell of height `h` where the brush weighs `weight`.
int DabbedHeight(LandTool tool, const Brush& brush, int h, double weight, int target, double mean) {
  const auto towards = [&](double goal, double share) {
    return Clamped(std::lround(h + (goal - h) * share), 0, kHighestHeight);
  };
  switch (tool) {
    case LandTool::Raise: {
      if (h >= kLandCeiling) return h;
      return Clamped(h + std::lround(brush.strength * weight), 0, kLandCeiling);
    }
    case LandTool::Lower:
      return Clamped(h - std::lround(brush.strength * weight), 0, kHighestHeight);
    case LandTool::Flatten:
    case LandTool::SetHeight:
      return towards(target, weight);
    case LandTool::Smooth:
      return towards(mean, weight * brush.strength / 100.0);
  }
  return h;
}

}  // namespace

const char* LandToolName(LandTool tool) {
  switch (tool) {
    case LandTool::Raise:
      return "Raise Land";
    case LandTool::Lower:
      return "Lower Land";
    case LandTool::Flatten:
      return "Flatten Land";
    case LandTool::Smooth:
      return "Smooth Land";
    case LandTool::SetHeight:
      return "Set Height";
  }
  return "";
}

double BrushWeight(const Brush& given, int rows, int columns) {
  const Brush brush = Limited(given);
  const double distance = std::hypot(static_cast<double>(rows), static_cast<double>(columns));
  const double reach = brush.radius - 0.5;
  if (distance >= reach && !(rows == 0 && columns == 0)) return 0.0;
  if (!brush.softEdge) return 1.0;
  // A raised cosine: whole at the centre, fading to nearly nothing at the rim.
  return 0.5 * (1.0 + std::cos(std::numbers::pi * distance / brush.radius));
}

std::vector<MapCell> BrushFootprint(const Brush& given, MapCell centre) {
  const Brush brush = Limited(given);
  std::vector<MapCell> cells;
  const int reach = brush.radius - 1;
  for (int dr = -reach; dr <= reach; ++dr)
    for (int dc = -reach; dc <= reach; ++dc)
      if (BrushWeight(brush, dr, dc) > 0.0) cells.push_back(WrappedCell(centre.row + dr, centre.column + dc));
  return cells;
}

std::vector<MapCell> BrushCopyCentres(MapCell centre, const DabCopies& copies) {
  const Orbit orbit = OrbitOf(centre, CopyTransforms(copies));
  return {orbit.cells.begin(), orbit.cells.begin() + static_cast<std::ptrdiff_t>(orbit.count)};
}

std::vector<MapCell> DabFootprint(const Brush& brush, MapCell centre, const DabCopies& copies) {
  std::vector<bool> taken(kMapCells * kMapCells);
  std::vector<MapCell> cells;
  for (const MapCell cell : BrushFootprint(brush, centre)) {
    const Orbit orbit = OrbitOf(cell, CopyTransforms(copies));
    for (std::size_t i = 0; i < orbit.count; ++i) {
      const auto at = static_cast<std::size_t>(CellIndex(orbit.cells[i]));
      if (taken[at]) continue;
      taken[at] = true;
      cells.push_back(orbit.cells[i]);
    }
  }
  return cells;
}

DabResult ApplyDab(LevelImage& map, LandTool tool, const Brush& given, MapCell centre, std::uint16_t target,
                   const DabCopies& copies) {
  const Brush brush = Limited(given);
  const std::span<const Transform> transforms = CopyTransforms(copies);
  // Every cell's weight under this brush, 0 off it, so that a cell's copies
  // can be compared with it.
  std::vector<double> weight(kMapCells * kMapCells, 0.0);
  const std::vector<MapCell> footprint = BrushFootprint(brush, centre);
  for (const MapCell cell : footprint)
    weight[static_cast<std::size_t>(CellIndex(cell))] =
        BrushWeight(brush, ShortWay(centre.row, cell.row), ShortWay(centre.column, cell.column));
  // Smooth reads the land as it stood before the dab.
  const LevelImage* before = &map;
  LevelImage unchanged;
  if (tool == LandTool::Smooth) {
    unchanged = map;
    before = &unchanged;
  }

  DabResult result;
  for (const MapCell cell : footprint) {
    if (!copies.area.contains(cell)) continue;
    const Orbit orbit = OrbitOf(cell, transforms);
    // A cell and its images take one height: the one the brush gives the
    // member it weighs most (the earliest on the map among equals), so that a
    // dab across a mirror line is neither doubled nor torn. The orbit is
    // worked out once, from that member.
    MapCell source = cell;
    for (std::size_t i = 1; i < orbit.count; ++i) {
      const MapCell other = orbit.cells[i];
      const double w = weight[static_cast<std::size_t>(CellIndex(other))];
      const double best = weight[static_cast<std::size_t>(CellIndex(source))];
      if (w > best || (w == best && CellIndex(other) < CellIndex(source))) source = other;
    }
    if (source != cell) continue;
    const int h = before->height(cell.row, cell.column);
    const double mean = tool == LandTool::Smooth ? NeighbourMean(*before, cell) : 0.0;
    const int height = DabbedHeight(tool, brush, h, weight[static_cast<std::size_t>(CellIndex(cell))], target, mean);
    for (std::size_t i = 0; i < orbit.count; ++i) {
      const MapCell copy = orbit.cells[i];
      if (map.height(copy.row, copy.column) == height) continue;
      map.setHeight(copy.row, copy.column, static_cast<std::uint16_t>(height));
      result.changed.push_back(copy);
    }
  }
  return result;
}

std::vector<MapCell> StrokeSteps(MapCell from, MapCell to) {
  std::vector<MapCell> steps;
  const int dr = to.row - from.row;
  const int dc = to.column - from.column;
  const int count = std::max(std::abs(dr), std::abs(dc));
  for (int i = 1; i <= count; ++i) {
    const MapCell step{from.row + static_cast<int>(std::lround(static_cast<double>(dr) * i / count)),
                       from.column + static_cast<int>(std::lround(static_cast<double>(dc) * i / count))};
    steps.push_back(step);
  }
  return steps;
}

}  // namespace tellurin
