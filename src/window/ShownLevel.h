#pragma once

#include <string>
#include <utility>

#include "level/LevelImage.h"
#include "preview/AsymmetryMarks.h"
#include "symmetry/Mirror.h"

namespace tellurin {

// What the two views show of the level: the level itself or, with the preview
// on, a scratch copy as the Mirror button would leave it; and, with the marks
// on, what of the shown image breaks the symmetry of the button's family,
// mode and owners, as the symmetry check reports it.
class ShownLevel {
 public:
  ShownLevel() = default;
  ShownLevel(const ShownLevel&) = delete;  // it may point into itself
  ShownLevel& operator=(const ShownLevel&) = delete;

  // Works the shown image and the marks out afresh. `map` must outlive the
  // next update: while nothing is previewed the level itself is shown.
  void update(const LevelImage& map, const MirrorOptions& options, bool preview, bool marks);

  const LevelImage& image() const { return *shown_; }
  // The marks to draw, or nullptr while they are off.
  const AsymmetryMarks* marks() const { return marksOn_ ? &marks_ : nullptr; }

  // The labels above the north and the south view.
  std::pair<std::string, std::string> viewCaptions() const;

 private:
  const LevelImage* shown_ = &scratch_;
  LevelImage scratch_;
  bool previewOn_ = false;
  bool refused_ = false;  // the preview is on but the command would be refused
  bool marksOn_ = false;
  AsymmetryMarks marks_;
  int brokenObjects_ = 0;
};

}  // namespace tellurin
