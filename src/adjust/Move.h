#pragma once

#include "level/LevelImage.h"

namespace tellurin {

enum class MoveDirection { Up, Down, Left, Right };

// Shifts land and objects together by `step` cells (1..64) with wrap-around,
// directions as seen in the north view.
void MoveLevel(LevelImage& map, MoveDirection direction, int step);

}  // namespace tellurin
