#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelImage.h"
#include "preview/AsymmetryMarks.h"
#include "symmetry/AcceptedFindings.h"
#include "symmetry/Findings.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"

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
  // The findings the level keeps on purpose (`accepted`, for the options
  // checked) are taken out of the marks and listed apart.
  void update(const LevelImage& map, const MirrorOptions& options, bool preview, bool marks,
              const std::vector<AcceptedFinding>& accepted = {});
  // The accepted findings the check found, taken out of the marks.
  const std::vector<AcceptedFinding>& accepted() const { return accepted_; }

  const LevelImage& image() const { return *shown_; }
  // True when the views show the level as the command would leave it.
  bool previewed() const { return previewOn_ && !refused_; }
  // The marks to draw, or nullptr while they are off.
  const AsymmetryMarks* marks() const { return marksOn_ ? &marks_ : nullptr; }

  // The labels above the north and the south view, with the zoom ("300 %");
  // a finding's label, when one is given, takes the place of the counts of the
  // marks. Without one, what is said of the level's fairness follows them.
  std::pair<std::string, std::string> viewCaptions(const std::string& zoom, const std::string& finding = "",
                                                   const std::string& fairness = "") const;
  // The north label saying something of the level in place of the marks'
  // counts ("North Pole View (300 %, preview): symmetrical as ..."), the
  // region it works in still named.
  std::string northCaptionSaying(const std::string& zoom, const std::string& said) const;

  // While the marks are on: what the check found in the shown image, the
  // findings in stepping order, and the family and mode checked.
  const SymmetryReport& report() const { return report_; }
  const FindingList& findings() const { return findings_; }
  const MirrorOptions& checkedAgainst() const { return checked_; }
  // What the command would change: the region and its images, or the whole map.
  const AffectedArea& area() const { return area_; }
  // Draws finding `index` stronger (none: nullopt); it must be one of findings().
  void setCurrentFinding(std::optional<std::size_t> index);

 private:
  std::string viewState(const std::string& zoom) const;
  // The region named after the rest of the label: after more (";") or alone (":").
  std::string regionSaid(bool afterMore) const;

  const LevelImage* shown_ = &scratch_;
  LevelImage scratch_;
  bool previewOn_ = false;
  bool refused_ = false;  // the preview is on but the command would be refused
  bool marksOn_ = false;
  AsymmetryMarks marks_;
  SymmetryReport report_;
  FindingList findings_;
  MirrorOptions checked_;
  AffectedArea area_;
  std::vector<AcceptedFinding> accepted_;
};

}  // namespace tellurin
