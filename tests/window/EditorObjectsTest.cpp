// Objects through the editor: selecting them on the views, dragging with
// their copies, nudging, duplicating, deleting with a question, the Object
// panel and the kinds' names.

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "preview/ObjectOutline.h"
#include "preview/ViewScale.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

// The record writes through to the map, so nothing is copied back. Type 6 gets subtype 6 and other
// types get subtype 1, which the texts expected further down rely on.
void Put(LevelImage& map, int slot, std::uint8_t type, std::uint8_t owner, Position p) {
  const ObjectRecord record = map.slot(slot);
  record.bytes()[field::Subtype] = type == 6 ? 6 : 1;
  record.bytes()[field::Type] = type;
  record.setOwner(owner);
  record.setPosX(p.x);
  record.setPosY(p.y);
}

// Flat land and, in mode 2 with the start's owners, a blue object (slot 0,
// its copies in slots 2, 4 and 6) and a linked record that links to it (slot
// 1, copies in 3, 5 and 7), as Mirror writes them.
LevelImage SymmetricalLevel() {
  LevelImage map;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) map.setHeight(r, c, 100);
  Put(map, 0, 3, kOwnerBlue, {40, 50});
  Put(map, 1, 6, kOwnerBlue, {80, 30});
  // A link holds the slot number plus one, and 0 means empty, so 1 names slot 0. It is set before
  // MirrorObjects runs so that the copies in slots 3, 5 and 7 get links of their own.
  map.slot(1).setLinks(0, 1);
  // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(MirrorObjects(map, 2, kStartOwnerMap).ok);
  return map;
}

class EditorObjectsTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    openLevel(SymmetricalLevel());
  }
  // Aims at the middle of the mark an object at this position would have, at the view's current
  // zoom, so the tests can speak in map positions instead of pixels. The south view is shifted by
  // half the map with wrapping: {40, 50} is looked up there as {168, 178}.
  void at(Pointer what, Position p, View view = View::North) {
    const ViewPlace& place = view == View::North ? kit.northPlace : kit.southPlace;
    const ViewScale scale = ScaleOf(place.cellPixels);
    if (view == View::South)
      p = {static_cast<std::uint8_t>((p.x + 128) % 256), static_cast<std::uint8_t>((p.y + 128) % 256)};
    const MarkCorner corner = ObjectMarkCorner(p.x, p.y, scale);
    editor.ViewPointer(view, what, place.left + corner.x + scale.mark / 2, place.top + corner.y + scale.mark / 2);
  }
  Position positionOf(int slot) const { return PositionOf(editor.level().slot(slot)); }
  // Takes the family and mode from the editor but always the start owners, so it suits only tests
  // that leave the owner choices alone.
  bool symmetrical() const {
    return CheckSymmetry(editor.level(), editor.family(), editor.symmetryType(), kStartOwnerMap).symmetrical();
  }
  // Whether a picture holds a pixel of this colour inside the box round a position's mark.
  static bool RingedIn(const Raster& picture, Position p, Rgb colour) {
    const ViewScale scale = ScaleOf(picture);
    const MarkCorner corner = ObjectMarkCorner(p.x, p.y, scale);
    // One pixel more than the gap and the ring together, so the whole ring falls inside the box.
    // The mark itself is scanned too, so the colour asked for must not be one the mark is drawn
    // in.
    const int reach = scale.ringGap + scale.ring + 1;
    for (int y = corner.y - reach; y < corner.y + scale.mark + reach; ++y)
      for (int x = corner.x - reach; x < corner.x + scale.mark + reach; ++x)
        if (picture.inside(x, y) && picture.pixel(x, y) == colour) return true;
    return false;
  }
};

TEST_F(EditorObjectsTest, AClickSelectsAtEveryZoomAndSaysWhatItIs) {
  // The zooms must rise, because the loop below only zooms in.
  for (const int zoom : {3, 8}) {
    while (editor.zoom().cellPixels() < zoom) editor.ZoomIn();
    // At 8 pixels a cell the 128 cells take 1024 pixels, which fit without scrolling.
    editor.ViewBoxResized(2048);  // the whole picture in sight
    EXPECT_EQ(clickObject(4), 4) << zoom;
    EXPECT_EQ(editor.selectedObjects(), std::vector<int>{4});
    // Texts count objects from 1, so slot 4 is object 5. It is the second copy in the group of
    // slots 0, 2, 4 and 6.
    EXPECT_NE(kit.status.find("selected: object 5 (yellow, type 3 subtype 1), copy 2 of object 1"), std::string::npos)
        << kit.status;
    EXPECT_TRUE(kit.enabled(Command::DeleteObjects));
    // Its copies ringed in yellow, itself in white.
    EXPECT_TRUE(RingedIn(kit.shownNorth, positionOf(4), kSelectedWhite));
    // The source of the group is ringed like a copy when one of its copies is selected.
    EXPECT_TRUE(RingedIn(kit.shownNorth, positionOf(0), kCopyYellow));
    EXPECT_TRUE(RingedIn(kit.shownNorth, positionOf(6), kCopyYellow));
  }
  // Ctrl+click adds; a click on bare land clears.
  EXPECT_EQ(clickObject(5, View::South, Pointer::PressAdding), 5);
  EXPECT_EQ(editor.selectedObjects(), (std::vector<int>{4, 5}));
  at(Pointer::Press, {128, 200});
  at(Pointer::Release, {128, 200});
  EXPECT_TRUE(editor.selectedObjects().empty());
  EXPECT_FALSE(kit.enabled(Command::DeleteObjects));
  EXPECT_FALSE(RingedIn(kit.shownNorth, positionOf(0), kCopyYellow));
}

TEST_F(EditorObjectsTest, ClicksAtOnePlaceStepThroughMarksOnOneAnother) {
  LevelImage stacked = SymmetricalLevel();
  // Added after the mirroring, so this object has no copies and lies exactly on slot 0.
  Put(stacked, 20, 3, kOwnerRed, {40, 50});
  openLevel(stacked, "LEVL0002.DAT");
  EXPECT_EQ(clickObject(0), 20) << "the mark on top first";
  EXPECT_EQ(clickObject(0), 0);
  // The third click wraps round to the top mark again.
  EXPECT_EQ(clickObject(0), 20);
}

TEST_F(EditorObjectsTest, ADragMovesTheCopiesAsOneUndoStepAndEscPutsThemBack) {
  const LevelImage before = editor.level();
  ASSERT_EQ(clickObject(0), 0);
  at(Pointer::Press, positionOf(0));
  // A stop on the way, so the drawing must also clean up a place the object has already left.
  at(Pointer::Drag, {50, 50});
  at(Pointer::Drag, {60, 56});
  EXPECT_TRUE(editor.draggingObjects());
  EXPECT_EQ(positionOf(0), (Position{60, 56}));
  // Both coordinates are taken from 255: 255 - 60 = 195 and 255 - 56 = 199.
  EXPECT_EQ(positionOf(4), (Position{195, 199})) << "the half turn's copy";
  // The pictures drawn cell by cell are those a whole redraw gives.
  const Raster shown = kit.shownNorth;
  // While a drag is on, this cancels the drag and keeps the selection, as the checks below show.
  editor.SelectNone();
  EXPECT_FALSE(editor.draggingObjects());
  EXPECT_EQ(editor.level(), before) << "Esc during the drag";
  EXPECT_EQ(editor.selectedObjects(), std::vector<int>{0});

  // The same end point, reached in one move this time, must give the picture kept from the
  // two-step drag.
  at(Pointer::Press, positionOf(0));
  at(Pointer::Drag, {60, 56});
  at(Pointer::Release, {60, 56});
  EXPECT_EQ(kit.shownNorth, shown);
  // Switching the lines twice forces a full redraw and leaves the view options as they were.
  editor.Run(Command::ShowLines);
  editor.Run(Command::ShowLines);
  EXPECT_EQ(kit.shownNorth, shown) << "a whole redraw";
  EXPECT_TRUE(symmetrical());
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Move Object");
  editor.Undo();
  EXPECT_EQ(editor.level(), before);
}

TEST_F(EditorObjectsTest, TheKeysMoveByAUnitAndByACellAndStopAtTheSector) {
  ASSERT_EQ(clickObject(0), 0);
  editor.Run(Command::NudgeRight);
  EXPECT_EQ(positionOf(0), (Position{41, 50}));
  // This copy mirrors only x: 255 - 41 = 214.
  EXPECT_EQ(positionOf(6), (Position{214, 50}));
  editor.Run(Command::NudgeCellUp);
  EXPECT_EQ(positionOf(0), (Position{41, 52}));
  // A cell is 2 units. From 52, 37 steps reach 126; the next would give 128, across the axis, so
  // it is cut short at 127 and the rest change nothing.
  for (int i = 0; i < 50; ++i) editor.Run(Command::NudgeCellUp);
  EXPECT_EQ(positionOf(0), (Position{41, 127})) << "held at the horizontal axis";
  EXPECT_NE(kit.status.find("object 1 stays in its sector"), std::string::npos) << kit.status;
  EXPECT_TRUE(symmetrical());
}

TEST_F(EditorObjectsTest, DeleteAsksWhenLinksNameTheObjects) {
  ASSERT_EQ(clickObject(0), 0);
  const LevelImage before = editor.level();
  editor.Run(Command::DeleteObjects);  // answered Cancel
  ASSERT_EQ(kit.deleteQuestions.size(), 1u);
  // Slots 1, 3, 5 and 7 each hold one link into the group. The first is spelled out and the other
  // three are counted.
  EXPECT_EQ(kit.deleteQuestions[0],
            "Object 2 links to object 1 (and 3 more links name the objects); delete and leave the links empty?");
  EXPECT_EQ(editor.level(), before);
  kit.deleteAnswers.push_back(Answer::Delete);
  editor.Run(Command::DeleteObjects);
  for (const int slot : {0, 2, 4, 6}) EXPECT_TRUE(editor.level().slot(slot).isEmpty()) << slot;
  // The linked records stay; only their links are emptied.
  for (const int slot : {1, 3, 5, 7}) EXPECT_EQ(editor.level().slot(slot).Links(0), 0) << slot;
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Delete Objects");
  EXPECT_TRUE(symmetrical());
}

TEST_F(EditorObjectsTest, DuplicatePlacesAtThePointerAndSaysWhenThereIsNoRoom) {
  ASSERT_EQ(clickObject(0), 0);
  at(Pointer::Hover, {30, 90});
  editor.Run(Command::DuplicateObject);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Place Object");
  ASSERT_EQ(editor.selectedObjects().size(), 1u);
  const Position placed = positionOf(editor.selectedObjects()[0]);
  // The pointer passes through whole pixels, so the place may be off by a couple of units.
  EXPECT_LE(std::abs(placed.x - 30) + std::abs(placed.y - 90), 2);
  EXPECT_TRUE(symmetrical());

  LevelImage full = SymmetricalLevel();
  // Slots 0 to 7 are already taken, so this leaves none empty. The fillers lie away from slot 0,
  // so the click still finds it.
  for (int slot = 8; slot < kSlotCount; ++slot) Put(full, slot, 3, 255, {1, 1});
  // The duplicate above is unsaved, so opening another level asks first; the answer must be queued
  // before that.
  kit.saveChangesAnswers.push_back(Answer::Discard);
  openLevel(full, "LEVL0003.DAT");
  ASSERT_EQ(clickObject(0), 0);
  kit.messages.clear();
  editor.Run(Command::DuplicateObject);
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "Place Object needs 4 empty slots for the objects and their copies, and the object table has 0. Nothing "
            "was changed.");
  // A refused command adds no checkpoint.
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Open");
}

TEST_F(EditorObjectsTest, ThePanelSaysWhatIsSelectedWithTheKindsNamed) {
  editor.ToggleObjectPanel();
  EXPECT_TRUE(kit.objectPanelShown);
  ASSERT_EQ(clickObject(1), 1);
  kit.textAnswers.push_back("Gate");
  editor.Run(Command::NameKind);
  EXPECT_EQ(editor.kindNames().nameOf(6, 6), "Gate");
  EXPECT_EQ(kit.objectPanelText,
            "Object 2\nKind: Gate: type 6 subtype 6\nOwner: blue\nPosition: 80, 30 (row 15, column 40)\nFacing: "
            "none\nLinks: links to 1\nCopies: 4, 6, 8");
  // Searched from the back to find the latest value stored.
  const auto stored = std::find_if(kit.settings.rbegin(), kit.settings.rend(),
                                   [](const std::vector<std::string>& s) { return s.at(2) == "KindNames"; });
  ASSERT_NE(stored, kit.settings.rend());
  EXPECT_EQ(stored->at(3), "6 6 Gate");

  const std::string bad = "2 1 Base\nthree 1 Tower\n";
  testing::WriteAll(dir / "kinds.txt", std::vector<std::uint8_t>(bad.begin(), bad.end()));
  kit.openAnswers.push_back({(dir / "kinds.txt").string(), "kinds.txt"});
  editor.Run(Command::LoadKindNames);
  ASSERT_FALSE(kit.messages.empty());
  EXPECT_EQ(kit.messages.back().text,
            "Line 2 of kinds.txt is not \"type subtype name\" (numbers 0 to 255): no names were read.");
  // The valid first line is dropped along with the bad one, so only Gate remains.
  EXPECT_EQ(editor.kindNames().size(), 1u);
}

TEST_F(EditorObjectsTest, ChangesOnACopyReachTheGroupAsOneStep) {
  ASSERT_EQ(clickObject(2), 2);
  kit.numberAnswers.push_back(kOwnerGreen);
  editor.Run(Command::ObjectOwner);
  EXPECT_EQ(editor.level().slot(2).Owner(), kOwnerGreen);
  // The change is worked back to the source: the start owners turn yellow into green for the first
  // copy, so the source must become yellow.
  EXPECT_EQ(editor.level().slot(0).Owner(), kOwnerYellow) << "yellow's first copy is green";
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Change Object");
  EXPECT_TRUE(symmetrical());
}

TEST_F(EditorObjectsTest, WithARegionOnlyItsObjectsAreTaken) {
  // Rows 0-41, columns 0-33 hold slot 0 (row 25, column 20) and, by the
  // mode's images, its copies; the linked record (column 40) stands outside.
  editor.ViewPressed(View::North, 2, 383);
  // At 3 pixels a cell, with rows counted from the bottom, x 100 is column 33 and y 260 is row 127
  // - 86 = 41.
  editor.ViewDragged(View::North, 100, 260);
  editor.ViewReleased(View::North, 100, 260);
  ASSERT_TRUE(editor.selection());
  // Slot 6 stands outside the drawn rectangle but inside one of its images, so it can be taken.
  EXPECT_EQ(clickObject(6), 6);
  EXPECT_EQ(clickObject(1), -1) << "outside the region and its images";
}

}  // namespace
}  // namespace tellurin
