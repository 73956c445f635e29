#include "symmetry/Transforms.h"

#include <array>

namespace tellurin {

Position TransformPosition(Transform t, Position p) {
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

std::uint8_t TransformFacing(Transform t, std::uint8_t facing) {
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

bool IsFourWayMode(int mode) { return mode == 2 || mode == 5; }

std::span<const Transform> TransformsForMode(int mode) {
  using enum Transform;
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

bool InObjectSourceSector(int mode, Position p) {
  const int x = p.x;
  const int y = p.y;
  switch (mode) {
    case 0: return x < 128;
    case 1: return y < 128;
    case 2: return x < 128 && y < 128;
    case 3: return x + y < 256;
    case 4: return x < y;
    case 5: return x + y < 256 && x < y;
    default: return false;
  }
}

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
