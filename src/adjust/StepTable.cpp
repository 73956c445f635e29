/*
 * Turns a scroll value into a move step, doubling from 1 cell at 0 to 64 at 6; negative values
 * give 64 too.
 */
#include "adjust/StepTable.h"

namespace tellurin {

MoveStep StepForScrollValue(int value) {
  switch (value) {
    case 0:
      return {"1/128", 1};
    case 1:
      return {"1/64", 2};
    case 2:
      return {"1/32", 4};
    case 3:
      return {"1/16", 8};
    case 4:
      return {"1/8", 16};
    case 5:
      return {"1/4", 32};
    default:
      return {"1/2", 64};
  }
}

}  // namespace tellurin
