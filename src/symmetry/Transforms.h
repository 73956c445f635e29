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

Position TransformPosition(Transform t, Position p);
// Facings 8 and above are left unchanged.
std::uint8_t TransformFacing(Transform t, std::uint8_t facing);

// Symmetry modes, the index of the selected mode button.
inline constexpr int kModeCount = 6;
bool IsFourWayMode(int mode);
// The transforms that make copies 1..3 in the given mode (one in two-way modes).
std::span<const Transform> TransformsForMode(int mode);
// True when an object at this position lies in the source sector of the mode.
bool InObjectSourceSector(int mode, Position p);
// Name of the mode for reports ("vertical axis", "both axes", ...).
const char* ModeName(int mode);

}  // namespace tellurin
