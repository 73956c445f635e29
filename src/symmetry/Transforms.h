#pragma once

#include <cstdint>
#include <span>

namespace tellurin {

// The five mirror transforms of the 256 x 256 object coordinate square. The
// same transform moves a position and turns a facing (eighths of a turn).
enum class Transform { VerticalMirror, HorizontalMirror, HalfTurn, BackslashMirror, SlashMirror };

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
  }
  return static_cast<std::uint8_t>((turned + 8) % 8);
}

// Symmetry modes, the index of the selected mode button.
inline constexpr int kModeCount = 6;
bool IsFourWayMode(int mode);
// The transforms that make copies 1..3 in the given mode (one in two-way modes).
std::span<const Transform> TransformsForMode(int mode);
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
// Name of the mode for reports ("vertical axis", "both axes", ...).
const char* ModeName(int mode);

}  // namespace tellurin
