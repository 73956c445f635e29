#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelImage.h"
#include "preview/Raster.h"

namespace tellurin {

// What the views mark as breaking the symmetry: land cells and objects, as the
// symmetry check lists them.
struct AsymmetryMarks {
  using Cell = MapCell;
  struct Object {
    std::uint8_t PosX = 0;
    std::uint8_t PosY = 0;
  };
  std::vector<Cell> cells;
  std::vector<Object> objects;
};

inline constexpr Rgb kMarkRed{255, 0, 0};

// Tints each cell's 3 x 3 square red, half and half with the land colour, so
// the land's shading stays readable underneath.
void TintCells(Raster& surface, const std::vector<AsymmetryMarks::Cell>& cells);
// Draws a red ring, two units wide, around each object's mark, two view units clear of it.
void RingObjects(Raster& surface, const std::vector<AsymmetryMarks::Object>& objects);

// The tint of one land colour.
Rgb TintedRed(Rgb land);

}  // namespace tellurin
