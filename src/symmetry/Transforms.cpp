/*
 * Works from a bare mode number and switches instead of a table: it gives the transforms that make
 * a mode's copies, carries cells through a transform and tests the turn family's land sector. The
 * functions keep no changing state and can be called in any order. A mode outside 0..5 is no error
 * here: it yields an empty span, false or "unknown mode".
 */
#include "symmetry/Transforms.h"

#include <array>

namespace tellurin {

bool IsFourWayMode(int mode) { return mode == 2 || mode == 5; }

std::span<const Transform> TransformsForMode(SymmetryFamily family, int mode) {
  using enum Transform;
  if (family == SymmetryFamily::Turn) {
    // Two-way modes make one copy by the half turn, four-way modes three
    // copies, by one, two and three quarter turns.
    static constexpr std::array<Transform, 1> kHalf{HalfTurn};
    static constexpr std::array<Transform, 3> kQuarters{QuarterTurn, HalfTurn, ThreeQuarterTurn};
    // IsFourWayMode is false for unknown numbers too, so without this test mode 9 would get the
    // half turn.
    if (mode < 0 || mode >= kModeCount) return {};
    return IsFourWayMode(mode) ? std::span<const Transform>(kQuarters) : std::span<const Transform>(kHalf);
  }
  // The arrays are static because the returned spans only point at them and must outlive the call.
  static constexpr std::array<Transform, 1> kVertical{VerticalMirror};
  static constexpr std::array<Transform, 1> kHorizontal{HorizontalMirror};
  static constexpr std::array<Transform, 3> kBothAxes{HorizontalMirror, HalfTurn, VerticalMirror};
  static constexpr std::array<Transform, 1> kBackslash{BackslashMirror};
  static constexpr std::array<Transform, 1> kSlash{SlashMirror};
  static constexpr std::array<Transform, 3> kBothDiagonals{BackslashMirror, HalfTurn, SlashMirror};
  switch (mode) {
    case 0: return kVertical;
    case 1: return kHorizontal;
    case 2: return kBothAxes;
    case 3: return kBackslash;
    case 4: return kSlash;
    case 5: return kBothDiagonals;
    default: return {};
  }
}

// Subtracting from 127 reflects about the middle between cells 63 and 64. A quarter turn takes
// (row 10, column 20) to (107, 10), and three quarter turns take that back to (10, 20).
GridCell TransformCell(Transform t, GridCell cell) {
  constexpr int kLast = 127;
  const int r = cell.row;
  const int c = cell.column;
  switch (t) {
    case Transform::VerticalMirror: return {r, kLast - c};
    case Transform::HorizontalMirror: return {kLast - r, c};
    case Transform::HalfTurn: return {kLast - r, kLast - c};
    case Transform::BackslashMirror: return {kLast - c, kLast - r};
    case Transform::SlashMirror: return {c, r};
    case Transform::QuarterTurn: return {kLast - c, r};
    case Transform::ThreeQuarterTurn: return {c, kLast - r};
  }
  return cell;
}

bool InTurnLandSourceSector(int mode, GridCell cell) {
  const int r = cell.row;
  const int c = cell.column;
  switch (mode) {
    case 0: return c <= 63;
    case 1: return r <= 63;
    case 2: return r <= 63 && c <= 63;
    case 3: return r + c < 127 || (r + c == 127 && r <= 63);
    case 4: return c < r || (c == r && r <= 63);
    // One cell of each group of four is kept: quarter turns carry (60, 60) to (67, 60), (67, 67)
    // and (60, 67), and only the first passes both tests.
    case 5: return c <= r && r + c < 127;
    default: return false;
  }
}

const char* FamilyName(SymmetryFamily family) { return family == SymmetryFamily::Turn ? "turn" : "mirror"; }

const char* ModeName(int mode) {
  switch (mode) {
    case 0: return "vertical axis";
    case 1: return "horizontal axis";
    case 2: return "both axes";
    case 3: return "backslash diagonal";
    case 4: return "slash diagonal";
    case 5: return "both diagonals";
    default: return "unknown mode";
  }
}

}  // namespace tellurin
