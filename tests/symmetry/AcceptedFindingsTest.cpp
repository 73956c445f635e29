// The file of findings a level keeps on purpose: read, written, matched, stale.

#include "symmetry/AcceptedFindings.h"

#include <gtest/gtest.h>

#include "TestLevels.h"
#include "level/Utf8Path.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Mirrored in mode 2, then two touching raised cells across two rows: one group, two runs.
LevelImage WithAGroup() {
  LevelImage level;
  EXPECT_TRUE(MirrorLevel(level, {.mode = 2}).ok);
  level.setHeight(64, 62, 500);
  level.setHeight(64, 63, 500);
  level.setHeight(65, 63, 500);
  return level;
}

TEST(AcceptedFindings, AGroupIsOneLineOfItsRunsAndMatchesWhileItStands) {
  const LevelImage level = WithAGroup();
  const SymmetryReport report = CheckSymmetry(level, SymmetryFamily::Mirror, 2, kStartOwnerMap);
  const FindingList findings = ListFindings(report, level);
  ASSERT_EQ(findings.order.size(), 1u);
  const std::vector<std::string> keys = FindingKeys(report, findings, 0);
  ASSERT_EQ(keys, (std::vector<std::string>{"cells row 64, columns 62-63; row 65, column 63"}));

  // Written and read back, it is the same list.
  AcceptedList list;
  list.entries.push_back({"LEVL0001.DAT", {}, keys[0], 0});
  const AcceptedRead read = ParseAcceptedFindings(AcceptedFindingsText(list));
  ASSERT_TRUE(read.list) << read.error;
  ASSERT_EQ(read.list->entries.size(), 1u);
  EXPECT_EQ(read.list->entries[0].finding, keys[0]);
  EXPECT_EQ(read.list->entries[0].line, 3);  // after the two lines of the heading
  const bool sameName = FileNameKey("levl0001.dat") == FileNameKey("LEVL0001.DAT");  // on Windows
  EXPECT_EQ(read.list->of("levl0001.dat", {}).size(), sameName ? 1u : 0u) << "names compare as the system's do";
  EXPECT_TRUE(read.list->of("LEVL0001.DAT", {.mode = 0}).empty());

  const AcceptedCheck taken = TakeOutAccepted(report, read.list->entries);
  EXPECT_TRUE(taken.remaining.symmetrical());
  EXPECT_EQ(taken.matched.size(), 1u);
  EXPECT_TRUE(taken.stale.empty());

  // Mended by hand, the acceptance is stale; one cell of it left is not the finding accepted.
  LevelImage mended = level;
  mended.setHeight(65, 63, 0);
  const AcceptedCheck partly =
      TakeOutAccepted(CheckSymmetry(mended, SymmetryFamily::Mirror, 2, kStartOwnerMap), read.list->entries);
  EXPECT_EQ(partly.stale.size(), 1u);
  EXPECT_FALSE(partly.remaining.symmetrical());
}

}  // namespace
}  // namespace tellurin::test
