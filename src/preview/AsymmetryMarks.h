#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "level/LevelImage.h"
#include "preview/Raster.h"
#include "symmetry/Findings.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {

// What the views mark as breaking the symmetry: land cells and objects, as the
// symmetry check lists them.
struct AsymmetryMarks {
  using Cell = MapCell;
  struct Object {
    std::uint8_t PosX = 0;
    std::uint8_t PosY = 0;
  };
  // The box around a group of touching cells, in map rows and columns.
  struct CellBox {
    int lowRow = 0;
    int highRow = 0;
    int lowColumn = 0;
    int highColumn = 0;
  };
  // The finding the user stepped to, drawn stronger: a cell group or an
  // object, and for a missing copy the place where the copy belongs.
  struct Current {
    std::optional<CellBox> cells;
    std::optional<Object> object;
    std::optional<Object> outlined;  // drawn beside it, more faintly: the object a copy copies
  };
  std::vector<Cell> cells;
  std::vector<Object> objects;
  std::vector<CellBox> cellGroups;
  std::optional<Current> current;
  // Findings the level keeps on purpose: drawn faintly, apart from the rest.
  std::vector<Cell> acceptedCells;
  std::vector<Object> acceptedObjects;
};

// The cells and objects a check of `shown` found, as the views mark them,
// with a ring round each group of touching cells (`findings` lists them).
AsymmetryMarks MarksOf(const LevelImage& shown, const SymmetryReport& report, const FindingList& findings);

inline constexpr Rgb kMarkRed{255, 0, 0};

// Tints each cell's square red, half and half with the land colour, so
// the land's shading stays readable underneath.
void TintCells(Raster& surface, const std::vector<AsymmetryMarks::Cell>& cells);
// Draws a red ring round each object's mark, a little clear of it (ViewScale's ring and ringGap).
void RingObjects(Raster& surface, const std::vector<AsymmetryMarks::Object>& objects, Rgb colour = kMarkRed);
// The findings kept on purpose, faintly: cells a little greyed, objects ringed in grey.
inline constexpr Rgb kAcceptedGrey{176, 176, 176};
void MarkAcceptedCells(Raster& surface, const std::vector<AsymmetryMarks::Cell>& cells);

// The tint of one land colour.
Rgb TintedRed(Rgb land);

}  // namespace tellurin
