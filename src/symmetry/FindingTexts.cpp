/*
 * Turns the results of a symmetry check into English: one-line records, a full or brief sentence
 * for an entry of a finding list, and a readout for one cell and slot. The report supplies slots,
 * cells and positions, and the level passed as `shown` is consulted for what stands or lies there,
 * so report, finding list and level have to belong together. A missing copy or stray object is
 * explained by the first cause that applies: a differing object in the place, then a moved object,
 * then plain absence. Slots and link entries are stored from 0 and printed from 1, while rows and
 * columns are printed as stored.
 */
#include "symmetry/FindingTexts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/OwnerName.h"
#include "symmetry/Region.h"
#include "symmetry/BalanceTable.h"

namespace tellurin {

namespace {

std::string CellText(MapCell cell) {
  return "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column);
}

// An object position with the cell it stands on, as the tooltip names cells:
// "(215, 195) in row 97, column 107".
std::string At(Position p) {
  // Appended piece by piece: GCC 12 warns falsely about "(" + std::string.
  std::string text = "(";
  // The coordinates are object units, not cells; CellOf below turns them into the row and column.
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ") in ";
  text += CellText(CellOf(p));
  return text;
}

// A group names its first cell and, where that is a copy, the source cell
// it copies: the edit was likely made there.
std::string CellsText(const CellGroup& group, SymmetryFamily family, KnownMode mode) {
  // The group must hold at least one cell, since front() on an empty vector is undefined.
  const std::size_t n = group.cells.size();
  const MapCell& first = group.cells.front();
  std::string text = std::to_string(n) + (n == 1 ? " cell" : " cells") + " at " + CellText(first);
  // Only the first cell is traced back. When it is its own source, the "copied from" part is left
  // out.
  const MapCell source = LandSourceOf(family, mode, first);
  if (source.row != first.row || source.column != first.column) text += ", copied from " + CellText(source);
  return text;
}

// The stray is the subject, and the position at the end is where the copy belongs, not where the
// stray stands. Since `apart` is a whole number, 1 gives "1 unit" and 3 gives "3 units".
std::string MovedText(const StrayObject& stray, const MissingCopy& missing) {
  const int apart = UnitsApart(missing.expectedPosition, stray.position);
  return ObjectName(stray.slot) + " stands " + std::to_string(apart) + (apart == 1 ? " unit" : " units") +
         " from where " + ObjectName(missing.slot) + "'s copy belongs, at " + At(missing.expectedPosition);
}

// How the object found where a copy belongs differs from the copy: "is owned
// by yellow, expected red", "faces 3, expected 5", "is type 3, subtype 0,
// expected type 2, subtype 1", "holds 7 in byte 20, expected 9".
std::string Difference(const CopyMismatch& mismatch) {
  // `found` and `expected` mean an owner, a facing or a byte value depending on `what`, so they
  // can be read only after this switch; kinds have fields of their own. Without a default label, a
  // compiler that checks enum switches can report a value added later.
  switch (mismatch.what) {
    case CopyMismatch::What::Owner:
      return "is owned by " + OwnerName(mismatch.found, OtherOwner::Neutral) + ", expected " +
             OwnerName(mismatch.expected, OtherOwner::Neutral);
    case CopyMismatch::What::Facing:
      return "faces " + std::to_string(mismatch.found) + ", expected " + std::to_string(mismatch.expected);
    case CopyMismatch::What::Kind:
      return "is " + KindName(mismatch.foundKind) + ", expected " + KindName(mismatch.expectedKind);
    case CopyMismatch::What::Bytes:
      return "holds " + std::to_string(mismatch.found) + " in byte " + std::to_string(mismatch.byte) + ", expected " +
             std::to_string(mismatch.expected);
    // Gives an empty text, which would leave a sentence without its end. MissingCopyReason and the
    // finding texts therefore test for Nothing before they use the difference of a missing copy.
    case CopyMismatch::What::Nothing:
      break;
  }
  return "";
}

// Said of the object of the source sector whose copy is missing.
std::string MissingCopyReason(const LevelImage& shown, const SymmetryReport& report, const MissingCopy& missing) {
  // What stands in the copy's place is asked first: an object there that differs explains the
  // fault more closely than a moved one elsewhere. MovedTo is consulted only when there is no
  // mismatch to tell.
  const CopyMismatch mismatch = WhatStandsThere(shown, missing);
  if (mismatch.what != CopyMismatch::What::Nothing)
    return "its copy at " + At(missing.expectedPosition) + " " + Difference(mismatch);
  if (const StrayObject* moved = MovedTo(shown, report, missing)) return MovedText(*moved, missing);
  return "it has no copy at " + At(missing.expectedPosition);
}

// Said of an object outside the source sector that copies nothing: where it
// stands in for a missing copy, how it differs from that copy, or how far
// it stands from the place of a missing copy of its kind.

std::string StandsInText(const LevelImage& shown, const MissingCopy& missing) {
  // Has no subject, so that StrayReason can put "it" in front and FindingLabel the object's name
  // and position.
  return "stands where the copy of " + ObjectName(missing.slot) + " belongs but " +
         Difference(WhatStandsThere(shown, missing));
}

// Mirrors the order of MissingCopyReason from the stray's side, so that both ends of one fault get
// matching explanations.
std::string StrayReason(const LevelImage& shown, const SymmetryReport& report, const StrayObject& stray) {
  if (const MissingCopy* missing = StandsInFor(shown, report, stray)) return "it " + StandsInText(shown, *missing);
  if (const MissingCopy* missing = MovedFrom(shown, report, stray)) return MovedText(stray, *missing);
  return "it copies no object of the source sector";
}

// "link 2 to object 7 ...": what Mirror would change about the link, after its object's name.
std::string LinkFaultText(const UnpairedLink& link) {
  // Only the entry is shifted: entry 1 with copy 2 reads "link 2" and "copy 2".
  const std::string entry = "link " + std::to_string(link.entry + 1);
  const std::string copy = "copy " + std::to_string(link.copy);
  switch (link.fault) {
    case LinkFault::Cut:
      return entry + " to " + ObjectName(link.target) + " would be cut: " + ObjectName(link.target) + " gets no copy";
    case LinkFault::Extra:
      return entry + ": " + copy + " links to " + ObjectName(link.target) + ", which Mirror would cut";
    // Leaves the switch for the shared return below, which also keeps a value without a case from
    // running off the end.
    case LinkFault::NotRepeated:
      break;
  }
  return entry + " to " + ObjectName(link.target) + " is not repeated by " + copy;
}

std::string LinkReason(const UnpairedLink& link) { return "its " + LinkFaultText(link); }

// The separator goes in front of a part once there is text before it: "a" and "b" give "a; b", and
// an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

// The one place where a slot becomes an object number: slot 0 is "object 1". Passing a number that
// is already shifted would name the next object.
std::string ObjectName(int slot) { return "object " + std::to_string(slot + 1); }

// Returns string literals, which live as long as the program, so callers may keep the pointer and
// must not free it.
const char* TransformName(Transform transform) {
  switch (transform) {
    case Transform::VerticalMirror:
      return "vertical mirror";
    case Transform::HorizontalMirror:
      return "horizontal mirror";
    case Transform::HalfTurn:
      return "half turn";
    case Transform::BackslashMirror:
      return "backslash mirror";
    case Transform::SlashMirror:
      return "slash mirror";
    case Transform::QuarterTurn:
      return "quarter turn";
    case Transform::ThreeQuarterTurn:
      return "three-quarter turn";
  }
  return "transform";
}

namespace {

// A position as the command line writes it: "(40, 40)".
std::string PlainAt(Position p) {
  std::string text = "(";  // piece by piece, as At() is built
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ")";
  return text;
}

}  // namespace

// Unlike CellText it puts no comma between row and column: "row 3 column 7".
std::string CellLine(const MapCell& cell) {
  return "row " + std::to_string(cell.row) + " column " + std::to_string(cell.column);
}

// Owners are asked for with OtherOwner::Numbered in these records, but with Neutral in the
// sentences built by Difference, so the two kinds of text choose their owner wording separately.
std::string MissingCopyLine(const MissingCopy& m) {
  return ObjectName(m.slot) + " at " + PlainAt(m.position) + ", " + OwnerName(m.owner, OtherOwner::Numbered) +
         ": no copy " + std::to_string(m.copy) + " (" + TransformName(m.transform) + ") at " +
         PlainAt(m.expectedPosition) + ", " + OwnerName(m.expectedOwner, OtherOwner::Numbered);
}

std::string StrayLine(const StrayObject& s) {
  return ObjectName(s.slot) + " at " + PlainAt(s.position) + ", " + OwnerName(s.owner, OtherOwner::Numbered);
}

// Cut and Extra share their wording with the sentences. A link that is not repeated names both
// ends of the expected copy: slot 4, entry 0, target 8, copy 2 gives "object 5 link 1 to object 9:
// copy 2 does not link to copy 2 of object 9".
std::string UnpairedLinkLine(const UnpairedLink& l) {
  if (l.fault != LinkFault::NotRepeated) return ObjectName(l.slot) + " " + LinkFaultText(l);
  return ObjectName(l.slot) + " link " + std::to_string(l.entry + 1) + " to " + ObjectName(l.target) + ": copy " +
         std::to_string(l.copy) + " does not link to copy " + std::to_string(l.copy) + " of " + ObjectName(l.target);
}

// The object named first is the double, the second the one in the `earlier` slot: slot 9 on slot 3
// reads "object 10 on object 4".
std::string StackedDoubleLine(const StackedDouble& d) {
  return ObjectName(d.slot) + " on " + ObjectName(d.earlier) + " at " + PlainAt(d.position);
}

std::string StackedDoubleSentence(const StackedDouble& stacked) {
  return ObjectName(stacked.slot) + " stands on " + ObjectName(stacked.earlier) + " at " + At(stacked.position) +
         ", alike but for its owner";
}

std::string FindingLabel(const LevelImage& shown, SymmetryFamily family, KnownMode mode, const SymmetryReport& report,
                         const FindingList& findings, std::size_t index) {
  // at() throws std::out_of_range for an index past the list, so an empty list has no valid index.
  // Two indexes are in play: `index` counts through the whole order and gives the "1 of 5" number,
  // while `finding.index` points into the list of the finding's own kind.
  const Finding& finding = findings.order.at(index);
  std::string text = "Finding " + std::to_string(index + 1) + " of " + std::to_string(findings.order.size()) + ": ";
  switch (finding.kind) {
    case FindingKind::Cells:
      // Groups come from the finding list, the other kinds from the report.
      return text + CellsText(findings.groups[finding.index], family, mode);
    case FindingKind::MissingCopy: {
      const MissingCopy& missing = report.missingCopies[finding.index];
      // Makes the same choice as MissingCopyReason, with the object's name in place of "its"; a
      // change to one needs the other changed too, or label and readout will disagree.
      const CopyMismatch mismatch = WhatStandsThere(shown, missing);
      if (mismatch.what != CopyMismatch::What::Nothing)
        return text + ObjectName(missing.slot) + "'s copy at " + At(missing.expectedPosition) + " " +
               Difference(mismatch);
      if (const StrayObject* moved = MovedTo(shown, report, missing)) return text + MovedText(*moved, missing);
      return text + ObjectName(missing.slot) + " has no copy at " + At(missing.expectedPosition);
    }
    case FindingKind::StrayObject: {
      const StrayObject& stray = report.strayObjects[finding.index];
      const std::string object = ObjectName(stray.slot) + " at " + At(stray.position);
      if (const MissingCopy* missing = StandsInFor(shown, report, stray))
        return text + object + " " + StandsInText(shown, *missing);
      // MovedText already names the stray, so `object` is not put in front here.
      if (const MissingCopy* missing = MovedFrom(shown, report, stray)) return text + MovedText(stray, *missing);
      return text + object + " copies no object of the source sector";
    }
    case FindingKind::UnpairedLink: {
      const UnpairedLink& link = report.unpairedLinks[finding.index];
      return text + ObjectName(link.slot) + "'s " + LinkFaultText(link);
    }
    case FindingKind::StackedDouble:
      return text + StackedDoubleSentence(report.stackedDoubles[finding.index]);
  }
  // Reached only by a kind without a case above; the text is then just the "Finding 1 of 5: "
  // part.
  return text;
}

// Follows the same order of causes as FindingLabel but shortens the places: cells lose their
// source, which is why no family or mode is needed, and a missing copy's position loses its cell.
std::string FindingBrief(const LevelImage& shown, const SymmetryReport& report, const FindingList& findings,
                         std::size_t index) {
  const Finding& finding = findings.order.at(index);
  std::string text = "Finding " + std::to_string(index + 1) + " of " + std::to_string(findings.order.size()) + ": ";
  switch (finding.kind) {
    case FindingKind::Cells: {
      const CellGroup& group = findings.groups[finding.index];
      const std::size_t n = group.cells.size();
      return text + std::to_string(n) + (n == 1 ? " cell at " : " cells at ") + CellText(group.cells.front());
    }
    case FindingKind::MissingCopy: {
      const MissingCopy& missing = report.missingCopies[finding.index];
      const CopyMismatch mismatch = WhatStandsThere(shown, missing);
      if (mismatch.what != CopyMismatch::What::Nothing)
        return text + ObjectName(missing.slot) + "'s copy " + Difference(mismatch);
      // Worded exactly as in the stray case below, with the moved object first, so the two
      // findings one move leaves behind read alike.
      if (const StrayObject* moved = MovedTo(shown, report, missing))
        return text + ObjectName(moved->slot) + " is " + ObjectName(missing.slot) + "'s copy, moved";
      return text + ObjectName(missing.slot) + " has no copy at " + PlainAt(missing.expectedPosition);
    }
    case FindingKind::StrayObject: {
      const StrayObject& stray = report.strayObjects[finding.index];
      if (const MissingCopy* missing = StandsInFor(shown, report, stray))
        return text + ObjectName(stray.slot) + ", the copy of " + ObjectName(missing->slot) + ", " +
               Difference(WhatStandsThere(shown, *missing));
      if (const MissingCopy* missing = MovedFrom(shown, report, stray))
        return text + ObjectName(stray.slot) + " is " + ObjectName(missing->slot) + "'s copy, moved";
      return text + ObjectName(stray.slot) + " copies nothing";
    }
    case FindingKind::UnpairedLink: {
      const UnpairedLink& link = report.unpairedLinks[finding.index];
      // No copy number is given for a cut link, because it is the target that gets no copy.
      if (link.fault == LinkFault::Cut)
        return text + ObjectName(link.slot) + "'s link " + std::to_string(link.entry + 1) + " would be cut";
      return text + ObjectName(link.slot) + "'s link " + std::to_string(link.entry + 1) + " not in copy " +
             std::to_string(link.copy);
    }
    case FindingKind::StackedDouble: {
      const StackedDouble& stacked = report.stackedDoubles[finding.index];
      return text + ObjectName(stacked.slot) + " doubles " + ObjectName(stacked.earlier);
    }
  }
  return text;
}

std::string FlaggedReadout(const LevelImage& shown, SymmetryFamily family, KnownMode mode, const SymmetryReport& report,
                           MapCell cell, std::optional<int> slot) {
  std::string text;
  // Has to be the order the cell list is sorted in, by row and then column, so (2, 90) comes
  // before (3, 1). With any other order the binary search could miss a cell that is listed.
  const auto inRowOrder = [](const MapCell& a, const MapCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  if (std::binary_search(report.differingCellList.begin(), report.differingCellList.end(), cell, inRowOrder)) {
    // The height quoted is the source cell's, read from the level shown.
    const MapCell source = LandSourceOf(family, mode, cell);
    text += "This cell breaks the symmetry: its counterpart at row " + std::to_string(source.row) + ", column " +
            std::to_string(source.column) + " has height " + std::to_string(shown.height(source.row, source.column));
  }
  if (slot) {
    // One object can break the symmetry in several ways, such as two missing copies and a link, so
    // all reasons are gathered first and share one line.
    std::vector<std::string> reasons;
    for (const MissingCopy& missing : report.missingCopies)
      if (missing.slot == *slot) reasons.push_back(MissingCopyReason(shown, report, missing));
    for (const StrayObject& stray : report.strayObjects)
      if (stray.slot == *slot) reasons.push_back(StrayReason(shown, report, stray));
    for (const UnpairedLink& link : report.unpairedLinks)
      if (link.slot == *slot) reasons.push_back(LinkReason(link));
    // The line break goes before a line, and only when there is text already, so the readout
    // neither starts nor ends with an empty line.
    const auto addLine = [&text](const std::string& line) {
      if (!text.empty()) text += '\n';
      text += line;
    };
    if (!reasons.empty()) addLine("This object breaks the symmetry: " + Joined(reasons));
    // Both objects of a pair get the line, whichever of them is asked about. It stands apart from
    // the reasons above, so an object that breaks no symmetry can still be shown as doubled.
    for (const StackedDouble& stacked : report.stackedDoubles)
      if (stacked.slot == *slot || stacked.earlier == *slot) addLine("Doubled: " + StackedDoubleSentence(stacked));
  }
  // Empty when neither the cell nor the slot has anything to report.
  return text;
}

}  // namespace tellurin
