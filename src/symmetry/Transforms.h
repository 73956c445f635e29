#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "level/LevelImage.h"

namespace tellurin {

// The transforms of the 256 x 256 object coordinate square that make copies:
// the mirrors and the turns about the centre (clockwise as seen in the north
// view). The same transform moves a position and turns a facing (eighths of a
// turn), and moves a cell of the 128 x 128 height map.
enum class Transform {
  VerticalMirror,
  HorizontalMirror,
  HalfTurn,
  BackslashMirror,
  SlashMirror,
  QuarterTurn,       // the turn of the Rotate command
  ThreeQuarterTurn,  // three quarter turns: the quarter turn undone
};

struct Position {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  bool operator==(const Position&) const = default;
};

// Where an object stands.
inline Position PositionOf(ConstObjectRecord record) { return {record.PosX(), record.PosY()}; }

// How far apart two positions lie on the wrapping map, in object units, rounded.
inline int UnitsApart(Position a, Position b) {
  const auto wrapped = [](int u, int v) {
    const int d = u > v ? u - v : v - u;
    return std::min(d, 256 - d);
  };
  const int dx = wrapped(a.x, b.x);
  const int dy = wrapped(a.y, b.y);
  return static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

// A copy that was moved shows as a missing copy and a stray object near its
// place; an object of the same kind within this reach is taken as the one moved.
inline constexpr int kMovedReach = 16;  // object units: eight cells

inline Position TransformPosition(Transform t, Position p) {
  const auto flip = [](std::uint8_t v) { return static_cast<std::uint8_t>(255 - v); };
  switch (t) {
    case Transform::VerticalMirror:
      return {flip(p.x), p.y};
    case Transform::HorizontalMirror:
      return {p.x, flip(p.y)};
    case Transform::HalfTurn:
      return {flip(p.x), flip(p.y)};
    case Transform::BackslashMirror:
      return {flip(p.y), flip(p.x)};
    case Transform::SlashMirror:
      return {p.y, p.x};
    case Transform::QuarterTurn:
      return {p.y, flip(p.x)};
    case Transform::ThreeQuarterTurn:
      return {flip(p.y), p.x};
  }
  return p;
}

// Facings 8 and above are left unchanged.
inline std::uint8_t TransformFacing(Transform t, std::uint8_t facing) {
  if (facing > 7) return facing;  // not a direction: carried as it is
  // A mirror about a line at angle a (in eighths) sends f to 2a - f; the half
  // turn adds four eighths.
  int turned = facing;
  switch (t) {
    case Transform::VerticalMirror:
      turned = 8 - facing;
      break;
    case Transform::HorizontalMirror:
      turned = 4 - facing;
      break;
    case Transform::HalfTurn:
      turned = facing + 4;
      break;
    case Transform::BackslashMirror:
      turned = 6 - facing;
      break;
    case Transform::SlashMirror:
      turned = 2 - facing;
      break;
    case Transform::QuarterTurn:
      turned = facing + 2;
      break;
    case Transform::ThreeQuarterTurn:
      turned = facing + 6;
      break;
  }
  return static_cast<std::uint8_t>((turned + 8) % 8);
}

// The cell a transform carries a cell to: the same move as TransformPosition,
// on the 128 x 128 grid.
constexpr MapCell TransformCell(Transform t, MapCell cell) {
  constexpr int kLast = kMapCells - 1;
  const int r = cell.row;
  const int c = cell.column;
  switch (t) {
    case Transform::VerticalMirror:
      return {r, kLast - c};
    case Transform::HorizontalMirror:
      return {kLast - r, c};
    case Transform::HalfTurn:
      return {kLast - r, kLast - c};
    case Transform::BackslashMirror:
      return {kLast - c, kLast - r};
    case Transform::SlashMirror:
      return {c, r};
    case Transform::QuarterTurn:
      return {kLast - c, r};
    case Transform::ThreeQuarterTurn:
      return {c, kLast - r};
  }
  return cell;
}

}  // namespace tellurin
