// The turn item, the preview of the Mirror button's result and the marks of
// what breaks the symmetry, through the command layer.

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/SymmetryMode.h"

namespace tellurin {
namespace {

using testing::CrowdedLevel;
using testing::EditorTest;
using testing::RandomLevel;

// The start-up choices of the window: mode 2, blue to red, red to yellow,
// yellow to green, green to blue, land and objects ticked.
MirrorOptions StartOptions(SymmetryFamily family = SymmetryFamily::Mirror) {
  MirrorOptions options;
  options.family = family;
  return options;
}

LevelImage Applied(LevelImage image, const MirrorOptions& options) {
  MirrorLevel(image, options);
  return image;
}

// The north view the editor should show for an image, with the start-up view options.
Raster NorthViewOf(const LevelImage& image, int mode, const AsymmetryMarks* marks = nullptr) {
  Raster north;
  Raster south;
  RefreshViews(image, mode, ViewOptions{}, north, south, marks);
  return north;
}

class EditorPreviewTest : public EditorTest {
 protected:
  // The counters of the checkpoint ring, which the preview must never move.
  std::vector<int> counters() const {
    const CheckpointRing& ring = editor.checkpoints();
    return {ring.checkpointNumber(), ring.checkpointCount(), ring.undoCount()};
  }
};

TEST_F(EditorPreviewTest, TurnItemSwitchesCaptionsAndTheButtonThenTurns) {
  LevelImage image;
  auto object = image.slot(0);
  object.bytes()[1] = 2;  // a type with a facing
  object.setOwner(kOwnerBlue);
  object.setPosX(10);
  object.setPosY(20);
  object.setFacing(1);
  openLevel(image);

  editor.Run(Command::Turn);
  EXPECT_TRUE(kit.checked(Command::Turn));
  EXPECT_EQ(editor.family(), SymmetryFamily::Turn);
  EXPECT_EQ(kit.text(Control::cmdSymmetry), "&Turn");
  EXPECT_EQ(kit.text(Control::fraSymmetry), "Symmetry (turn)");

  editor.Mirror();
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Symmetry");
  struct Copy {
    int slot;
    int x, y, facing;
    std::uint8_t owner;
  };
  for (const Copy& c :
       {Copy{1, 20, 245, 3, kOwnerRed}, Copy{2, 245, 235, 5, kOwnerYellow}, Copy{3, 235, 10, 7, kOwnerGreen}}) {
    const ConstObjectRecord copy = editor.level().slot(c.slot);
    EXPECT_EQ(copy.PosX(), c.x) << "slot " << c.slot;
    EXPECT_EQ(copy.PosY(), c.y) << "slot " << c.slot;
    EXPECT_EQ(copy.Facing(), c.facing) << "slot " << c.slot;
    EXPECT_EQ(copy.Owner(), c.owner) << "slot " << c.slot;
  }
  editor.Undo();
  EXPECT_EQ(editor.level(), image);

  editor.Run(Command::Turn);
  EXPECT_FALSE(kit.checked(Command::Turn));
  EXPECT_EQ(kit.text(Control::cmdSymmetry), "&Mirror");
  EXPECT_EQ(kit.text(Control::fraSymmetry), "Symmetry");
  editor.Mirror();
  EXPECT_EQ(editor.level(), Applied(image, StartOptions()));
}

TEST_F(EditorPreviewTest, PreviewShowsTheResultAndLabelsTheViews) {
  const LevelImage image = RandomLevel(20);
  openLevel(image);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): not balanced: 4 rows differ");

  editor.Run(Command::Preview);

  const LevelImage expected = Applied(image, StartOptions());
  EXPECT_EQ(editor.shownLevel(), expected);
  EXPECT_EQ(editor.level(), image);
  EXPECT_EQ(editor.northPicture(), NorthViewOf(expected, 2));
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %, preview): balanced");
  EXPECT_EQ(kit.southLabel, "South Pole View (300 %, preview)");
  // The cursor readout reads what is shown: the top-right cell now carries the bottom-left one's height.
  EXPECT_EQ(editor.ReadoutAt(View::North, 383, 0), ReadoutText(ReadAt(expected, View::North, 383, 0, true)));

  editor.Run(Command::Preview);
  EXPECT_EQ(editor.shownLevel(), image);
  EXPECT_EQ(editor.northPicture(), NorthViewOf(image, 2));
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): not balanced: 4 rows differ");
}

TEST_F(EditorPreviewTest, EveryControlRepaintsThePreviewAndNoneChangesTheLevel) {
  const LevelImage image = RandomLevel(21);
  openLevel(image);
  editor.Run(Command::Preview);
  const std::vector<int> ring = counters();

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes{
      {"mode button", [&] { editor.ModeChosen(0); }},
      {"blue owners", [&] { editor.OwnerChosen(OwnerGroup::Blue, 3); }},
      {"red owners", [&] { editor.OwnerChosen(OwnerGroup::Red, 0); }},
      {"yellow owners", [&] { editor.OwnerChosen(OwnerGroup::Yellow, 1); }},
      {"green owners", [&] { editor.OwnerChosen(OwnerGroup::Green, 2); }},
      {"land box", [&] { editor.CheckBoxChanged(CheckBox::MirrorLand, false); }},
      {"objects box",
       [&] {
         editor.CheckBoxChanged(CheckBox::MirrorLand, true);
         editor.CheckBoxChanged(CheckBox::MirrorObjects, false);
       }},
      {"turn item",
       [&] {
         editor.CheckBoxChanged(CheckBox::MirrorObjects, true);
         editor.Run(Command::Turn);
       }},
      {"four-way turn", [&] { editor.ModeChosen(5); }},
  };
  for (const Change& change : changes) {
    const Raster before = editor.northPicture();
    const int shown = kit.picturesShown;
    change.apply();

    MirrorOptions options;
    options.mode = kit.axis();
    options.owners = {static_cast<std::uint8_t>(kit.owner(0)), static_cast<std::uint8_t>(kit.owner(1)),
                      static_cast<std::uint8_t>(kit.owner(2)), static_cast<std::uint8_t>(kit.owner(3))};
    options.land = kit.ticked(Control::chkMirrorLand);
    options.objects = kit.ticked(Control::chkMirrorObjects);
    options.family = editor.family();
    const LevelImage expected = Applied(image, options);
    EXPECT_GT(kit.picturesShown, shown) << change.name;
    EXPECT_NE(editor.northPicture(), before) << change.name;
    EXPECT_EQ(editor.shownLevel(), expected) << change.name;
    EXPECT_EQ(editor.northPicture(), NorthViewOf(expected, kit.axis())) << change.name;
    EXPECT_EQ(editor.level(), image) << change.name;
    EXPECT_EQ(counters(), ring) << change.name;
  }
  // The view options and the marks redraw the preview but leave the level alone too.
  editor.Run(Command::ShowObjects);
  editor.Run(Command::Shading);
  editor.Run(Command::MarkAsymmetry);
  editor.Run(Command::ShowSouthPole);
  editor.Run(Command::ShowSouthPole);
  EXPECT_EQ(editor.level(), image);
  EXPECT_EQ(counters(), ring);
}

TEST_F(EditorPreviewTest, WithoutPreviewOrMarksOwnerAndBoxChangesRepaintNothing) {
  openLevel(RandomLevel(22));
  const int shown = kit.picturesShown;
  editor.OwnerChosen(OwnerGroup::Blue, 2);
  editor.CheckBoxChanged(CheckBox::MirrorLand, false);
  editor.Run(Command::Turn);
  EXPECT_EQ(kit.picturesShown, shown);
}

TEST_F(EditorPreviewTest, ApplyingGivesWhatWasShownAndThePreviewMovesOn) {
  const LevelImage image = RandomLevel(23);
  openLevel(image);
  editor.Run(Command::Turn);
  editor.ModeChosen(3);
  editor.OwnerChosen(OwnerGroup::Red, 3);
  editor.Run(Command::Preview);
  const LevelImage shown = editor.shownLevel();
  ASSERT_NE(shown, image);

  editor.Mirror();

  EXPECT_EQ(editor.level(), shown);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Symmetry");
  EXPECT_TRUE(kit.checked(Command::Preview));
  MirrorOptions options = StartOptions(SymmetryFamily::Turn);
  options.mode = 3;
  options.owners[1] = 3;
  EXPECT_EQ(editor.shownLevel(), Applied(shown, options));
  editor.Undo();
  EXPECT_EQ(editor.level(), image);
}

TEST_F(EditorPreviewTest, RefusedPreviewShowsTheLevelAsItIs) {
  const LevelImage crowded = CrowdedLevel(24);
  openLevel(crowded);
  editor.Run(Command::Preview);
  EXPECT_EQ(editor.shownLevel(), crowded);
  EXPECT_EQ(editor.northPicture(), NorthViewOf(crowded, 2));
  EXPECT_EQ(kit.northLabel,
            "North Pole View (300 %, preview: too many objects to mirror): not balanced: 1 row differs");
  EXPECT_EQ(kit.southLabel, "South Pole View (300 %, preview: too many objects to mirror)");
  EXPECT_TRUE(kit.messages.empty());

  editor.ModeChosen(0);  // two-way: 501 objects fit
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %, preview): not balanced: 1 row differs");
}

// A mirrored level, then edited by hand: one land cell outside the source
// sector raised, one copy moved and one copy given another owner.
class EditorMarksTest : public EditorPreviewTest {
 protected:
  void SetUp() override {
    EditorPreviewTest::SetUp();
    LevelImage level;
    for (int s = 0; s < 6; ++s) {
      auto slot = level.slot(s);
      slot.bytes()[1] = 3;
      slot.setOwner(static_cast<std::uint8_t>(s % 4));
      slot.setPosX(static_cast<std::uint8_t>(10 + 15 * s));
      slot.setPosY(static_cast<std::uint8_t>(100 - 12 * s));
    }
    for (int r = 0; r < 64; ++r)
      for (int c = 0; c < 64; ++c) level.setHeight(r, c, static_cast<std::uint16_t>((r * 7 + c * 3) % 400));
    symmetric = Applied(level, StartOptions());
    edited = symmetric;
    edited.setHeight(100, 20, 777);  // top-left quarter: a copy of the bottom-left one
    edited.slot(6).setPosX(static_cast<std::uint8_t>(edited.slot(6).PosX() + 6));  // a copy moved
    edited.slot(7).setOwner(kOwnerNeutral);                                        // a copy re-owned
  }

  LevelImage symmetric;
  LevelImage edited;
};

TEST_F(EditorMarksTest, MarksMatchTheCheckOnAHandEditedLevel) {
  openLevel(symmetric);
  editor.Run(Command::MarkAsymmetry);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): symmetrical · balanced");
  EXPECT_EQ(kit.southLabel, "South Pole View (300 %)");
  EXPECT_EQ(editor.northPicture(), NorthViewOf(symmetric, 2, nullptr));

  openLevel(edited, "LEVL0002.DAT");
  const SymmetryReport report = CheckSymmetry(edited, SymmetryFamily::Mirror, 2, kStartOwnerMap);
  ASSERT_EQ(report.differingCells, 1);
  const std::vector<int> broken = report.objectsBreakingSymmetry();
  // Each edited copy no longer matches its object, and is a stray of its own.
  ASSERT_EQ(broken.size(), 4u);
  // F8 steps through 5: the cell, the two copies missing where they belong, the two strays.
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): 3 findings, 1 cell and 4 objects · not balanced: 6 rows differ");

  AsymmetryMarks marks;
  marks.cells.push_back({report.differingCellList[0].row, report.differingCellList[0].column});
  for (const int slot : broken) marks.objects.push_back({edited.slot(slot).PosX(), edited.slot(slot).PosY()});
  marks.cellGroups.push_back({100, 100, 20, 20});
  EXPECT_EQ(editor.northPicture(), NorthViewOf(edited, 2, &marks));
  // The cell's square is tinted, and the ring stands around the moved copy's mark.
  const Raster plain = NorthViewOf(edited, 2);
  EXPECT_EQ(report.differingCellList[0].row, 100);
  EXPECT_EQ(report.differingCellList[0].column, 20);
  EXPECT_EQ(editor.northPicture().pixel(61, 82), TintedRed(plain.pixel(61, 82)));
  const MarkCorner moved = ObjectMarkCorner(edited.slot(6).PosX(), edited.slot(6).PosY());
  EXPECT_EQ(editor.northPicture().pixel(moved.x - 2, moved.y - 2), kMarkRed);
  EXPECT_EQ(editor.northPicture().pixel(moved.x + 5, moved.y + 5), kMarkRed);

  // With the preview on, the marks apply to the previewed level, which is symmetrical.
  editor.Run(Command::Preview);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %, preview): symmetrical · balanced");
  EXPECT_EQ(editor.level(), edited);
}

TEST_F(EditorMarksTest, MarksFollowTheFamilyModeAndOwners) {
  openLevel(symmetric);
  editor.Run(Command::MarkAsymmetry);
  for (const auto& [change, family, mode] : std::vector<std::tuple<std::function<void()>, SymmetryFamily, int>>{
           {[&] { editor.OwnerChosen(OwnerGroup::Blue, 2); }, SymmetryFamily::Mirror, 2},
           {[&] { editor.Run(Command::Turn); }, SymmetryFamily::Turn, 2},
           {[&] { editor.ModeChosen(4); }, SymmetryFamily::Turn, 4}}) {
    change();
    const OwnerMap owners{static_cast<std::uint8_t>(kit.owner(0)), kOwnerYellow, kOwnerGreen, kOwnerBlue};
    const SymmetryReport report = CheckSymmetry(symmetric, family, mode, owners);
    ASSERT_FALSE(report.symmetrical());
    const std::size_t findings = ListFindings(report, editor.shownLevel()).order.size();
    const std::string cells = "North Pole View (300 %): " + std::to_string(findings) + " finding" +
                              (findings == 1 ? ", " : "s, ") + std::to_string(report.differingCells) + " cell";
    const std::string objects = " and " + std::to_string(report.objectsBreakingSymmetry().size()) + " object";
    EXPECT_EQ(kit.northLabel.substr(0, cells.size()), cells);
    EXPECT_NE(kit.northLabel.find(objects), std::string::npos) << kit.northLabel;
  }
}

// Show Paths draws the walks of the image the views show: the preview's
// copies make the players between whom the walks run.
TEST_F(EditorPreviewTest, ShowPathsDrawsTheWalksOfTheShownImage) {
  LevelImage image;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) image.setHeight(r, c, 300);
  ASSERT_TRUE(FindSymmetryMode(2)->inObjectSource(SymmetryFamily::Mirror, {40, 40}));
  ObjectRecord blue = image.slot(0);
  blue.bytes()[field::Type] = 1;
  blue.setOwner(kOwnerBlue);
  blue.setPosX(40);
  blue.setPosY(40);
  openLevel(image);
  ViewOptions withPaths;
  withPaths.paths = true;
  const auto northWith = [](const LevelImage& shown, const ViewOptions& options) {
    Raster north;
    Raster south;
    RefreshViews(shown, 2, options, north, south);
    return north;
  };

  EXPECT_FALSE(editor.viewMarks().paths);
  EXPECT_FALSE(kit.checked(Command::ShowPaths));
  editor.Run(Command::ShowPaths);
  EXPECT_TRUE(kit.checked(Command::ShowPaths));
  // One player alone: no walk to draw.
  EXPECT_EQ(editor.northPicture(), NorthViewOf(image, 2));

  editor.Run(Command::Preview);
  const LevelImage preview = Applied(image, StartOptions());
  EXPECT_EQ(editor.shownLevel(), preview);
  EXPECT_EQ(editor.northPicture(), northWith(preview, withPaths));
  EXPECT_NE(editor.northPicture(), NorthViewOf(preview, 2));

  // After an edit, the walks of the level as it is now.
  editor.Run(Command::Preview);
  editor.Run(Command::Symmetry);
  EXPECT_EQ(editor.northPicture(), northWith(preview, withPaths));
  editor.Run(Command::ShowPaths);
  EXPECT_EQ(editor.northPicture(), NorthViewOf(preview, 2));
}

// Edit > Detect Symmetry chooses what the level follows and leaves the level as it is.
TEST_F(EditorPreviewTest, DetectSymmetrySelectsTheFamilyModeAndOwnersTheLevelFollows) {
  LevelImage image = RandomLevel(8);
  const OwnerMap owners{kOwnerGreen, kOwnerBlue, kOwnerRed, kOwnerYellow};
  ASSERT_TRUE(MirrorLevel(image, {.mode = 2, .owners = owners, .family = SymmetryFamily::Turn}).ok);
  openLevel(image);
  const std::vector<int> before = counters();
  // Opened while the window mirrors in mode 2 with the start owners: the label
  // says what fits, and nothing is chosen for the designer.
  EXPECT_EQ(kit.northLabel,
            "North Pole View (300 %): symmetrical as turn, + Both Axes, owners GBRY \u2014 Edit > Detect Symmetry "
            "switches to it");
  EXPECT_EQ(kit.northBrief, "North Pole View (300 %): symmetrical as turn, + Both Axes, owners GBRY");
  EXPECT_EQ(editor.family(), SymmetryFamily::Mirror);
  EXPECT_EQ(editor.symmetryChoices().owners, kStartOwnerMap);

  editor.Run(Command::DetectSymmetry);
  EXPECT_EQ(editor.family(), SymmetryFamily::Turn);
  EXPECT_TRUE(kit.checked(Command::Turn));
  EXPECT_EQ(kit.axis(), 2);
  EXPECT_EQ(editor.symmetryChoices().owners, owners);
  for (int group = 0; group < 4; ++group) EXPECT_EQ(kit.owner(group), owners[static_cast<std::size_t>(group)]);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): symmetrical as turn, + Both Axes, owners GBRY");
  EXPECT_EQ(editor.level(), image);
  EXPECT_EQ(counters(), before);
  EXPECT_FALSE(editor.hasUnsavedChanges());

  // The next change of the views gives the label back.
  editor.Run(Command::MarkAsymmetry);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): symmetrical · balanced");

  image.setHeight(100, 90, 7);
  openLevel(image, "LEVL0002.DAT");
  editor.Run(Command::DetectSymmetry);
  EXPECT_TRUE(
      kit.northLabel.starts_with("North Pole View (300 %): not symmetrical; closest: turn, + Both Axes, owners GBRY: "))
      << kit.northLabel;
  EXPECT_EQ(kit.northBrief, "North Pole View (300 %): closest: turn, + Both Axes, owners GBRY");
}

// What Detect Symmetry says stands in the north label with everything else
// the label says of the views: the preview, the region.
TEST_F(EditorPreviewTest, DetectSymmetrySaysSoWithThePreviewAndTheRegionNamed) {
  LevelImage image = RandomLevel(8);
  ASSERT_TRUE(MirrorLevel(image, {.mode = 2}).ok);
  openLevel(image);
  editor.Run(Command::Preview);
  editor.Run(Command::DetectSymmetry);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %, preview): symmetrical as mirror, + Both Axes, owners RYGB");
  EXPECT_EQ(kit.southLabel, "South Pole View (300 %, preview)");
  editor.ViewPointer(View::North, Pointer::Press, 1, 382);
  editor.ViewPointer(View::North, Pointer::Release, 28, 355);
  editor.Run(Command::DetectSymmetry);
  EXPECT_TRUE(kit.northLabel.starts_with("North Pole View (300 %, preview): "));
  EXPECT_TRUE(kit.northLabel.ends_with("; Region: rows 0-9, columns 0-9")) << kit.northLabel;
}

// A change of the view (zoom, the boxes' size, scrolling) draws the views
// again and nothing more: no preview made, no check run, no balance measured.
TEST_F(EditorPreviewTest, AZoomDrawsTheViewsAgainAndWorksNothingOut) {
  openLevel(RandomLevel(9));
  editor.Run(Command::Preview);
  editor.Run(Command::MarkAsymmetry);
  editor.ShowBalance();
  const std::size_t updates = editor.levelUpdates();
  const std::size_t tables = kit.balanceTables.size();
  const int shown = kit.picturesShown;
  const std::string caption = kit.caption;
  editor.ZoomIn();
  editor.ViewBoxResized(500);
  editor.ViewScrolled(View::North, 40, 40);
  editor.FitViews();
  EXPECT_EQ(editor.levelUpdates(), updates);
  EXPECT_EQ(kit.balanceTables.size(), tables);
  EXPECT_GT(kit.picturesShown, shown);
  EXPECT_EQ(kit.caption, caption);
  EXPECT_TRUE(kit.northLabel.find("preview") != std::string::npos) << kit.northLabel;
  // The level's own changes still take the level's road.
  editor.Run(Command::Turn);
  EXPECT_GT(editor.levelUpdates(), updates);
}

// With Show Paths on, the readout over a walk says which players it joins and how long it is.
TEST_F(EditorPreviewTest, TheReadoutOverAPathNamesItsPlayersAndLength) {
  LevelImage image;
  ObjectRecord blue = image.slot(0);
  blue.bytes()[field::Subtype] = 1;
  blue.bytes()[field::Type] = 1;
  blue.setOwner(kOwnerBlue);
  blue.setPosX(2 * 10 + 1);
  blue.setPosY(2 * 64 + 1);
  ObjectRecord red = image.slot(1);
  std::copy(blue.bytes().begin(), blue.bytes().end(), red.bytes().begin());
  red.setOwner(kOwnerRed);
  red.setPosX(2 * 20 + 1);
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) image.setHeight(r, c, 300);  // land, which the walks cross
  openLevel(image);
  const int x = 3 * 15 + 1;
  const int y = 3 * (kMapCells - 1 - 64) + 1;
  EXPECT_EQ(editor.ReadoutAt(View::North, x, y).find("\xE2\x86\x94"), std::string::npos) << "paths are off";
  editor.Run(Command::ShowPaths);
  EXPECT_NE(editor.ReadoutAt(View::North, x, y).find("\nblue \xE2\x86\x94 red: 10.0 cells"), std::string::npos)
      << editor.ReadoutAt(View::North, x, y);
}

}  // namespace
}  // namespace tellurin
