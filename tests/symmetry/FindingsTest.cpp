// The findings of a symmetry check in the order a user steps through them.

#include "symmetry/Findings.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "SampleLevel.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Takes the level by value, so the caller's copy stays as it was while MirrorLevel edits this one
// in place. A function that returns a value can't use ASSERT_TRUE, so a failed mirror is recorded
// and the test goes on.
LevelImage Mirrored(LevelImage level, int mode, SymmetryFamily family = SymmetryFamily::Mirror) {
  EXPECT_TRUE(MirrorLevel(level, {.mode = mode, .owners = kStartOwnerMap, .family = family}).ok);
  return level;
}

// The cast wraps at 16 bits, so even a height near the top gives a different value and the cell
// breaks the symmetry.
void Raise(LevelImage& level, int row, int column) {
  level.setHeight(row, column, static_cast<std::uint16_t>(level.height(row, column) + 500));
}

TEST(Findings, TouchingCellsFormOneGroupOrderedByTheirFirstCell) {
  LevelImage level = Mirrored(SampleLevel(), 0);
  Raise(level, 100, 20);  // with 101, 21 (a corner) one group
  Raise(level, 101, 21);
  // Columns 64 to 127 are the copy half in mode 0, so this cell and the three in row 50 are
  // reported where they are raised, unlike the two above.
  Raise(level, 3, 90);    // alone, on the lower rows: listed first
  Raise(level, 50, 127);  // at the right edge ...
  Raise(level, 50, 64);   // ... and a separate group in the same row
  Raise(level, 50, 65);
  const SymmetryReport report = CheckSymmetry(level, 0, kStartOwnerMap);
  const FindingList findings = ListFindings(report, level);
  ASSERT_EQ(findings.groups.size(), 4u);
  EXPECT_EQ(findings.groups[0].cells, (std::vector<MapCell>{{3, 90}}));
  EXPECT_EQ(findings.groups[1].cells, (std::vector<MapCell>{{50, 64}, {50, 65}}));
  EXPECT_EQ(findings.groups[2].cells, (std::vector<MapCell>{{50, 127}}));
  // Mode 0 mirrors column 20 onto 107: the raised source cells show there.
  EXPECT_EQ(findings.groups[3].cells, (std::vector<MapCell>{{100, 107}, {101, 106}}));
  // The bounds span the whole group, not its first and last cell in order: the first cell (100,
  // 107) has the highest column, and the lowest comes from the second.
  EXPECT_EQ(findings.groups[3].lowColumn, 106);
  EXPECT_EQ(findings.groups[3].highColumn, 107);
  EXPECT_EQ(findings.groups[3].lowRow, 100);
  EXPECT_EQ(findings.groups[3].highRow, 101);
}

TEST(Findings, CellGroupsComeFirstThenObjectsInTheCheckOrder) {
  LevelImage level = Mirrored(SampleLevel(), 2);
  // Cell (120, 120) is copied from (7, 7) in mode 2, so raising it gives at least one cell group
  // ahead of the objects.
  Raise(level, 120, 120);
  // A stray object and a copy of a source object moved away.
  PutObject(level, 1990, 1, 1, kOwnerRed, 200, 200);
  // Looks for a copy in the right half. PosY below 120 leaves room for the move by 3 further down,
  // which ends at 122 at most and so doesn't cross the middle at 128. It also passes over the
  // stray at (200, 200).
  int copy = -1;
  for (int s = 0; s < kSlotCount && copy < 0; ++s) {
    const ConstObjectRecord record = std::as_const(level).slot(s);
    if (!record.isEmpty() && !record.isLinked() && record.PosX() >= 128 && record.PosY() < 120) copy = s;
  }
  ASSERT_GE(copy, 0);
  level.slot(copy).setPosY(static_cast<std::uint8_t>(level.slot(copy).PosY() + 3));
  const SymmetryReport report = CheckSymmetry(level, 2, kStartOwnerMap);
  const FindingList findings = ListFindings(report, level);
  ASSERT_FALSE(report.missingCopies.empty());
  // The two strays are the object put in slot 1990 and the copy that was moved.
  ASSERT_EQ(report.strayObjects.size(), 2u);
  // The moved copy is one finding, its missing copy's; the stray it became is not listed again.
  ASSERT_EQ(findings.order.size(),
            findings.groups.size() + report.missingCopies.size() + 1 + report.unpairedLinks.size());
  // Runs on through both loops and the stray after them, so a finding out of its place in the
  // order fails there.
  std::size_t at = 0;
  for (std::size_t i = 0; i < findings.groups.size(); ++i, ++at) EXPECT_EQ(findings.order[at].kind, FindingKind::Cells);
  for (std::size_t i = 0; i < report.missingCopies.size(); ++i, ++at) {
    EXPECT_EQ(findings.order[at].kind, FindingKind::MissingCopy);
    EXPECT_EQ(FindingSlot(report, findings.order[at]), report.missingCopies[i].slot);
  }
  EXPECT_EQ(findings.order[at].kind, FindingKind::StrayObject);
  EXPECT_EQ(FindingSlot(report, findings.order[at]), 1990);
  // The order of the two strays in the report isn't relied on: the moved one is picked by its
  // slot.
  const StrayObject& moved = report.strayObjects[0].slot == copy ? report.strayObjects[0] : report.strayObjects[1];
  ASSERT_EQ(moved.slot, copy);
  ASSERT_NE(MovedFrom(level, report, moved), nullptr);
  // MovedFrom and MovedTo must lead back to each other. The addresses are compared, so MovedTo has
  // to return the very element of the report's strayObjects, not an equal one.
  EXPECT_EQ(MovedTo(level, report, *MovedFrom(level, report, moved)), &moved);
}

TEST(Findings, LandSourceIsTheCellMirrorCopiesFrom) {
  struct Case {
    SymmetryFamily family;
    int mode;
    MapCell cell;
    MapCell source;
  };
  // Mode 2 takes 127 minus each coordinate, mode 3 turns (r, c) into (127 - c, 127 - r) and mode 4
  // swaps the two. The half turn gives (127 - 10, 127 - 100) = (117, 27).
  const Case cases[] = {
      {SymmetryFamily::Mirror, 0, {27, 107}, {27, 20}},
      {SymmetryFamily::Mirror, 0, {27, 20}, {27, 20}},  // in the source sector
      {SymmetryFamily::Mirror, 2, {127, 127}, {0, 0}},
      {SymmetryFamily::Mirror, 3, {127, 127}, {0, 0}},
      {SymmetryFamily::Mirror, 4, {0, 127}, {127, 0}},
      {SymmetryFamily::Turn, 0, {10, 100}, {117, 27}},  // half turn
  };
  for (const Case& c : cases)
    EXPECT_EQ(LandSourceOf(c.family, c.mode, c.cell), c.source) << FamilyName(c.family) << " " << c.mode;
}

TEST(Findings, WhatStandsWhereACopyBelongs) {
  LevelImage level;
  PutObject(level, 0, 1, 2, kOwnerBlue, 90, 20).setFacing(1);
  level = Mirrored(level, 1);  // the copy: slot 1 at (90, 235), red, facing 3
  // Each case edits slot 1, so the test stops here if the copy isn't there: 255 - 20 = 235.
  ASSERT_EQ(level.slot(1).PosY(), 235);

  struct Case {
    const char* what;
    // The record is passed by value, yet its setters write to the level it was taken from, so the
    // change reaches the level.
    std::function<void(ObjectRecord)> change;
    CopyMismatch::What expected;
  };
  const Case cases[] = {
      {"owner", [](ObjectRecord r) { r.setOwner(kOwnerYellow); }, CopyMismatch::What::Owner},
      {"facing", [](ObjectRecord r) { r.setFacing(5); }, CopyMismatch::What::Facing},
      {"kind", [](ObjectRecord r) { r.bytes()[field::Type] = 3; }, CopyMismatch::What::Kind},
      {"another byte", [](ObjectRecord r) { r.bytes()[20] = 9; }, CopyMismatch::What::Bytes},
      {"moved", [](ObjectRecord r) { r.setPosX(91); }, CopyMismatch::What::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that changes don't add up from one to the next.
    LevelImage changed = level;
    c.change(changed.slot(1));
    const SymmetryReport report = CheckSymmetry(changed, 1, kStartOwnerMap);
    // A change of one byte is enough to make the copy count as missing, and each case breaks just
    // this one.
    ASSERT_EQ(report.missingCopies.size(), 1u);
    const CopyMismatch mismatch = WhatStandsThere(changed, report.missingCopies[0]);
    EXPECT_EQ(mismatch.what, c.expected);
    if (c.expected == CopyMismatch::What::Owner) {
      EXPECT_EQ(mismatch.found, kOwnerYellow);
      EXPECT_EQ(mismatch.expected, kOwnerRed);
    }
    if (c.expected == CopyMismatch::What::Facing) {
      EXPECT_EQ(mismatch.found, 5);
      EXPECT_EQ(mismatch.expected, 3);
    }
    if (c.expected == CopyMismatch::What::Bytes) {
      // The index counts from the start of the record; the expected 0 is what the source object
      // has in that byte.
      EXPECT_EQ(mismatch.byte, 20);
      EXPECT_EQ(mismatch.found, 9);
      EXPECT_EQ(mismatch.expected, 0);
    }
    // With the copy moved to x 91 nothing stands at (90, 235) any more, so there is no slot to
    // name.
    EXPECT_EQ(mismatch.slot, c.expected == CopyMismatch::What::Nothing ? -1 : 1);
  }
}

}  // namespace
}  // namespace tellurin::test
