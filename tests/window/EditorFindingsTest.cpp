// Stepping through the findings of the marks, what the label and the readout
// say about them, and the balance window's table, through the command layer.

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "window/ShownLevel.h"
#include "preview/AsymmetryMarks.h"
#include "preview/FindingRings.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Mirror.h"

namespace tellurin {
namespace {

using testing::EditorTest;
using testing::WriteAll;
namespace fs = std::filesystem;

// A level mirrored in mode 2 with the start owners, then edited by hand: two
// touching land cells and one more raised, one copy given another owner and
// one copy moved.
class EditorFindingsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    LevelImage level;
    for (int r = 0; r < 64; ++r)
      for (int c = 0; c < 64; ++c) level.setHeight(r, c, static_cast<std::uint16_t>(r * 5 + c));
    Put(level, 0, kOwnerBlue, 10, 20);
    Put(level, 1, kOwnerRed, 40, 60);
    ASSERT_TRUE(MirrorLevel(level, {}).ok);
    symmetric = level;
    // Slot 2 is the first copy of slot 0, at (10, 235), red; slot 5 the second of slot 1, at (215, 195).
    level.setHeight(100, 20, 999);
    level.setHeight(100, 21, 999);
    level.setHeight(120, 120, 999);
    level.slot(2).setOwner(kOwnerYellow);
    level.slot(5).setPosY(190);
    edited = level;
    openLevel(edited);
  }

  static void Put(LevelImage& level, int slot, std::uint8_t owner, std::uint8_t x, std::uint8_t y) {
    ObjectRecord record = level.slot(slot);
    record.bytes()[field::Type] = 3;
    record.setOwner(owner);
    record.setPosX(x);
    record.setPosY(y);
  }

  bool stepsEnabled() { return kit.enabled(Command::NextFinding) && kit.enabled(Command::PreviousFinding); }

  // The north view's pixel over map cell (row, column), and over an object's mark.
  static std::pair<int, int> CellPixel(int row, int column) { return {3 * column + 1, 3 * (127 - row) + 1}; }
  static std::pair<int, int> MarkPixel(std::uint8_t x, std::uint8_t y) {
    const MarkCorner corner = ObjectMarkCorner(x, y);
    return {corner.x + 1, corner.y + 1};
  }
  std::string readout(std::pair<int, int> at) { return editor.ReadoutAt(View::North, at.first, at.second); }

  LevelImage symmetric;
  LevelImage edited;
};

// Cells name the cell they copy; object positions come with their cell; the
// moved copy is named with the object whose copy it was. A wrong copy and a
// moved one are one finding each, the missing copy's.
const std::vector<std::string> kLabels = {
    "Finding 1 of 4: 2 cells at row 100, column 20, copied from row 27, column 20",
    "Finding 2 of 4: 1 cell at row 120, column 120, copied from row 7, column 7",
    "Finding 3 of 4: object 1's copy at (10, 235) in row 117, column 5 is owned by yellow, expected red",
    "Finding 4 of 4: object 6 stands 5 units from where object 2's copy belongs, at (215, 195) in row 97, column 107",
};

// What a label too short for the whole shows instead.
const std::vector<std::string> kBriefs = {
    "Finding 1 of 4: 2 cells at row 100, column 20",
    "Finding 2 of 4: 1 cell at row 120, column 120",
    "Finding 3 of 4: object 1's copy is owned by yellow, expected red",
    "Finding 4 of 4: object 6 is object 2's copy, moved",
};

TEST_F(EditorFindingsTest, StepsAreEnabledOnlyWhileTheMarksFindSomething) {
  EXPECT_FALSE(stepsEnabled());
  editor.NextFinding();  // does nothing while the marks are off
  EXPECT_FALSE(editor.currentFinding());
  editor.Run(Command::MarkAsymmetry);
  EXPECT_TRUE(stepsEnabled());
  EXPECT_EQ(editor.findingCount(), kLabels.size());
  editor.Run(Command::MarkAsymmetry);
  EXPECT_FALSE(stepsEnabled());

  const fs::path path = dir / "LEVL0002.DAT";
  WriteAll(path, symmetric.bytes());
  editor.OpenPath(path.string());
  editor.Run(Command::MarkAsymmetry);
  EXPECT_FALSE(stepsEnabled());
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): symmetrical · balanced");
}

TEST_F(EditorFindingsTest, NextAndPreviousWalkTheFindingsInOrderAndWrapAround) {
  editor.Run(Command::MarkAsymmetry);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): 4 findings, 3 cells and 4 objects · not balanced: 5 rows differ");
  EXPECT_EQ(kit.northBrief, "North Pole View (300 %): 4 findings, 3 cells and 4 objects · not balanced");
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    editor.NextFinding();
    ASSERT_EQ(editor.currentFinding(), i);
    EXPECT_EQ(kit.northLabel, "North Pole View (300 %): " + kLabels[i]);
    EXPECT_EQ(kit.northBrief, kBriefs[i]);
  }
  editor.NextFinding();  // past the last: the first again
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): " + kLabels[0]);
  editor.PreviousFinding();  // before the first: the last
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): " + kLabels[3]);
  editor.PreviousFinding();
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): " + kLabels[2]);

  // The marks off and on again start afresh; the first step back goes to the last.
  editor.Run(Command::MarkAsymmetry);
  editor.Run(Command::MarkAsymmetry);
  EXPECT_FALSE(editor.currentFinding());
  editor.PreviousFinding();
  EXPECT_EQ(editor.currentFinding(), kLabels.size() - 1);
}

TEST_F(EditorFindingsTest, CurrentFindingIsDrawnStrongerInBothViews) {
  editor.Run(Command::MarkAsymmetry);
  const Raster plainNorth = editor.northPicture();
  editor.NextFinding();  // the two cells at row 100, columns 20 and 21: x 60..65, y 81..83
  const Raster& north = editor.northPicture();
  EXPECT_NE(north, plainNorth);
  // Above the cells' middle (x 63): the thick ring's white edge, then its black one.
  EXPECT_EQ(north.pixel(63, 75), kEdgeWhite);
  EXPECT_EQ(north.pixel(63, 74), kBlack);
  EXPECT_EQ(north.pixel(63, 72), plainNorth.pixel(63, 72));  // land, untouched further out
  // The south view shows the north view's quadrants exchanged, rings and all.
  EXPECT_EQ(editor.southPicture().pixel(63 + 192, 75 + 192), kEdgeWhite);
}

TEST_F(EditorFindingsTest, AStepScrollsTheFindingIntoSightOfAZoomedView) {
  editor.Run(Command::MarkAsymmetry);
  editor.ViewZoomed(View::North, 5, 0, 0);  // 1024 pixels in a box of 384
  editor.ViewScrolled(View::North, 0, 640);
  editor.ViewScrolled(View::South, 0, 0);
  const std::size_t steps = editor.checkpoints().checkpointCount();
  editor.NextFinding();
  editor.NextFinding();  // the cell at row 120, column 120: north pixels 960..967 across, 56..63 down
  const auto inSight = [this](View view, int x, int y) {
    const ViewPlace place = kit.northPlace;
    const ViewPlace at = view == View::North ? place : kit.southPlace;
    return x + at.left >= 0 && x + at.left < 384 && y + at.top >= 0 && y + at.top < 384;
  };
  EXPECT_TRUE(inSight(View::North, 960, 56));
  EXPECT_TRUE(inSight(View::North, 967, 63));
  EXPECT_TRUE(inSight(View::South, 960 - 512, 56 + 512));
  EXPECT_EQ(editor.checkpoints().checkpointCount(), steps);
}

// A step centres the finding. For a wrong or moved copy the strong ring is on
// the copy, where it stands (or should stand), and its original is outlined.
TEST_F(EditorFindingsTest, AStepCentresTheCopyThatDiffers) {
  ShownLevel shown;
  shown.update(edited, {.mode = 2}, false, true);
  ASSERT_EQ(shown.findings().order.size(), kLabels.size());
  const auto ringed = [&](std::size_t finding) {
    shown.setCurrentFinding(finding);
    const AsymmetryMarks::Current& current = *shown.marks()->current;
    return std::pair{Position{current.object->PosX, current.object->PosY},
                     Position{current.outlined->PosX, current.outlined->PosY}};
  };
  const auto at = [&](int slot) { return PositionOf(edited.slot(slot)); };
  EXPECT_EQ(ringed(2), std::pair(at(2), at(0)));  // object 3, the copy owned by yellow; object 1 outlined
  EXPECT_EQ(ringed(3), std::pair(at(5), at(1)));  // object 6 where it was moved to; object 2 outlined

  editor.Run(Command::MarkAsymmetry);
  editor.ViewZoomed(View::North, 5, 0, 0);  // 1024 pixels in a box of 384
  for (std::size_t i = 0; i < 4; ++i) editor.NextFinding();
  ASSERT_EQ(editor.currentFinding(), 3u);
  const ViewScale scale = ScaleOf(8);
  const MarkCorner copy = ObjectMarkCorner(at(5).x, at(5).y, scale);
  // Its middle in the middle of the box, as far as the picture's edge allows.
  EXPECT_NEAR(kit.northPlace.top + copy.y + scale.mark / 2, 192, 2);
}

// Ctrl+F8 mends the current finding as one undo step, and Undo brings back
// every byte; the step then stands on the finding after it.
TEST_F(EditorFindingsTest, FixFindingMendsTheCurrentFindingAndUndoTakesItBack) {
  EXPECT_FALSE(kit.enabled(Command::FixFinding));
  editor.Run(Command::MarkAsymmetry);
  EXPECT_FALSE(kit.enabled(Command::FixFinding));    // no finding current yet
  for (int i = 0; i < 3; ++i) editor.NextFinding();  // object 1's copy owned by yellow
  EXPECT_TRUE(kit.enabled(Command::FixFinding));
  EXPECT_TRUE(kit.enabled(Command::FixFromCopy));
  editor.Run(Command::FixFinding);
  EXPECT_EQ(std::as_const(editor.level()).slot(2).Owner(), kOwnerRed);
  EXPECT_EQ(editor.findingCount(), kLabels.size() - 1);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Fix Finding");
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): " + std::string("Finding 3 of 3: ") + kLabels[3].substr(16));
  editor.Undo();
  EXPECT_EQ(editor.level(), edited);

  // From the copy: the two raised cells of a copy go to their source and every copy of it.
  editor.Run(Command::MarkAsymmetry);
  editor.Run(Command::MarkAsymmetry);
  editor.NextFinding();
  editor.Run(Command::FixFromCopy);
  EXPECT_EQ(editor.level().height(27, 20), 999);
  EXPECT_EQ(editor.level().height(100, 107), 999);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Fix From This Copy");

  // With the preview on, the findings are the previewed level's: nothing is mended.
  const LevelImage before = editor.level();
  editor.Run(Command::Preview);
  editor.NextFinding();
  editor.Run(Command::FixFinding);
  EXPECT_EQ(editor.level(), before);
}

// The Findings panel lists what F8 steps through, a line each as check words
// it; a click makes a finding the current one, and F8 and the list move together.
TEST_F(EditorFindingsTest, TheFindingsPanelListsWhatF8StepsThrough) {
  editor.Run(Command::FindingsPanel);
  EXPECT_TRUE(kit.findingsPanelShown);
  EXPECT_TRUE(kit.checked(Command::FindingsPanel));
  EXPECT_EQ(kit.findingsHeading, "Mark Asymmetry (Ctrl+M) lists the findings here.");
  editor.Run(Command::MarkAsymmetry);
  EXPECT_EQ(kit.findingsHeading, "4 findings on the whole map");
  ASSERT_EQ(kit.findingsLines.size(), kLabels.size());
  EXPECT_EQ(kit.findingsLines[0], "2 cells: row 100, columns 20-21");
  EXPECT_EQ(kit.findingsLines[1], "1 cell: row 120, column 120");
  EXPECT_EQ(kit.findingsLines[2], "object 1 at (10, 20), blue: no copy 1 (horizontal mirror) at (10, 235), red");
  EXPECT_FALSE(kit.findingsCurrent);
  editor.FindingChosen(3);
  EXPECT_EQ(editor.currentFinding(), 3u);
  EXPECT_EQ(kit.findingsCurrent, 3u);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): " + kLabels[3]);
  editor.NextFinding();  // past the last: the first, in the list too
  EXPECT_EQ(kit.findingsCurrent, 0u);
  editor.FindingChosen(9);  // no such line
  EXPECT_EQ(editor.currentFinding(), 0u);

  // With a region, its findings and the whole map's count.
  editor.ViewPressed(View::North, 1, 382);
  editor.ViewReleased(View::North, 100, 330);
  EXPECT_TRUE(kit.findingsHeading.ends_with(" in the region\n4 findings on the whole map")) << kit.findingsHeading;
  editor.Run(Command::FindingsPanel);
  EXPECT_FALSE(kit.findingsPanelShown);
}

// Accept Finding keeps the current finding on purpose in the file beside the
// level; the marks stop counting it, the panel lists it apart, and Unaccept
// Finding takes it back.
TEST_F(EditorFindingsTest, AcceptFindingWritesTheFileBesideTheLevelAndUnacceptTakesItBack) {
  editor.Run(Command::FindingsPanel);
  editor.Run(Command::MarkAsymmetry);
  editor.NextFinding();
  editor.NextFinding();  // the cell at row 120, column 120
  editor.Run(Command::AcceptFinding);
  EXPECT_EQ(editor.findingCount(), kLabels.size() - 1);
  EXPECT_EQ(editor.acceptedFindingCount(), 1u);
  const std::vector<std::uint8_t> bytes = testing::ReadAll(dir / "accepted-findings.txt");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\nLEVL0001.DAT\tmirror 2 RYGB\tcells row 120, column 120\n"), std::string::npos) << text;
  EXPECT_EQ(kit.findingsLines.back(), "accepted: cells row 120, column 120");
  EXPECT_EQ(kit.findingsHeading, "3 findings on the whole map; 1 accepted");
  EXPECT_EQ(editor.level(), edited) << "the level itself does not change";

  // Chosen in the panel, it goes back to the findings.
  editor.FindingChosen(kit.findingsLines.size() - 1);
  EXPECT_TRUE(kit.enabled(Command::UnacceptFinding));
  editor.Run(Command::UnacceptFinding);
  EXPECT_EQ(editor.findingCount(), kLabels.size());
  EXPECT_EQ(editor.acceptedFindingCount(), 0u);
  const std::vector<std::uint8_t> after = testing::ReadAll(dir / "accepted-findings.txt");
  EXPECT_EQ(std::string(after.begin(), after.end()).find("LEVL0001.DAT"), std::string::npos);
}

// The file takes its own folder entry: a link there is replaced, never written through.
TEST_F(EditorFindingsTest, AcceptFindingReplacesALinkRatherThanWritingThroughIt) {
  const fs::path elsewhere = dir / "elsewhere.txt";
  WriteAll(elsewhere, std::vector<std::uint8_t>{'#', '\n'});
  std::error_code error;
  fs::create_symlink(elsewhere, dir / "accepted-findings.txt", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  editor.OpenPath((dir / "LEVL0001.DAT").string());
  editor.Run(Command::MarkAsymmetry);
  editor.NextFinding();
  editor.Run(Command::AcceptFinding);
  EXPECT_EQ(editor.acceptedFindingCount(), 1u);
  EXPECT_FALSE(fs::is_symlink(dir / "accepted-findings.txt"));
  EXPECT_EQ(testing::ReadAll(elsewhere), (std::vector<std::uint8_t>{'#', '\n'}));
}

// A level whose only findings are accepted is symmetrical, with how many it keeps.
TEST_F(EditorFindingsTest, ALevelWithOnlyAcceptedFindingsIsSymmetrical) {
  LevelImage level = symmetric;
  level.setHeight(120, 120, 999);
  WriteAll(dir / "LEVL0003.DAT", level.bytes());
  const std::string accepted = "LEVL0003.DAT\tmirror 2 RYGB\tcells row 120, column 120\n";
  WriteAll(dir / "accepted-findings.txt",
           std::span(reinterpret_cast<const std::uint8_t*>(accepted.data()), accepted.size()));
  editor.OpenPath((dir / "LEVL0003.DAT").string());
  const auto [x, y] = CellPixel(120, 120);
  const Rgb plain = editor.northPicture().pixel(x, y);
  editor.Run(Command::MarkAsymmetry);
  EXPECT_TRUE(kit.northLabel.starts_with("North Pole View (300 %): symmetrical (1 accepted)")) << kit.northLabel;
  // Drawn faintly: greyed a little, not tinted red as a finding is.
  const Rgb faint = editor.northPicture().pixel(x, y);
  EXPECT_NE(faint, plain);
  EXPECT_EQ(faint, (Rgb{static_cast<std::uint8_t>((3 * plain.r + kAcceptedGrey.r) / 4),
                        static_cast<std::uint8_t>((3 * plain.g + kAcceptedGrey.g) / 4),
                        static_cast<std::uint8_t>((3 * plain.b + kAcceptedGrey.b) / 4)}));
}

TEST_F(EditorFindingsTest, ReadoutSaysWhyACellOrObjectIsFlagged) {
  const std::string plainCell = readout(CellPixel(100, 20));
  EXPECT_EQ(plainCell, "Row 100, column 20, height 999");  // the marks are off
  editor.Run(Command::MarkAsymmetry);
  EXPECT_EQ(readout(CellPixel(100, 20)),
            "Row 100, column 20, height 999\n"
            "This cell breaks the symmetry: its counterpart at row 27, column 20 has height " +
                std::to_string(27 * 5 + 20));
  EXPECT_EQ(readout(CellPixel(120, 120)),
            "Row 120, column 120, height 999\n"
            "This cell breaks the symmetry: its counterpart at row 7, column 7 has height " +
                std::to_string(7 * 5 + 7));
  EXPECT_EQ(readout(CellPixel(10, 10)), "Row 10, column 10, height 60");  // not flagged

  EXPECT_EQ(readout(MarkPixel(10, 20)),
            "Row 10, column 5, height 55\n"
            "Object 1: type 3, subtype 0, blue\n"
            "This object breaks the symmetry: its copy at (10, 235) in row 117, column 5 is owned by yellow, expected "
            "red");
  EXPECT_EQ(readout(MarkPixel(40, 60)),
            "Row 30, column 20, height 170\n"
            "Object 2: type 3, subtype 0, red\n"
            "This object breaks the symmetry: object 6 stands 5 units from where object 2's copy belongs, at (215, "
            "195) in row 97, column 107");
  EXPECT_EQ(readout(MarkPixel(10, 235)).substr(readout(MarkPixel(10, 235)).find("This")),
            "This object breaks the symmetry: it stands where the copy of object 1 belongs but is owned by yellow, "
            "expected red");
  EXPECT_EQ(readout(MarkPixel(215, 190)).substr(readout(MarkPixel(215, 190)).find("This")),
            "This object breaks the symmetry: object 6 stands 5 units from where object 2's copy belongs, at (215, "
            "195) in row 97, column 107");
}

TEST_F(EditorFindingsTest, AStepPastTheEndOfFewerFindingsIsForgotten) {
  editor.Run(Command::MarkAsymmetry);
  editor.PreviousFinding();
  ASSERT_EQ(editor.currentFinding(), kLabels.size() - 1);
  editor.Mirror();  // symmetrical again: nothing left to step to
  EXPECT_FALSE(editor.currentFinding());
  EXPECT_FALSE(stepsEnabled());
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): symmetrical · balanced");
  editor.Undo();  // the findings are back, none of them current
  EXPECT_EQ(editor.findingCount(), kLabels.size());
  EXPECT_FALSE(editor.currentFinding());
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): 4 findings, 3 cells and 4 objects · not balanced: 5 rows differ");
}

TEST_F(EditorFindingsTest, BalanceWindowFollowsEveryEditUntilClosed) {
  const auto tableText = [](const LevelImage& level) {
    return BalanceTableText(MakeBalanceTable(MeasureBalance(level)));
  };
  editor.ShowBalance();
  ASSERT_EQ(kit.balanceTables.size(), 1u);
  EXPECT_EQ(kit.balanceLevel, "LEVL0001.DAT");
  EXPECT_EQ(BalanceTableText(kit.balanceTables.back()), tableText(edited));

  editor.Move(MoveDirection::Left);
  ASSERT_EQ(kit.balanceTables.size(), 2u);
  EXPECT_EQ(BalanceTableText(kit.balanceTables.back()), tableText(editor.level()));

  // The preview's level is the one shown, and the one measured.
  editor.Run(Command::Preview);
  EXPECT_EQ(kit.balanceLevel, "LEVL0001.DAT (preview)");
  EXPECT_EQ(BalanceTableText(kit.balanceTables.back()), tableText(editor.shownLevel()));
  EXPECT_EQ(kit.balanceTables.back().verdict, "balanced");

  editor.BalanceClosed();
  const std::size_t shown = kit.balanceTables.size();
  editor.Move(MoveDirection::Up);
  EXPECT_EQ(kit.balanceTables.size(), shown);
}

}  // namespace
}  // namespace tellurin
