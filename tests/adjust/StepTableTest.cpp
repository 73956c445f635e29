/*
 * Checks that a scroll value picks the right step text and cell count.
 */
#include "adjust/StepTable.h"

#include <gtest/gtest.h>

#include <string>

namespace tellurin {
namespace {

TEST(StepForScrollValue, GivesTextAndCellsForEveryPosition) {
  struct Case {
    int value;
    const char* text;
    int cells;
  };
  // Values outside 0 to 6, such as 7, -1 and 1000, give the same step as 6: "1/2" and 64 cells.
  const Case cases[] = {
      {0, "1/128", 1}, {1, "1/64", 2}, {2, "1/32", 4}, {3, "1/16", 8},  {4, "1/8", 16},
      {5, "1/4", 32},  {6, "1/2", 64}, {7, "1/2", 64}, {-1, "1/2", 64}, {1000, "1/2", 64},
  };
  for (const Case& c : cases) {
    const MoveStep step = StepForScrollValue(c.value);
    EXPECT_EQ(std::string(step.text), c.text) << c.value;
    EXPECT_EQ(step.cells, c.cells) << c.value;
  }
  EXPECT_EQ(StepForScrollValue(kStartScrollValue).cells, 16);
}

}  // namespace
}  // namespace tellurin
