// What the window says of a level's fairness: the owners' share of the
// sectors, the balance and the players no path joins, and Pair Players.

#include "EditorFixture.h"
#include "symmetry/Mirror.h"
#include "window/MainLayout.h"

namespace tellurin::testing {
namespace {

// Land everywhere, blue's and red's objects in the bottom-left quarter (the
// source sector of mode 2 and inside that of mode 0), nothing else.
LevelImage BlueAndRed() {
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, 300);
  for (const auto& [slot, owner, x] : {std::tuple{0, kOwnerBlue, 20}, {1, kOwnerRed, 60}}) {
    auto record = level.slot(slot);
    record.bytes()[0] = 1;
    record.bytes()[1] = 1;
    record.setOwner(owner);
    record.setPosX(static_cast<std::uint8_t>(x));
    record.setPosY(40);
  }
  return level;
}

class EditorFairnessTest : public EditorTest {
 protected:
  int ownerOf(int group) const {
    for (int colour = 0; colour < 4; ++colour)
      if (kit.value(OwnerButton(group, colour)) == 1) return colour;
    return -1;
  }
};

TEST_F(EditorFairnessTest, TheLabelWarnsOfAnUnfairOwnerClickAndPairPlayersMendsIt) {
  openLevel(BlueAndRed());
  editor.ModeChosen(0);
  // The start owners give blue's copies to red, which has a sector of its own.
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): owners: red gets 2 sectors, green none · balanced");
  editor.OwnerChosen(OwnerGroup::Blue, kOwnerGreen);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): balanced");
  editor.OwnerChosen(OwnerGroup::Red, kOwnerBlue);  // red's copies to blue
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): owners: blue gets 2 sectors, yellow none · balanced");

  const int checkpoints = editor.checkpoints().checkpointCount();
  editor.Run(Command::PairPlayers);
  // Blue keeps green, red gets the colour left over; the partners' copies go back.
  EXPECT_EQ(editor.symmetryChoices().owners, (OwnerMap{kOwnerGreen, kOwnerYellow, kOwnerRed, kOwnerBlue}));
  for (int group = 0; group < 4; ++group)
    EXPECT_EQ(ownerOf(group), editor.symmetryChoices().owners[static_cast<std::size_t>(group)]) << group;
  EXPECT_EQ(editor.checkpoints().checkpointCount(), checkpoints);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): Pair Players: copies of blue go to green, of red to yellow");
  editor.Run(Command::PairPlayers);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): the owners already give each player its share");

  // Mirrored with the owners paired, each player owns as much as every other.
  editor.Run(Command::Symmetry);
  EXPECT_EQ(kit.northLabel.find("owners"), std::string::npos) << kit.northLabel;
  for (const BalanceTable::Row& row : editor.balance().rows)
    EXPECT_FALSE(row.section == "owned" && row.differs) << row.label;
}

TEST_F(EditorFairnessTest, TheFairnessFollowsEveryEditAndShowPathsNamesThePlayersApart) {
  LevelImage level = BlueAndRed();
  ASSERT_TRUE(MirrorLevel(level, {.mode = 0, .owners = {kOwnerGreen, kOwnerYellow, kOwnerRed, kOwnerBlue}}).ok);
  openLevel(level);
  editor.ModeChosen(0);
  editor.OwnerChosen(OwnerGroup::Blue, kOwnerGreen);
  editor.Run(Command::MarkAsymmetry);
  EXPECT_TRUE(kit.northLabel.starts_with("North Pole View (300 %): symmetrical · ")) << kit.northLabel;
  EXPECT_EQ(kit.northLabel.find("reach"), std::string::npos) << kit.northLabel;
  // Water down the left edge and the middle of the map, and their mirror images: the halves are apart.
  kit.numberAnswers.push_back(0);
  editor.Run(Command::ToolSetHeight);
  for (const int column : {0, 63}) {
    const int x = kit.northPlace.left + column * 3 + 1;
    editor.ViewPointer(View::North, Pointer::Press, x, kit.northPlace.top + 1);
    for (int y = 1; y < 3 * kMapCells; y += 2)
      editor.ViewPointer(View::North, Pointer::Drag, x, kit.northPlace.top + y);
    editor.ViewPointer(View::North, Pointer::Release, x, kit.northPlace.top + 3 * kMapCells - 1);
  }
  for (const int column : {0, 63, 64, 127}) ASSERT_EQ(editor.level().height(70, column), 0) << column;
  EXPECT_NE(kit.northLabel.find("not balanced: blue cannot reach yellow or green; red cannot reach yellow or green"),
            std::string::npos)
      << kit.northLabel;
  editor.Run(Command::ShowPaths);
  EXPECT_TRUE(kit.status.ends_with("no path: blue cannot reach yellow or green; red cannot reach yellow or green"))
      << kit.status;
}

}  // namespace
}  // namespace tellurin::testing
