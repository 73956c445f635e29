/*
 * Puts the results of a symmetry check into words, as a numbered label for one finding and as the
 * lines shown for the cell or object under the cursor. FindingLabel follows a finding's kind and
 * index to its record, in the cell groups or in one of the report's lists, while FlaggedReadout
 * goes the other way and searches those lists for whatever the readout names. Both build their
 * text from the same phrase helpers, so the wording stays alike. Findings, report and level image
 * have to belong to the same check, since indexes and slots from one are looked up in another.
 */
#include "window/FindingTexts.h"

#include <algorithm>
#include <vector>

#include "symmetry/BalanceTable.h"

namespace tellurin {

namespace {

// Slots count from 0 in the report and from 1 in the text: slot 56 is "object 57".
std::string ObjectName(int slot) { return "object " + std::to_string(slot + 1); }

std::string At(Position p) {
  // Appended piece by piece: GCC 12 warns falsely about "(" + std::string.
  std::string text = "(";
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ")";
  return text;
}

std::string CellsText(const CellGroup& group) {
  // The group must hold at least one cell, because front() has no meaning on an empty one. Only
  // its first cell is named, however many it has.
  const std::size_t n = group.cells.size();
  const MapCell& first = group.cells.front();
  return std::to_string(n) + (n == 1 ? " cell" : " cells") + " at row " + std::to_string(first.row) + ", column " +
         std::to_string(first.column);
}

// How the object found where a copy belongs differs from the copy: "is owned
// by yellow, expected red", "faces 3, expected 5", "is type 3, subtype 0,
// expected type 2, subtype 1".
std::string Difference(const CopyMismatch& mismatch) {
  switch (mismatch.what) {
    case CopyMismatch::What::Owner:
      return "is owned by " + OwnerName(mismatch.found, OtherOwner::Neutral) + ", expected " + OwnerName(mismatch.expected, OtherOwner::Neutral);
    case CopyMismatch::What::Facing:
      return "faces " + std::to_string(mismatch.found) + ", expected " + std::to_string(mismatch.expected);
    case CopyMismatch::What::Kind:
      return "is " + KindName(mismatch.foundKind) + ", expected " + KindName(mismatch.expectedKind);
    case CopyMismatch::What::Nothing: break;
  }
  // MissingCopyReason and FindingLabel test for Nothing before they call, as it leaves no
  // difference to describe.
  return "";
}

// Said of the object of the source sector whose copy is missing.
std::string MissingCopyReason(const LevelImage& shown, const MissingCopy& missing) {
  const CopyMismatch mismatch = WhatStandsThere(shown, missing);
  if (mismatch.what == CopyMismatch::What::Nothing) return "it has no copy at " + At(missing.expectedPosition);
  return "its copy at " + At(missing.expectedPosition) + " " + Difference(mismatch);
}

// Said of an object outside the source sector that copies nothing: where it
// stands in for a missing copy, how it differs from that copy.
std::string StrayReason(const LevelImage& shown, const SymmetryReport& report, const StrayObject& stray) {
  for (const MissingCopy& missing : report.missingCopies) {
    // Sharing the position is not enough: the stray must also be the very object WhatStandsThere
    // compared with the copy. Otherwise the difference told would be that of another object on the
    // same spot.
    if (missing.expectedPosition != stray.position) continue;
    const CopyMismatch mismatch = WhatStandsThere(shown, missing);
    if (mismatch.slot != stray.slot) continue;
    return "it stands where the copy of " + ObjectName(missing.slot) + " belongs but " + Difference(mismatch);
  }
  return "it copies no object of the source sector";
}

std::string LinkReason(const UnpairedLink& link) {
  // The entry is shifted to count from 1, like the object numbers; the copy's number is printed as
  // it is stored.
  return "its link " + std::to_string(link.entry + 1) + " to " + ObjectName(link.target) +
         " is not repeated by copy " + std::to_string(link.copy);
}

std::string DoubleReason(const StackedDouble& stacked) {
  return ObjectName(stacked.slot) + " stands on " + ObjectName(stacked.earlier) + " at " + At(stacked.position) +
         ", alike but for its owner";
}

// The separator goes in only once there is text, so one part stands alone and no parts give an
// empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

std::string FindingLabel(const LevelImage& shown, const SymmetryReport& report, const FindingList& findings,
                         std::size_t index) {
  // at() throws std::out_of_range for an index past the end of the order. The look-ups by
  // finding.index below have no such check and rely on the report matching the findings.
  const Finding& finding = findings.order.at(index);
  std::string text =
      "Finding " + std::to_string(index + 1) + " of " + std::to_string(findings.order.size()) + ": ";
  switch (finding.kind) {
    case FindingKind::Cells: return text + CellsText(findings.groups[finding.index]);
    case FindingKind::MissingCopy: {
      const MissingCopy& missing = report.missingCopies[finding.index];
      const CopyMismatch mismatch = WhatStandsThere(shown, missing);
      if (mismatch.what == CopyMismatch::What::Nothing)
        return text + ObjectName(missing.slot) + " has no copy at " + At(missing.expectedPosition);
      return text + ObjectName(missing.slot) + "'s copy at " + At(missing.expectedPosition) + " " +
             Difference(mismatch);
    }
    case FindingKind::StrayObject: {
      const StrayObject& stray = report.strayObjects[finding.index];
      return text + ObjectName(stray.slot) + " at " + At(stray.position) + " copies no object of the source sector";
    }
    case FindingKind::UnpairedLink: {
      const UnpairedLink& link = report.unpairedLinks[finding.index];
      return text + ObjectName(link.slot) + "'s link " + std::to_string(link.entry + 1) + " to " +
             ObjectName(link.target) + " is not repeated by copy " + std::to_string(link.copy);
    }
    case FindingKind::StackedDouble: return text + DoubleReason(report.stackedDoubles[finding.index]);
  }
  return text;
}

// Builds up to three kinds of line, in this order: the cell, the object's reasons joined into one
// line, then a line for each double. A line break is added only when text already stands before
// it, so the result never starts with an empty line.
std::string FlaggedReadout(const LevelImage& shown, SymmetryFamily family, int mode, const SymmetryReport& report,
                           const Readout& readout) {
  std::string text;
  const MapCell cell{readout.row, readout.column};
  const auto inRowOrder = [](const MapCell& a, const MapCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  // The binary search works only while the list is sorted by row and then by column, the order
  // inRowOrder defines; in any other order flagged cells could be missed.
  if (std::binary_search(report.differingCellList.begin(), report.differingCellList.end(), cell, inRowOrder)) {
    const MapCell source = LandSourceOf(family, mode, cell);
    text += "This cell breaks the symmetry: its counterpart at row " + std::to_string(source.row) + ", column " +
            std::to_string(source.column) + " has height " + std::to_string(shown.height(source.row, source.column));
  }
  if (readout.object) {
    // Back from the readout's numbering to the report's: object 57 is slot 56.
    const int slot = readout.object->slot - 1;
    std::vector<std::string> reasons;
    for (const MissingCopy& missing : report.missingCopies)
      if (missing.slot == slot) reasons.push_back(MissingCopyReason(shown, missing));
    for (const StrayObject& stray : report.strayObjects)
      if (stray.slot == slot) reasons.push_back(StrayReason(shown, report, stray));
    for (const UnpairedLink& link : report.unpairedLinks)
      if (link.slot == slot) reasons.push_back(LinkReason(link));
    if (!reasons.empty()) text += (text.empty() ? "" : "\n") + std::string("This object breaks the symmetry: ") + Joined(reasons);
    // A double is told for either object of the pair, whichever of the two the cursor is on.
    for (const StackedDouble& stacked : report.stackedDoubles)
      if (stacked.slot == slot || stacked.earlier == slot)
        text += (text.empty() ? "" : "\n") + std::string("Doubled: ") + DoubleReason(stacked);
  }
  return text;
}

}  // namespace tellurin
