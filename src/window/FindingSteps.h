#pragma once

#include <cstddef>
#include <optional>

namespace tellurin {

// Which finding the user has stepped to with Next Finding and Previous
// Finding. Stepping wraps around at both ends; the first step forward goes to
// the first finding, the first step back to the last one.
class FindingSteps {
 public:
  void next(std::size_t count);
  void previous(std::size_t count);
  // After the findings were worked out afresh: a step past the new end, or
  // any step when there is nothing to step through, is forgotten.
  void keepWithin(std::size_t count);
  void forget() { current_.reset(); }
  // Straight to finding `index` of `count` (from the Findings panel); nothing past the end.
  void choose(std::size_t index, std::size_t count) {
    if (index < count) current_ = index;
  }
  std::optional<std::size_t> current() const { return current_; }

 private:
  std::optional<std::size_t> current_;
};

}  // namespace tellurin
