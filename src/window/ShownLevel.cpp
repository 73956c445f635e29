/*
 * Decides which image the views show, checks that image for symmetry and words the labels from the
 * outcome. An update picks the image first, then builds report, findings and marks from it in
 * turn, each step reading the one before. Choosing a current finding and building the captions
 * read those stored results and check nothing again, so they describe the state of the last
 * update.
 */
#include "window/ShownLevel.h"

#include "symmetry/Counted.h"
#include "symmetry/LevelVerdict.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {

void ShownLevel::update(const LevelImage& map, const MirrorOptions& options, bool preview, bool marks,
                        const std::vector<AcceptedFinding>& accepted) {
  previewOn_ = preview;
  refused_ = false;
  // The caller's level is the default, and a successful mirror alone moves the pointer to the
  // scratch copy. When the mirror is refused, the level stays on show, whatever state the scratch
  // copy is in.
  shown_ = &map;
  area_ = options.area();
  if (preview) {
    scratch_ = map;
    if (MirrorLevel(scratch_, options, area_).ok) {
      shown_ = &scratch_;
    } else {
      refused_ = true;
    }
  }

  marksOn_ = marks;
  // Old results go before the early return, so with the marks off the report and findings are
  // empty instead of describing an earlier image. The options are kept even then, because the
  // captions take the family and region from them.
  accepted_.clear();
  marks_ = AsymmetryMarks();
  report_ = SymmetryReport();
  findings_ = FindingList();
  checked_ = options;
  if (!marks) return;
  report_ = CheckSymmetry(*shown_, options.family, options.mode, options.owners, area_);
  // With a region, only what Mirror in it would mend.
  if (options.region) LimitToArea(report_, *shown_, area_);
  // Accepted findings leave the report before the findings are listed: a finding holds an index
  // into the report or the cell groups, so a report changed afterwards would put those indexes out
  // of step.
  AcceptedCheck taken = TakeOutAccepted(report_, accepted);
  report_ = std::move(taken.remaining);
  accepted_ = std::move(taken.matched);
  findings_ = ListFindings(report_, *shown_);
  marks_ = MarksOf(*shown_, report_, findings_);
  // Added last, since the assignment above replaces the marks as a whole.
  marks_.acceptedCells = std::move(taken.cells);
  for (const int slot : taken.objects)
    marks_.acceptedObjects.push_back({shown_->slot(slot).PosX(), shown_->slot(slot).PosY()});
}

void ShownLevel::setCurrentFinding(std::optional<std::size_t> index) {
  // Clearing first means that no index, or one past the end, leaves no finding highlighted.
  marks_.current.reset();
  if (!index || *index >= findings_.order.size()) return;
  const Finding& finding = findings_.order[*index];
  AsymmetryMarks::Current current;
  if (finding.kind == FindingKind::Cells) {
    const CellGroup& group = findings_.groups[finding.index];
    current.cells = AsymmetryMarks::CellBox{group.lowRow, group.highRow, group.lowColumn, group.highColumn};
  } else {
    const ConstObjectRecord record = shown_->slot(FindingSlot(report_, finding));
    current.object = AsymmetryMarks::Object{record.PosX(), record.PosY()};
    if (finding.kind == FindingKind::MissingCopy) {
      // The ring is on the copy that differs, where it stands or should stand;
      // the object it copies is outlined.
      const MissingCopy& missing = report_.missingCopies[finding.index];
      Position copy = missing.expectedPosition;
      if (const StrayObject* moved = MovedTo(*shown_, report_, missing)) copy = moved->position;
      current.object = AsymmetryMarks::Object{copy.x, copy.y};
      current.outlined = AsymmetryMarks::Object{record.PosX(), record.PosY()};
    }
  }
  marks_.current = current;
}

// The zoom, then what the views show besides the level: " (300 %, preview)".
std::string ShownLevel::viewState(const std::string& zoom) const {
  std::string state = " (" + zoom;
  // Tested before the preview flag, which stays true when the mirror was refused.
  if (refused_) {
    state += std::string(", preview: too many objects to ") + FamilyName(checked_.family);
  } else if (previewOn_) {
    state += ", preview";
  }
  return state + ")";
}

std::string ShownLevel::regionSaid(bool afterMore) const {
  // Which region the commands work in, whatever else the label says.
  if (!checked_.region) return "";
  // Alone after the zoom, this gives "(300 %): Region: ..."; after other text, "; Region: ...".
  return (afterMore ? "; " : ": ") + std::string("Region: ") + RegionText(*checked_.region);
}

std::string ShownLevel::northCaptionSaying(const std::string& zoom, const std::string& said) const {
  return "North Pole View" + viewState(zoom) + ": " + said + regionSaid(true);
}

std::pair<std::string, std::string> ShownLevel::viewCaptions(const std::string& zoom, const std::string& finding,
                                                             const std::string& fairness) const {
  const std::string state = viewState(zoom);
  std::string north = "North Pole View" + state;
  // With the marks off a finding is ignored, and the fairness text may still appear.
  if (marksOn_ && !finding.empty()) {
    north += ": " + finding;
  } else if (marksOn_) {
    // The findings F8 steps through, and the cells and objects they are about.
    const std::size_t doubles = report_.stackedDoubles.size();
    const std::string doubled = Counted(doubles, "object", "objects") + " doubled";
    // Doubled objects are counted apart from the marks, so a level without marks can be called
    // symmetrical and still name doubles. With two accepted findings and no doubles the text is ":
    // symmetrical (2 accepted)".
    if (marks_.cells.empty() && marks_.objects.empty()) {
      const std::string kept = accepted_.empty() ? "" : " (" + std::to_string(accepted_.size()) + " accepted)";
      north += ": symmetrical" + kept + (doubles > 0 ? "; " + doubled : std::string());
    } else {
      north += ": " + Counted(findings_.order.size(), "finding", "findings") + ", " +
               Counted(marks_.cells.size(), "cell", "cells") + (doubles > 0 ? ", " : " and ") +
               Counted(marks_.objects.size(), "object", "objects") +
               (doubles > 0 ? " and " + std::to_string(doubles) + " doubled" : std::string());
    }
  }
  // With the marks on, one of the branches above has always added text, so the region then follows
  // a semicolon.
  const bool saidMore = marksOn_ || !fairness.empty();
  if (!fairness.empty() && (!marksOn_ || finding.empty()))
    north += (marksOn_ ? std::string(kVerdictSeparator) : std::string(": ")) + fairness;
  north += regionSaid(saidMore);
  return {north, "South Pole View" + state};
}

}  // namespace tellurin
