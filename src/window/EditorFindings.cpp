// Stepping through the findings of the marks, and mending them one by one.

#include "adjust/FixFinding.h"
#include "symmetry/AcceptedFindings.h"
#include "symmetry/Counted.h"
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

void Editor::ToggleFindingsPanel() {
  findingsPanel_ = !findingsPanel_;
  setChecked(Command::FindingsPanel, findingsPanel_);
  toolkit_.ShowFindingsPanel(findingsPanel_);
  showFindingsList();
}

void Editor::FindingChosen(std::size_t index) {
  const std::size_t count = shown_.findings().order.size();
  if (!marks_.asymmetry || index >= count || steps_.current() == index) return;
  steps_.choose(index, count);
  RefreshViews(mode_);
  centreFinding();
}

void Editor::showFindingsList() {
  if (!findingsPanel_) return;
  if (!marks_.asymmetry) {
    toolkit_.SetFindingsList("Mark Asymmetry (Ctrl+M) lists the findings here.", {}, std::nullopt);
    return;
  }
  const SymmetryReport& report = shown_.report();
  const FindingList& findings = shown_.findings();
  // A line a finding, as the command line's check words it: cells as runs of a row's cells.
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < findings.order.size(); ++i) {
    const std::vector<std::string> keys = FindingKeys(report, findings, i);
    std::string line;
    if (findings.order[i].kind == FindingKind::Cells) {
      line = Counted(findings.groups[findings.order[i].index].cells.size(), "cell", "cells") + ":";
      for (std::size_t k = 0; k < keys.size(); ++k)
        line += (k == 0 ? " " : "; ") + keys[k].substr(std::string_view("cells ").size());
    } else {
      for (const std::string& key : keys) line += key;
    }
    lines.push_back(std::move(line));
  }
  std::string heading = Counted(findings.order.size(), "finding", "findings");
  const MirrorOptions& checked = shown_.checkedAgainst();
  if (checked.region) {
    // The region's, and the whole map's for comparison.
    const SymmetryReport whole = CheckSymmetry(shown_.image(), checked.family, checked.mode, checked.owners);
    heading += " in the region\n" + Counted(ListFindings(whole, shown_.image()).order.size(), "finding", "findings") +
               " on the whole map";
  } else {
    heading += " on the whole map";
  }
  toolkit_.SetFindingsList(heading, lines, steps_.current());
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
