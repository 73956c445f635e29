#include "adjust/FixFinding.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "symmetry/LandMirror.h"

namespace tellurin {

namespace {

// For each cell, by row * 128 + column, the cell whose height Mirror copies onto it.
std::vector<int> LandSources(SymmetryFamily family, KnownMode mode) {
  LevelImage numbered;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) numbered.setHeight(r, c, static_cast<std::uint16_t>(r * kMapCells + c));
  SymmetrizeLand(numbered, family, mode);
  std::vector<int> sources(kMapCells * kMapCells);
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) sources[static_cast<std::size_t>(r * kMapCells + c)] = numbered.height(r, c);
  return sources;
}

int CellNumber(MapCell cell) { return cell.row * kMapCells + cell.column; }
MapCell CellOfNumber(int number) { return {number / kMapCells, number % kMapCells}; }

void FixCells(LevelImage& map, const ObjectCopies& copies, const CellGroup& group, FixFrom from) {
  const std::vector<int> sources = LandSources(copies.family, copies.mode);
  if (from == FixFrom::Source) {
    for (const MapCell& cell : group.cells) {
      const MapCell source = CellOfNumber(sources[static_cast<std::size_t>(CellNumber(cell))]);
      map.setHeight(cell.row, cell.column, map.height(source.row, source.column));
    }
    return;
  }
  // Each source the group's cells copy takes the height of the group's first cell
  // that copies it; then every cell copying that source.
  std::vector<int> height(sources.size(), -1);
  for (const MapCell& cell : group.cells) {
    int& taken = height[static_cast<std::size_t>(sources[static_cast<std::size_t>(CellNumber(cell))])];
    if (taken < 0) taken = map.height(cell.row, cell.column);
  }
  for (std::size_t n = 0; n < sources.size(); ++n) {
    const int h = height[static_cast<std::size_t>(sources[n])];
    if (h < 0) continue;
    const MapCell cell = CellOfNumber(static_cast<int>(n));
    map.setHeight(cell.row, cell.column, static_cast<std::uint16_t>(h));
  }
}

// Members found in places where another original's copy stands rightly are
// that original's: the group gets slots of its own for them.
void LeaveOthersCopies(const LevelImage& map, const ObjectCopies& copies, ObjectGroup& group, int keep) {
  for (int m = 1; m < group.members; ++m) {
    int& slot = group.objects[static_cast<std::size_t>(m)];
    if (slot < 0 || m == group.picked || m == keep) continue;
    const ObjectGroup there = FindObjectGroup(map, slot, copies);
    if (there.objects[0] >= 0 && there.objects[0] != group.objects[0]) slot = -1;
  }
}

std::vector<int> AllMembers(const ObjectGroup& group) {
  std::vector<int> members(static_cast<std::size_t>(group.members));
  std::iota(members.begin(), members.end(), 0);
  return members;
}

FixResult Refused(std::string why) { return {false, std::move(why), {}}; }

FixResult Written(const ObjectEditResult& result) {
  if (result.ok) return {};
  return Refused("the object table has too few empty slots for the copies (" + std::to_string(result.needed) +
                 " needed, " + std::to_string(result.free) + " empty)");
}

// After copies of the group's original were written (member m into slots[m]),
// the copies of the linked objects that link to the original link to them,
// as Mirror links them.
void RelinkTo(LevelImage& map, const ObjectCopies& copies, int original,
              const std::array<int, kMaxGroupMembers>& slots) {
  if (original < 0) return;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord linking = std::as_const(map).slot(s);
    if (!linking.isLinked() || !copies.mode->inObjectSource(copies.family, PositionOf(linking))) continue;
    const ObjectGroup group = FindObjectGroup(map, s, copies);
    if (group.picked != 0) continue;
    for (int i = 0; i < field::LinkCount; ++i) {
      if (linking.Links(i) != original + 1) continue;
      for (int m = 1; m < group.members; ++m) {
        const int copy = group.slotOf(m);
        const int target = slots[static_cast<std::size_t>(m)];
        // A copy standing in the source sector (on a line the mode's sectors share) is an original of its own.
        if (copy < 0 || target < 0 || copy == s) continue;
        if (copies.mode->inObjectSource(copies.family, PositionOf(std::as_const(map).slot(copy)))) continue;
        map.slot(copy).setLinks(i, static_cast<std::uint16_t>(target + 1));
      }
    }
  }
}

// Rewrites the members from member `from`, then links the linked objects' copies to them.
FixResult Rewrite(LevelImage& map, const ObjectCopies& copies, ObjectGroup group, int from,
                  const std::vector<int>& members) {
  const ObjectEditResult result = RewriteFromMember(map, group, from, members, copies);
  if (!result.ok) return Written(result);
  for (std::size_t i = 0; i < members.size() && i < result.objects.size(); ++i)
    group.objects[static_cast<std::size_t>(members[i])] = result.objects[i];
  RelinkTo(map, copies, group.objects[0], group.objects);
  return {};
}

FixResult FixMissingCopy(LevelImage& map, const ObjectCopies& copies, const SymmetryReport& report,
                         const MissingCopy& missing, FixFrom from) {
  ObjectGroup group = FindObjectGroup(map, missing.slot, copies);
  // The copy is the object standing wrongly in its place, or the one moved away from it.
  int copy = WhatStandsThere(map, missing).slot;
  // What stands there may be another original's copy, in its right place
  // (objects stacked on one another): only a stray object is taken over.
  if (copy >= 0 && std::none_of(report.strayObjects.begin(), report.strayObjects.end(),
                                [copy](const StrayObject& stray) { return stray.slot == copy; }))
    copy = -1;
  if (copy < 0) {
    if (const StrayObject* moved = MovedTo(map, report, missing)) copy = moved->slot;
  }
  const auto k = static_cast<std::size_t>(missing.copy);
  // The group's own search may have taken another original's copy for this one.
  group.objects[k] = copy;
  if (from == FixFrom::Source) return Rewrite(map, copies, group, 0, {missing.copy});
  if (copy < 0) return Refused("no copy stands there to take its version from");
  LeaveOthersCopies(map, copies, group, missing.copy);
  return Rewrite(map, copies, group, missing.copy, AllMembers(group));
}

FixResult FixStray(LevelImage& map, const ObjectCopies& copies, const StrayObject& stray, FixFrom from) {
  if (from == FixFrom::Source) {
    const std::array<int, 1> removed{stray.slot};
    DeleteSlots(map, removed);
    return {true, "", {stray.slot}};
  }
  ObjectGroup group = FindObjectGroup(map, stray.slot, copies);
  if (group.picked == 0) return Refused("the object stands in the source sector");
  // An original of its kind there already: the stray stands on that one's copy.
  if (group.objects[0] >= 0) return Refused("an object of its kind stands where its original would: fix that one");
  LeaveOthersCopies(map, copies, group, group.picked);
  return Rewrite(map, copies, group, group.picked, AllMembers(group));
}

FixResult FixLink(LevelImage& map, const ObjectCopies& copies, const UnpairedLink& link, FixFrom from) {
  const ObjectGroup group = FindObjectGroup(map, link.slot, copies);
  if (from == FixFrom::Source) {
    // A link Mirror cuts is cut in the original too; the copies then link as Mirror links them.
    if (link.fault == LinkFault::Cut) map.slot(link.slot).setLinks(link.entry, 0);
    std::vector<int> members = AllMembers(group);
    members.erase(members.begin());
    return Rewrite(map, copies, group, 0, members);
  }
  if (link.copy < 1 || group.slotOf(link.copy) < 0) return Refused("no copy stands there to take its link from");
  return Rewrite(map, copies, group, link.copy, AllMembers(group));
}

}  // namespace

std::vector<int> SlotsAFixRemoves(const SymmetryReport& report, const FindingList& findings, std::size_t index) {
  if (index >= findings.order.size()) return {};
  const Finding& finding = findings.order[index];
  if (finding.kind != FindingKind::StrayObject) return {};
  return {report.strayObjects[finding.index].slot};
}

FixResult FixFinding(LevelImage& map, const ObjectCopies& copies, const SymmetryReport& report,
                     const FindingList& findings, std::size_t index, FixFrom from) {
  if (index >= findings.order.size()) return Refused("there is no such finding");
  const Finding& finding = findings.order[index];
  switch (finding.kind) {
    case FindingKind::Cells:
      FixCells(map, copies, findings.groups[finding.index], from);
      return {};
    case FindingKind::MissingCopy:
      return FixMissingCopy(map, copies, report, report.missingCopies[finding.index], from);
    case FindingKind::StrayObject:
      return FixStray(map, copies, report.strayObjects[finding.index], from);
    case FindingKind::UnpairedLink:
      return FixLink(map, copies, report.unpairedLinks[finding.index], from);
    case FindingKind::StackedDouble:
      break;
  }
  return Refused("a double is no finding of the symmetry: Mirror keeps it");
}

}  // namespace tellurin
