/*
 * Moves an optional index through a list whose current length is passed in on each call.
 */
#include "window/FindingSteps.h"

namespace tellurin {

void FindingSteps::next(std::size_t count) {
  if (count == 0) {
    current_.reset();
    return;
  }
  current_ = current_ && *current_ + 1 < count ? *current_ + 1 : 0;
}

void FindingSteps::previous(std::size_t count) {
  if (count == 0) {
    current_.reset();
    return;
  }
  // With 3 findings, both 0 and a leftover 5 go to 2.
  current_ = current_ && *current_ > 0 && *current_ < count ? *current_ - 1 : count - 1;
}

void FindingSteps::keepWithin(std::size_t count) {
  if (current_ && *current_ >= count) current_.reset();
}

}  // namespace tellurin
