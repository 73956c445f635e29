// Fix Finding and Fix From This Copy: each mends its finding, and only it.

#include "adjust/FixFinding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "symmetry/Mirror.h"

namespace tellurin {
namespace {

void Put(LevelImage& map, int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner, Position p,
         std::uint8_t facing = 0) {
  ObjectRecord record = map.slot(slot);
  record.bytes()[field::Subtype] = subtype;
  record.bytes()[field::Type] = type;
  record.setOwner(owner);
  record.setPosX(p.x);
  record.setPosY(p.y);
  if (record.hasFacing()) record.setFacing(facing);
}

// What a check found, each finding as keys that name what it is about.
using Key = std::tuple<int, int, int, int, int>;
std::set<Key> KeysOf(const SymmetryReport& report) {
  std::set<Key> keys;
  for (const MapCell& cell : report.differingCellList) keys.insert({0, cell.row, cell.column, 0, 0});
  for (const MissingCopy& m : report.missingCopies) keys.insert({1, m.slot, m.copy, 0, 0});
  for (const StrayObject& s : report.strayObjects) keys.insert({2, s.slot, 0, 0, 0});
  for (const UnpairedLink& l : report.unpairedLinks)
    keys.insert({3, l.slot, l.entry, l.copy, static_cast<int>(l.fault)});
  return keys;
}

SymmetryReport Check(const LevelImage& map, const ObjectCopies& copies) {
  return CheckSymmetry(map, copies.family, copies.mode, copies.owners);
}

// A level made symmetrical, then edited here and there as a designer would:
// a bump in a copy's land, a copy moved, a copy re-owned, a copy deleted, a
// stray object placed.
struct EditedLevel {
  LevelImage map;
  ObjectCopies copies;
};

EditedLevel MakeEditedLevel(std::mt19937& random) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  EditedLevel level;
  ObjectCopies& copies = level.copies;
  copies.family = pick(0, 1) == 0 ? SymmetryFamily::Mirror : SymmetryFamily::Turn;
  copies.mode = pick(0, kModeCount - 1);
  copies.owners = kStartOwnerMap;
  LevelImage& map = level.map;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) map.setHeight(r, c, static_cast<std::uint16_t>((r * 7 + c * 3) % 50));
  std::set<std::pair<int, int>> used;
  for (int slot = 0; slot < 10;) {
    const Position p{static_cast<std::uint8_t>(pick(8, 247)), static_cast<std::uint8_t>(pick(8, 247))};
    // Clear of the mirror lines and diagonals, where a copy may stand in the
    // source sector itself and Mirror's own result is no symmetrical level.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    if (near(p.x, p.y) || near(p.x + p.y, 255) || near(p.x, 128) || near(p.y, 128)) continue;
    if (!copies.mode->inObjectSource(copies.family, p) || !used.insert({p.x, p.y}).second) continue;
    const int kind = pick(0, 3);
    const std::uint8_t type = kind == 0 ? 6 : kind == 1 ? 2 : kind == 2 ? 5 : 3;
    Put(map, slot, type == 6 ? 6 : 1, type, static_cast<std::uint8_t>(pick(0, 3)), p,
        static_cast<std::uint8_t>(pick(0, 7)));
    if (type == 6) map.slot(slot).setLinks(0, static_cast<std::uint16_t>(pick(1, 10)));
    ++slot;
  }
  EXPECT_TRUE(MirrorLevel(map, {.mode = copies.mode, .owners = copies.owners, .family = copies.family}).ok);
  // The edits, on copies (slots past the originals) so that each breaks the symmetry.
  std::vector<int> inUse;
  for (int s = 10; s < kSlotCount; ++s)
    if (!map.slot(s).isEmpty()) inUse.push_back(s);
  const auto anyCopy = [&] { return inUse[static_cast<std::size_t>(pick(0, static_cast<int>(inUse.size()) - 1))]; };
  map.setHeight(pick(0, 127), pick(0, 127), 999);
  map.slot(anyCopy()).setPosX(static_cast<std::uint8_t>(map.slot(anyCopy()).PosX() ^ 4));
  map.slot(anyCopy()).setOwner(static_cast<std::uint8_t>(pick(0, 3)));
  const int gone = anyCopy();
  std::fill(map.slot(gone).bytes().begin(), map.slot(gone).bytes().end(), 0);
  Put(map, 1900, 1, 3, kOwnerRed, {static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255))});
  return level;
}

// After either fix its finding is gone and no finding the check did not
// report before has appeared.
TEST(FixFindingProperty, EachFixMendsItsFindingAndNoOther) {
  std::mt19937 random(20270105);
  int fixes = 0;
  for (int round = 0; round < 150; ++round) {
    const EditedLevel level = MakeEditedLevel(random);
    const SymmetryReport report = Check(level.map, level.copies);
    const FindingList findings = ListFindings(report, level.map);
    const std::set<Key> before = KeysOf(report);
    for (std::size_t i = 0; i < findings.order.size(); ++i) {
      for (const FixFrom from : {FixFrom::Source, FixFrom::ThisCopy}) {
        LevelImage fixed = level.map;
        const FixResult result = FixFinding(fixed, level.copies, report, findings, i, from);
        const std::string said =
            "round " + std::to_string(round) + ", finding " + std::to_string(i) + " of " +
            std::to_string(findings.order.size()) + (from == FixFrom::Source ? "" : ", from the copy") + ", mode " +
            std::to_string(level.copies.mode) + " " + FamilyName(level.copies.family) + ": " + result.refused;
        if (!result.ok) {
          ASSERT_TRUE(fixed == level.map) << said;
          continue;
        }
        ++fixes;
        const SymmetryReport after = Check(fixed, level.copies);
        const std::set<Key> now = KeysOf(after);
        for (const Key& key : now)
          ASSERT_TRUE(before.contains(key))
              << said << ": a new finding " << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key)
              << " " << std::get<3>(key) << " " << std::get<4>(key) << " (fixing kind "
              << static_cast<int>(findings.order[i].kind) << ")";
        ASSERT_LT(now.size(), before.size()) << said << ": nothing mended";
        const Finding& finding = findings.order[i];
        if (finding.kind == FindingKind::Cells) {
          for (const MapCell& cell : findings.groups[finding.index].cells)
            ASSERT_FALSE(now.contains({0, cell.row, cell.column, 0, 0})) << said;
        } else if (finding.kind == FindingKind::MissingCopy) {
          const MissingCopy& m = report.missingCopies[finding.index];
          ASSERT_FALSE(now.contains({1, m.slot, m.copy, 0, 0})) << said;
        } else if (finding.kind == FindingKind::StrayObject) {
          ASSERT_FALSE(now.contains({2, report.strayObjects[finding.index].slot, 0, 0, 0})) << said;
        }
      }
    }
  }
  EXPECT_GT(fixes, 500);
}

// Fix Finding takes a copy's land back to the source's; Fix From This Copy
// gives the copy's height to the source and every other copy.
TEST(FixFinding, CellsTakeTheSourcesHeightOrGiveTheirs) {
  const ObjectCopies copies{.mode = 2};
  LevelImage map;
  ASSERT_TRUE(MirrorLevel(map, {.mode = 2}).ok);
  map.setHeight(100, 100, 40);  // a copy of cell (27, 27) in mode 2
  const SymmetryReport report = Check(map, copies);
  const FindingList findings = ListFindings(report, map);
  ASSERT_EQ(findings.order.size(), 1u);
  LevelImage source = map;
  ASSERT_TRUE(FixFinding(source, copies, report, findings, 0, FixFrom::Source).ok);
  EXPECT_EQ(source.height(100, 100), 0);
  LevelImage fromCopy = map;
  ASSERT_TRUE(FixFinding(fromCopy, copies, report, findings, 0, FixFrom::ThisCopy).ok);
  for (const MapCell cell : {MapCell{27, 27}, MapCell{27, 100}, MapCell{100, 27}, MapCell{100, 100}})
    EXPECT_EQ(fromCopy.height(cell.row, cell.column), 40) << cell.row << "," << cell.column;
  EXPECT_TRUE(Check(fromCopy, copies).symmetrical());
}

// A copy re-owned by hand: Fix Finding owns it as the owner map says; from
// the copy, the original takes the owner whose copy that is.
TEST(FixFinding, AWrongCopyIsWrittenAsMirrorWritesItOrGivesItsVersion) {
  const ObjectCopies copies{.mode = 0};
  LevelImage map;
  Put(map, 0, 1, 2, kOwnerBlue, {40, 60}, 3);
  ASSERT_TRUE(MirrorLevel(map, {.mode = 0}).ok);
  ASSERT_EQ(std::as_const(map).slot(1).Owner(), kOwnerRed);
  map.slot(1).setOwner(kOwnerGreen);
  map.slot(1).setFacing(6);
  const SymmetryReport report = Check(map, copies);
  const FindingList findings = ListFindings(report, map);
  ASSERT_EQ(findings.order.size(), 1u) << "the wrong copy is one finding";
  LevelImage source = map;
  ASSERT_TRUE(FixFinding(source, copies, report, findings, 0, FixFrom::Source).ok);
  EXPECT_EQ(std::as_const(source).slot(1).Owner(), kOwnerRed);
  EXPECT_EQ(std::as_const(source).slot(0).Owner(), kOwnerBlue);
  LevelImage fromCopy = map;
  ASSERT_TRUE(FixFinding(fromCopy, copies, report, findings, 0, FixFrom::ThisCopy).ok);
  EXPECT_EQ(std::as_const(fromCopy).slot(0).Owner(), kOwnerYellow) << "yellow's copies go to green";
  EXPECT_EQ(std::as_const(fromCopy).slot(0).Facing(), 2) << "the vertical mirror turns 6 into 2";
  EXPECT_TRUE(Check(fromCopy, copies).symmetrical());
  EXPECT_TRUE(Check(source, copies).symmetrical());
}

}  // namespace
}  // namespace tellurin
