#pragma once

#include <cstdint>
#include <span>

namespace tellurin {

// The transforms of the 256 x 256 object coordinate square that make copies:
// the mirrors and the turns about the centre (clockwise as seen in the north
// view). The same transform moves a position and turns a facing (eighths of a
// turn).
enum class Transform {
  VerticalMirror,
  HorizontalMirror,
  HalfTurn,
  BackslashMirror,
  SlashMirror,
  QuarterTurn,       // the turn of the Rotate command
  ThreeQuarterTurn,  // three quarter turns: the quarter turn undone
};

// The two families of symmetry: copies made by mirroring or by turning.
enum class SymmetryFamily { Mirror, Turn };

struct Position {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  bool operator==(const Position&) const = default;
};

// Defined here rather than out of line: Mirror applies them to every object of
// a full table, and a call per object would cost more than the work itself.
inline Position TransformPosition(Transform t, Position p) {
  const auto flip = [](std::uint8_t v) { return static_cast<std::uint8_t>(255 - v); };
  switch (t) {
    case Transform::VerticalMirror: return {flip(p.x), p.y};
    case Transform::HorizontalMirror: return {p.x, flip(p.y)};
    case Transform::HalfTurn: return {flip(p.x), flip(p.y)};
    case Transform::BackslashMirror: return {flip(p.y), flip(p.x)};
    case Transform::SlashMirror: return {p.y, p.x};
    case Transform::QuarterTurn: return {p.y, flip(p.x)};
    case Transform::ThreeQuarterTurn: return {flip(p.y), p.x};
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
    case Transform::VerticalMirror: turned = 8 - facing; break;
    case Transform::HorizontalMirror: turned = 4 - facing; break;
    case Transform::HalfTurn: turned = facing + 4; break;
    case Transform::BackslashMirror: turned = 6 - facing; break;
    case Transform::SlashMirror: turned = 2 - facing; break;
    case Transform::QuarterTurn: turned = facing + 2; break;
    case Transform::ThreeQuarterTurn: turned = facing + 6; break;
  }
  return static_cast<std::uint8_t>((turned + 8) % 8);
}

// Symmetry modes, the index of the selected mode button.
inline constexpr int kModeCount = 6;
bool IsFourWayMode(int mode);
// The transforms that make copies 1..3 in the given mode (one in two-way modes).
std::span<const Transform> TransformsForMode(SymmetryFamily family, int mode);
inline std::span<const Transform> TransformsForMode(int mode) {
  return TransformsForMode(SymmetryFamily::Mirror, mode);
}

// The cell a transform carries cell (row, column) to; the same move as
// TransformPosition, on the 128 x 128 grid.
struct GridCell {
  int row = 0;
  int column = 0;
  bool operator==(const GridCell&) const = default;
};
GridCell TransformCell(Transform t, GridCell cell);

// True when an object at this position lies in the source sector of the mode.
inline bool InObjectSourceSector(int mode, Position p) {
  const int x = p.x;
  const int y = p.y;
  switch (mode) {
    case 0: return x < 128;
    case 1: return y < 128;
    // Objects lie anywhere, so both halves of a test are always evaluated
    // rather than branched on.
    case 2: return (x < 128) & (y < 128);
    case 3: return x + y < 256;
    case 4: return x < y;
    case 5: return (x + y < 256) & (x < y);
    default: return false;
  }
}

// The turn family's source sectors: the mirror family's, except on the
// diagonal lines, which a turn does not map onto themselves; there the lower
// half of the view belongs to the source. Each sector and its turned copies
// cover the square exactly once.
inline bool InTurnObjectSourceSector(int mode, Position p) {
  const int x = p.x;
  const int y = p.y;
  switch (mode) {
    case 0: return x < 128;
    case 1: return y < 128;
    case 2: return (x < 128) & (y < 128);
    case 3: return (x + y < 255) | ((x + y == 255) & (y < 128));
    case 4: return (x < y) | ((x == y) & (y < 128));
    case 5: return (x <= y) & (x + y < 255);
    default: return false;
  }
}

inline bool InObjectSourceSector(SymmetryFamily family, int mode, Position p) {
  return family == SymmetryFamily::Turn ? InTurnObjectSourceSector(mode, p) : InObjectSourceSector(mode, p);
}

// True when land cell (row, column) lies in the turn family's source sector.
bool InTurnLandSourceSector(int mode, GridCell cell);

// Name of the mode for reports ("vertical axis", "both axes", ...).
const char* ModeName(int mode);
// "mirror" or "turn".
const char* FamilyName(SymmetryFamily family);

}  // namespace tellurin
