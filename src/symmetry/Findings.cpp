/*
 * Turns a symmetry report into the list a user steps through, and works out for a finding what is
 * wrong and where its land came from. ListFindings floods the differing cells into groups, then
 * adds the object findings, leaving out strays that a missing copy already explains. That test
 * runs through StandsInFor and MovedFrom, both resting on WhatStandsThere, which compares the
 * objects at a copy's place with the original. Findings and returned pointers refer into the
 * report's lists, so they hold only while that report lives unchanged.
 */
#include "symmetry/Findings.h"

#include <algorithm>
#include <array>

#include "symmetry/LandMirror.h"
#include "symmetry/Transforms.h"

namespace tellurin {

namespace {

using CellGrid = std::array<std::array<bool, kMapCells>, kMapCells>;

// Flood fill with an explicit stack from `first`, which must be pending. A cell's mark is cleared
// when it is pushed, not when it is popped, so no cell enters the stack twice, and the caller
// later finds the whole group unmarked.
CellGroup GrowGroup(CellGrid& pending, MapCell first) {
  CellGroup group{{}, first.row, first.row, first.column, first.column};
  std::vector<MapCell> stack{first};
  pending[static_cast<std::size_t>(first.row)][static_cast<std::size_t>(first.column)] = false;
  while (!stack.empty()) {
    const MapCell cell = stack.back();
    stack.pop_back();
    group.cells.push_back(cell);
    group.lowRow = std::min(group.lowRow, cell.row);
    group.highRow = std::max(group.highRow, cell.row);
    group.lowColumn = std::min(group.lowColumn, cell.column);
    group.highColumn = std::max(group.highColumn, cell.column);
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = cell.row + dr;
        const int c = cell.column + dc;
        if (r < 0 || r >= kMapCells || c < 0 || c >= kMapCells) continue;
        bool& next = pending[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (!next) continue;
        next = false;
        stack.push_back({r, c});
      }
    }
  }
  // The stack yields cells in no useful order; sorting puts the topmost row's leftmost cell first,
  // the one that names the group.
  std::sort(group.cells.begin(), group.cells.end(),
            [](const MapCell& a, const MapCell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  return group;
}

}  // namespace

namespace {

bool SameKind(ConstObjectRecord a, ConstObjectRecord b) { return a.Type() == b.Type() && a.Subtype() == b.Subtype(); }

}  // namespace

const MissingCopy* StandsInFor(const LevelImage& shown, const SymmetryReport& report, const StrayObject& stray) {
  // Comparing slots as well as positions matters where several objects share the spot: only the
  // one WhatStandsThere picks as the closest match stands in for the copy.
  for (const MissingCopy& missing : report.missingCopies)
    if (missing.expectedPosition == stray.position && WhatStandsThere(shown, missing).slot == stray.slot)
      return &missing;
  return nullptr;
}

const MissingCopy* MovedFrom(const LevelImage& shown, const SymmetryReport& report, const StrayObject& stray) {
  // A stray standing in a copy's own place is that copy, wrong; not another one moved.
  if (StandsInFor(shown, report, stray) != nullptr) return nullptr;
  const MissingCopy* nearest = nullptr;
  // One past the reach, so that a copy exactly kMovedReach away still counts. Since `apart >=
  // best` is passed over, the earlier of two equally near copies in the report wins.
  int best = kMovedReach + 1;
  for (const MissingCopy& missing : report.missingCopies) {
    // The cheap tests first: looking at what stands at a place reads the whole table.
    const int apart = UnitsApart(missing.expectedPosition, stray.position);
    if (apart >= best || !SameKind(shown.slot(missing.slot), shown.slot(stray.slot))) continue;
    if (WhatStandsThere(shown, missing).what != CopyMismatch::What::Nothing) continue;
    best = apart;
    nearest = &missing;
  }
  return nearest;
}

// The inverse of MovedFrom, found by asking it for each stray. Addresses are compared, so
// `missing` must be an element of this report's own list, not a copy of it. If several strays lead
// to the same missing copy, the first listed is returned.
const StrayObject* MovedTo(const LevelImage& shown, const SymmetryReport& report, const MissingCopy& missing) {
  for (const StrayObject& stray : report.strayObjects)
    if (MovedFrom(shown, report, stray) == &missing) return &stray;
  return nullptr;
}

FindingList ListFindings(const SymmetryReport& report, const LevelImage& shown) {
  FindingList list;
  CellGrid pending{};
  for (const MapCell& cell : report.differingCellList)
    pending[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = true;
  for (const MapCell& cell : report.differingCellList) {
    // Already taken into the group of an earlier cell in the list.
    if (!pending[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)]) continue;
    // The index is read before the group is pushed, so it is the place the group is about to take.
    list.order.push_back({FindingKind::Cells, list.groups.size()});
    list.groups.push_back(GrowGroup(pending, cell));
  }
  const auto add = [&](FindingKind kind, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) list.order.push_back({kind, i});
  };
  add(FindingKind::MissingCopy, report.missingCopies.size());
  // A copy moved, or standing in its place but wrong, is one finding, its
  // missing copy's: the stray object it became is named there.
  for (std::size_t i = 0; i < report.strayObjects.size(); ++i) {
    const StrayObject& stray = report.strayObjects[i];
    // The index stays that of the report's list, so skipped strays leave gaps: with stray 0 folded
    // into a missing copy, the first stray finding has index 1.
    if (StandsInFor(shown, report, stray) == nullptr && MovedFrom(shown, report, stray) == nullptr)
      list.order.push_back({FindingKind::StrayObject, i});
  }
  add(FindingKind::UnpairedLink, report.unpairedLinks.size());
  add(FindingKind::StackedDouble, report.stackedDoubles.size());
  return list;
}

// Indexes the report without a bounds check: it must be the report the finding was listed from.
int FindingSlot(const SymmetryReport& report, const Finding& finding) {
  switch (finding.kind) {
    case FindingKind::Cells:
      return -1;
    case FindingKind::MissingCopy:
      return report.missingCopies[finding.index].slot;
    case FindingKind::StrayObject:
      return report.strayObjects[finding.index].slot;
    case FindingKind::UnpairedLink:
      return report.unpairedLinks[finding.index].slot;
    case FindingKind::StackedDouble:
      return report.stackedDoubles[finding.index].slot;
  }
  return -1;
}

MapCell LandSourceOf(SymmetryFamily family, KnownMode mode, MapCell cell) {
  // Every cell holds its own number; after the land is made symmetrical each
  // cell holds the number of the cell it was copied from.
  LevelImage numbered;
  // Row 27, column 20 gets 27 * 128 + 20 = 3476, and dividing by 128 gives back 27, remainder 20.
  // The largest number, 16383, fits a height's two bytes, which SymmetrizeLand moves unchanged.
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) numbered.setHeight(r, c, static_cast<std::uint16_t>(r * kMapCells + c));
  SymmetrizeLand(numbered, family, mode);
  const int source = numbered.height(cell.row, cell.column);
  return {source / kMapCells, source % kMapCells};
}

CopyMismatch WhatStandsThere(const LevelImage& map, const MissingCopy& missing) {
  const ConstObjectRecord original = map.slot(missing.slot);
  CopyMismatch mismatch;
  mismatch.expectedKind = {original.Type(), original.Subtype()};
  mismatch.expected = missing.expectedOwner;
  const std::uint8_t facing = original.hasFacing() ? TransformFacing(missing.transform, original.Facing()) : 0;
  // The first byte past the position, owner and facing (and a linked record's
  // links) in which `record` differs from the original, or 0.
  const auto otherByte = [&](ConstObjectRecord record) -> std::size_t {
    // Starting past the owner leaves 0 free to mean that no byte differs.
    for (std::size_t b = field::Owner + 1; b < kSlotSize; ++b) {
      const bool written = b == field::PosX || b == field::PosY || (b == original.facingOffset() && b != 0);
      // Each link takes two bytes. A copy's links lead to other slots than the original's, so they
      // are not compared here.
      const bool link = original.isLinked() && b >= field::Links && b < field::Links + 2 * field::LinkCount;
      if (!written && !link && record.bytes()[b] != original.bytes()[b]) return b;
    }
    return 0;
  };
  // Of the objects there, the one nearest to the copy: of the same kind, then
  // with the right owner, then with the right facing (so another byte is what is wrong).
  int bestScore = -1;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || Position{record.PosX(), record.PosY()} != missing.expectedPosition) continue;
    const bool sameKind = record.Type() == original.Type() && record.Subtype() == original.Subtype();
    const bool sameOwner = sameKind && record.Owner() == missing.expectedOwner;
    const bool sameFacing = sameOwner && record.Facing() == facing;
    // Scores run 0 for another kind, 2 for the kind alone, 3 with the owner, 4 with the facing
    // too. If slot 10 holds another kind and slot 30 the right kind with a wrong owner, slot 30 is
    // reported. Equal scores keep the lower slot.
    const int score = (sameKind ? 2 : 0) + (sameOwner ? 1 : 0) + (sameFacing ? 1 : 0);
    if (score <= bestScore) continue;
    bestScore = score;
    mismatch.slot = s;
    mismatch.foundKind = {record.Type(), record.Subtype()};
    mismatch.expected = missing.expectedOwner;
    if (!sameKind) {
      // Here the kinds tell the difference; `found` stays 0.
      mismatch.what = CopyMismatch::What::Kind;
    } else if (!sameOwner) {
      mismatch.what = CopyMismatch::What::Owner;
      mismatch.found = record.Owner();
    } else if (!sameFacing) {
      mismatch.what = CopyMismatch::What::Facing;
      mismatch.found = record.Facing();
      mismatch.expected = facing;
    } else {
      mismatch.byte = static_cast<int>(otherByte(record));
      // On a full match `what` is Nothing although `slot` names an object, so an unset slot and
      // Nothing are not the same answer.
      mismatch.what = mismatch.byte != 0 ? CopyMismatch::What::Bytes : CopyMismatch::What::Nothing;
      mismatch.found = record.bytes()[static_cast<std::size_t>(mismatch.byte)];
      mismatch.expected = original.bytes()[static_cast<std::size_t>(mismatch.byte)];
    }
  }
  return mismatch;
}

}  // namespace tellurin
