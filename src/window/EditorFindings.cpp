// Stepping through the findings of the marks, and mending them one by one.

#include "adjust/FixFinding.h"
#include <filesystem>
#include <fstream>

#include "level/SafeFile.h"
#include "level/Utf8Path.h"
#include "symmetry/AcceptedFindings.h"
#include "symmetry/Counted.h"
#include "window/Editor.h"

namespace tellurin {

void Editor::NextFinding() { stepFinding(true); }
void Editor::PreviousFinding() { stepFinding(false); }

void Editor::stepFinding(bool forward) {
  const std::size_t count = shown_.findings().order.size();
  if (!marks_.asymmetry || count == 0) return;
  acceptedChosen_.reset();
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
  if (!marks_.asymmetry) return;
  if (index >= count) {
    // An accepted one: chosen for Unaccept Finding.
    if (index - count >= shown_.accepted().size()) return;
    acceptedChosen_ = index - count;
    steps_.forget();
    return RefreshViews(mode_);
  }
  if (steps_.current() == index) return;
  acceptedChosen_.reset();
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
      // A large group by its first runs: the line stays short enough to read.
      constexpr std::size_t kRunsShown = 3;
      std::string runs = keys.front().substr(std::string_view("cells ").size());
      std::size_t cut = 0;
      for (std::size_t n = 0; n < kRunsShown && cut != std::string::npos; ++n) cut = runs.find("; ", cut + 1);
      if (cut != std::string::npos) runs = runs.substr(0, cut) + "; \u2026";
      line = Counted(findings.groups[findings.order[i].index].cells.size(), "cell", "cells") + ": " + runs;
    } else {
      for (const std::string& key : keys) line += key;
    }
    lines.push_back(std::move(line));
  }
  // The accepted ones apart, after the rest.
  for (const AcceptedFinding& entry : shown_.accepted()) lines.push_back("accepted: " + entry.finding);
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
  if (!shown_.accepted().empty()) heading += "; " + std::to_string(shown_.accepted().size()) + " accepted";
  const std::optional<std::size_t> chosen =
      acceptedChosen_ ? std::optional<std::size_t>(findings.order.size() + *acceptedChosen_) : steps_.current();
  toolkit_.SetFindingsList(heading, lines, chosen);
}

std::vector<AcceptedFinding> Editor::acceptedForLevel() {
  if (levelFile_.path.empty()) return {};
  const std::string file = TextOf(PathOf(FolderOf(levelFile_.path)) / kAcceptedFindingsName);
  if (file != acceptedFile_) {
    acceptedFile_ = file;
    acceptedRead_ = {AcceptedList{}, ""};
    std::error_code missing;
    if (std::filesystem::exists(PathOf(file), missing)) {
      // One byte past the limit says it is too large, without reading a huge file whole.
      std::ifstream in(PathOf(file), std::ios::binary);
      std::string text(kAcceptedFileBytes + 1, '\0');
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<std::size_t>(in.gcount()));
      acceptedRead_ = in.bad() ? AcceptedRead{std::nullopt, "it cannot be read"} : ParseAcceptedFindings(text);
    }
  }
  if (!acceptedRead_.list) return {};
  return acceptedRead_.list->of(BareName(levelFile_.path), {family_, mode_, owners_});
}

bool Editor::writeAccepted(const AcceptedList& list) {
  const std::string text = AcceptedFindingsText(list);
  // Only a file the program can read back: nothing too large for it.
  if (const AcceptedRead check = ParseAcceptedFindings(text); !check.list) {
    tell("Cannot keep the finding in " + acceptedFile_ + ": " + check.error + ".", MessageIcon::Warning);
    return false;
  }
  // A file this program makes: it takes its folder entry whole, never written through a link into another file.
  const FileResult written =
      ReplaceFolderEntry(acceptedFile_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written.ok) {
    tell("Cannot write " + acceptedFile_ + ". " + written.reason, MessageIcon::Warning);
    return false;
  }
  acceptedRead_ = {list, ""};
  return true;
}

void Editor::AcceptFinding() {
  const std::optional<std::size_t> current = steps_.current();
  if (!marks_.asymmetry || !current) return;
  if (levelFile_.path.empty()) {
    sayInNorthLabel("Accept Finding: save the level first; accepted findings are kept beside it", "Accept Finding");
    return;
  }
  acceptedForLevel();
  if (!acceptedRead_.list) {
    // Never written over: the designer mends what is there.
    tell(acceptedFile_ + " cannot be read: " + acceptedRead_.error + ". Mend it, then accept the finding again.",
         MessageIcon::Warning);
    return;
  }
  AcceptedList list = *acceptedRead_.list;
  const MirrorOptions& checked = shown_.checkedAgainst();
  for (const std::string& key : FindingKeys(shown_.report(), shown_.findings(), *current))
    list.entries.push_back({BareName(levelFile_.path), {checked.family, checked.mode, checked.owners}, key, 0});
  if (writeAccepted(list)) RefreshViews(mode_);
}

void Editor::UnacceptFinding() {
  if (!acceptedChosen_ || *acceptedChosen_ >= shown_.accepted().size() || !acceptedRead_.list) return;
  const AcceptedFinding gone = shown_.accepted()[*acceptedChosen_];
  AcceptedList list = *acceptedRead_.list;
  const std::string key = FileNameKey(gone.level);
  std::erase_if(list.entries, [&](const AcceptedFinding& entry) {
    return FileNameKey(entry.level) == key && entry.as == gone.as && entry.finding == gone.finding;
  });
  acceptedChosen_.reset();
  if (writeAccepted(list)) RefreshViews(mode_);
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
