#pragma once

namespace tellurin {

// The move step selected by the step scroll bar: the text shown in the step
// box and the step in cells. Values 0..5 give 1/128 .. 1/4; any other gives 1/2.
struct MoveStep {
  const char* text;
  int cells;
};
MoveStep StepForScrollValue(int value);

inline constexpr int kLastScrollValue = 6;   // "1/2", 64 cells; the bar runs from 0
inline constexpr int kStartScrollValue = 4;  // "1/8", 16 cells

}  // namespace tellurin
