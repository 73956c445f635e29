// Stepping through the findings of the marks, and mending them one by one.

#include "adjust/FixFinding.h"
#include "window/Editor.h"

namespace tellurin {

void Editor::NextFinding() { stepFinding(true); }
void Editor::PreviousFinding() { stepFinding(false); }

void Editor::stepFinding(bool forward) {
  const std::size_t count = shown_.findings().order.size();
  if (!marks_.asymmetry || count == 0) return;
  if (forward) {
    steps_.next(count);
  } else {
    steps_.previous(count);
  }
  RefreshViews(mode_);
  centreFinding();
}

void Editor::FixCurrentFinding(FixFrom from) {
  endStroke();
  const std::optional<std::size_t> current = steps_.current();
  if (!marks_.asymmetry || !current) return;
  const char* label = from == FixFrom::Source ? "Fix Finding" : "Fix From This Copy";
  // With the preview on the findings are the previewed level's, not the level's.
  if (shown_.previewed()) {
    sayInNorthLabel(std::string(label) + ": turn Preview Result off to mend the level itself", label);
    return;
  }
  const SymmetryReport& report = shown_.report();
  const FindingList& findings = shown_.findings();
  if (from == FixFrom::Source && !mayCutLinks(LinksNaming(level_, SlotsAFixRemoves(report, findings, *current))))
    return;
  LevelImage fixed = level_;
  const ObjectCopies copies{.symmetric = true, .family = family_, .mode = mode_, .owners = owners_};
  const FixResult result = tellurin::FixFinding(fixed, copies, report, findings, *current, from);
  if (!result.ok) {
    sayInNorthLabel(std::string(label) + ": " + result.refused, label);
    return;
  }
  PushCheckpoint(label);
  level_ = std::move(fixed);
  selectedObjects_.clear();
  // The finding is gone: the step now stands on the one after it.
  RefreshViews(mode_);
  centreFinding();
}

}  // namespace tellurin
