#pragma once

#include <cstdint>

#include "level/LevelImage.h"

namespace tellurin {

// Writes the land of `source` turned a quarter turn clockwise into `map`:
// new(r, c) = old(c, 127 - r). `source` may be `map` itself.
void RotateLand(LevelImage& map, const LevelImage& source);
// Turns every object in use a quarter turn clockwise, in place.
void RotateObjects(LevelImage& map);

struct RotateOptions {
  bool land = true;
  bool objects = true;
};
// One quarter turn clockwise of `map`, the land read from `source`, the image as
// it was before the command.
void RotateLevel(LevelImage& map, const LevelImage& source, const RotateOptions& options);

}  // namespace tellurin
