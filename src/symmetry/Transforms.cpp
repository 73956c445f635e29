#include "symmetry/Transforms.h"

#include <array>

namespace tellurin {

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
