#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {

// The land tools: what a brush does to the cells under it.
enum class LandTool {
  Raise,      // up by the strength, soft at the edge; never past kLandCeiling
  Lower,      // down by the strength, never below water (0)
  Flatten,    // towards the height of the cell where the stroke began
  Smooth,     // towards the mean of each cell and its eight neighbours
  SetHeight,  // to a height the user chose
};

// What a tool's undo step and the status line call it: "Raise Land", ...
const char* LandToolName(LandTool tool);

// Heights above this all look alike in the views (the darkest land colour),
// so Raise stops there; a cell already higher is left as it is.
inline constexpr int kLandCeiling = 1024;
inline constexpr int kHighestHeight = 65535;

inline constexpr int kMinBrushRadius = 1;
inline constexpr int kMaxBrushRadius = 32;
inline constexpr int kMinBrushStrength = 1;
inline constexpr int kMaxBrushStrength = 100;

// A round brush. A radius of r takes the cells whose centres lie less than
// r - 1/2 cells from its own centre: radius 1 is one cell, radius 2 a 3 x 3
// square, radius 32 a disc 63 cells across. Its footprint wraps round the
// map's edges, as the map does.
struct Brush {
  int radius = 4;
  // Raise and Lower: height units a dab adds or takes at the brush's centre.
  // Smooth: the percentage of the way to the mean a dab goes there.
  int strength = 24;
  // A soft edge fades the dab out towards the rim; without it every cell
  // under the brush gets the whole dab.
  bool softEdge = true;
};

// Where a dab's copies go: with `symmetric`, each cell a dab changes is
// written to every image of it under the mode's transforms of the family, so
// that what was painted is symmetrical; a cell a transform leaves in place (on
// a mirror line) is its own copy. With an area, only its cells change (the
// area is the selected region and its images, closed under the transforms).
struct DabCopies {
  bool symmetric = true;
  SymmetryFamily family = SymmetryFamily::Mirror;
  KnownMode mode = 2;
  AffectedArea area{};
};

// The weight of the brush at a cell this many rows and columns from its
// centre: 1 at the centre, 0 outside the footprint.
double BrushWeight(const Brush& brush, int rows, int columns);

// The cells under a brush centred on `centre`, each once, wrapped onto the map.
std::vector<MapCell> BrushFootprint(const Brush& brush, MapCell centre);

// The centre of the brush and of each of its copies (the centre first, then
// its distinct images), as the views draw them.
std::vector<MapCell> BrushCopyCentres(MapCell centre, const DabCopies& copies);

// The cells a dab's copies cover: the footprint and its images, each once.
std::vector<MapCell> DabFootprint(const Brush& brush, MapCell centre, const DabCopies& copies);

// What a dab changed: the cells that got another height, each once.
struct DabResult {
  std::vector<MapCell> changed;
};

// One dab of `tool` centred on `centre`. `target` is the height Flatten and
// Set Height go to. Heights stay within 0..65,535; only the height map is
// touched, and of it only cells under the dab or its copies.
DabResult ApplyDab(LevelImage& map, LandTool tool, const Brush& brush, MapCell centre, std::uint16_t target,
                   const DabCopies& copies);

// The cells a pointer went over from `from` to `to`, one step at a time (to
// included, from not), so that a quick drag leaves no gaps between its dabs.
std::vector<MapCell> StrokeSteps(MapCell from, MapCell to);

}  // namespace tellurin
