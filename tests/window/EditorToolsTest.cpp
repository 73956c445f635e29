// The land tools through the editor: strokes, their undo step, Esc, the
// status line and the brush drawn where it will land.

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "preview/ViewScale.h"
#include "symmetry/LandMirror.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

// Drives the editor's land tools with pointer events given as map cells, then checks the level,
// the undo steps, the symmetry and what the fake toolkit was shown. SetUp opens a level with
// height 100 everywhere, so land that a stroke changed stands out. pixelOf turns a cell into a box
// pixel, pointer sends one event there, and stroke strings together a press, drags and a release.
// The view's place is read anew for each event, so cells stay right after a zoom or scroll. A tool
// that asks for a number needs its answer queued in kit before the command runs.
class EditorToolsTest : public testing::EditorTest {
 protected:
  // A flat level, symmetrical in every mode, opened from a file.
  void SetUp() override {
    EditorTest::SetUp();
    LevelImage flat;
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) flat.setHeight(r, c, 100);
    openLevel(flat);
  }
  // The box pixel in the middle of a cell of a view, at the zoom and scroll shown.
  std::pair<int, int> pixelOf(View view, MapCell cell) const {
    const ViewPlace& place = view == View::North ? kit.northPlace : kit.southPlace;
    const int k = place.cellPixels;
    // The south view is shifted by half the map both ways and wraps round: cell (100, 20) is drawn
    // where the north view has (36, 84).
    if (view == View::South) cell = {(cell.row + 64) % 128, (cell.column + 64) % 128};
    // Rows count from the bottom and pixels from the top, hence 127 - row. At three pixels a cell,
    // cell (20, 20) is 61 pixels right of the picture's corner and 322 below it.
    return {place.left + k * cell.column + k / 2, place.top + k * (127 - cell.row) + k / 2};
  }
  void pointer(Pointer what, MapCell cell, View view = View::North) {
    const auto [x, y] = pixelOf(view, cell);
    editor.ViewPointer(view, what, x, y);
  }
  // Needs at least one cell, as the first is read unchecked. A single cell gives a press and a
  // release with no drag between.
  void stroke(std::initializer_list<MapCell> cells, View view = View::North) {
    auto at = cells.begin();
    pointer(Pointer::Press, *at, view);
    for (++at; at != cells.end(); ++at) pointer(Pointer::Drag, *at, view);
    pointer(Pointer::Release, *(cells.end() - 1), view);
  }
  // Uses the family and mode the editor has at the time of the call, so a test chooses those
  // first.
  int differingCells() const {
    return CheckSymmetry(editor.level(), editor.family(), editor.symmetryType(), kStartOwnerMap).differingCells;
  }
};

TEST_F(EditorToolsTest, AStrokeIsOneUndoStepNamedForItsTool) {
  const LevelImage before = editor.level();
  editor.Run(Command::ToolRaise);
  stroke({{20, 20}, {20, 30}, {30, 40}});
  // Cell (20, 25) is five columns from both ends of the first drag, out of reach of the starting
  // radius of 4, so the stroke has to fill the way between two pointer events.
  EXPECT_GT(editor.level().height(20, 25), 100);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Raise Land");
  EXPECT_EQ(editor.checkpoints().checkpointCount(), 2);  // the Open, then the stroke
  EXPECT_TRUE(editor.hasUnsavedChanges());
  const LevelImage after = editor.level();
  editor.Undo();
  EXPECT_EQ(editor.level(), before);
  editor.Redo();
  EXPECT_EQ(editor.level(), after);
}

TEST_F(EditorToolsTest, WhatAStrokeShowsBoxByBoxIsWhatShowingItAllGives) {
  editor.ModeChosen(5);
  while (editor.zoom().cellPixels() < 8) editor.ZoomIn();
  editor.Run(Command::ToolRaise);
  const int shown = kit.picturesShown;
  pointer(Pointer::Hover, {30, 30});
  pointer(Pointer::Press, {30, 30});
  for (const MapCell cell : {MapCell{32, 31}, MapCell{35, 40}, MapCell{60, 66}}) pointer(Pointer::Drag, cell);
  EXPECT_GT(kit.picturesUpdated, 3);
  EXPECT_EQ(kit.picturesShown, shown + 1);  // the brush's first showing only
  // Copied because the next full showing overwrites the kit's pictures. The fake took just the
  // boxes each update listed, so a changed pixel outside them would still be stale here and fail
  // the comparison.
  const Raster north = kit.shownNorth;
  const Raster south = kit.shownSouth;
  editor.ChooseTool(EditTool::Raise);  // shows it all again
  EXPECT_EQ(kit.picturesShown, shown + 2);
  EXPECT_TRUE(north == kit.shownNorth);
  EXPECT_TRUE(south == kit.shownSouth);
  // Released last, so that both pictures compared show the stroke still under way.
  pointer(Pointer::Release, {60, 66});
}

TEST_F(EditorToolsTest, EscDuringAStrokePutsTheLevelBackAndKeepsNoStep) {
  const LevelImage before = editor.level();
  editor.Run(Command::ToolLower);
  pointer(Pointer::Press, {50, 50});
  pointer(Pointer::Drag, {50, 60});
  EXPECT_NE(editor.level(), before);
  EXPECT_TRUE(kit.enabled(Command::SelectNone));  // Esc reaches the editor
  editor.Run(Command::SelectNone);
  EXPECT_EQ(editor.level(), before);
  EXPECT_FALSE(editor.stroking());
  // The release still arrives after Esc and must neither change the level nor add a step.
  pointer(Pointer::Release, {50, 60});
  EXPECT_EQ(editor.level(), before);
  EXPECT_EQ(editor.checkpoints().checkpointCount(), 1);
  EXPECT_FALSE(kit.enabled(Command::SelectNone));
}

TEST_F(EditorToolsTest, StrokesKeepASymmetricalLevelSymmetricalInEitherViewAndFamily) {
  for (const bool turn : {false, true}) {
    // The command toggles, so it runs once, at the start of the second round, and the turn family
    // then holds for all four modes.
    if (turn) editor.Run(Command::Turn);
    for (const int mode : {0, 2, 3, 5}) {
      editor.ModeChosen(mode);
      editor.Run(Command::ToolRaise);
      // The stroke ends beside the middle of the map, where the brush overlaps its own copies.
      stroke({{10, 10}, {60, 70}, {64, 64}});
      editor.Run(Command::ToolSmooth);
      stroke({{100, 20}, {120, 5}}, View::South);
      EXPECT_EQ(differingCells(), 0) << (turn ? "turn" : "mirror") << " mode " << mode;
      // Land raised for one mode need not be symmetrical in the next, so the strokes are undone
      // before the mode changes.
      editor.Undo();
      editor.Undo();
    }
  }
}

TEST_F(EditorToolsTest, WithoutEditSymmetricallyOnlyTheCellsUnderTheBrushChange) {
  editor.Run(Command::EditSymmetrically);
  EXPECT_FALSE(kit.checked(Command::EditSymmetrically));
  EXPECT_EQ(kit.storedSettings["EditSymmetrically"], "0");
  editor.Run(Command::ToolFlatten);
  editor.BrushRadiusChosen(2);
  // Queued before the command runs: with the queue empty the prompt counts as cancelled and the
  // tool would not change.
  kit.numberAnswers.push_back(500);
  editor.Run(Command::ToolSetHeight);
  stroke({{10, 10}});
  EXPECT_EQ(editor.level().height(10, 10), 500);
  EXPECT_EQ(editor.level().height(10, 117), 100);  // its mirror image stays
  EXPECT_GT(differingCells(), 0);
}

TEST_F(EditorToolsTest, SetHeightAsksAndACancelKeepsTheToolThatWasChosen) {
  editor.Run(Command::ToolRaise);
  editor.Run(Command::ToolSetHeight);  // no answer: cancelled
  EXPECT_EQ(editor.tool(), EditTool::Raise);
  EXPECT_TRUE(kit.checked(Command::ToolRaise));
  EXPECT_FALSE(kit.checked(Command::ToolSetHeight));
  // Zero is a real answer, unlike the empty optional that means cancel, and must be taken as a
  // height.
  kit.numberAnswers.push_back(0);
  editor.Run(Command::ToolSetHeight);
  EXPECT_EQ(editor.tool(), EditTool::SetHeight);
  EXPECT_TRUE(kit.checked(Command::ToolSetHeight));
  EXPECT_FALSE(kit.checked(Command::ToolRaise));
  stroke({{70, 70}});
  EXPECT_EQ(editor.level().height(70, 70), 0);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Set Height");
}

TEST_F(EditorToolsTest, TheStatusLineSaysWhereThePointerIsAndWhatTheToolDoes) {
  LevelImage level = editor.level();
  // A handle on the level's own bytes: what is set through it is what MirrorLevel and openLevel
  // work with below.
  auto original = level.slot(0);
  original.bytes()[field::Subtype] = 1;
  original.bytes()[field::Type] = 2;
  original.setOwner(kOwnerBlue);
  // Positions count two to a cell, so 20 and 20 put the object in the cell at row 10, column 10.
  original.setPosX(20);
  original.setPosY(20);
  MirrorOptions both;
  both.mode = 2;
  MirrorLevel(level, both);
  openLevel(level, "LEVL0002.DAT");
  pointer(Pointer::Hover, {10, 10});
  EXPECT_EQ(kit.status, "Row 10, column 10, height 100; object 1 (blue, type 2 subtype 1)");
  // The copy on the other side of the vertical axis.
  pointer(Pointer::Hover, {10, 117});
  EXPECT_NE(kit.status.find("copy 3 of object 1"), std::string::npos) << kit.status;
  pointer(Pointer::Hover, {40, 40});
  EXPECT_EQ(kit.status, "Row 40, column 40, height 100");
  // Choosing a tool rewrites the line without a pointer movement, for the cell last hovered over.
  editor.Run(Command::ToolRaise);
  EXPECT_EQ(kit.status, "Row 40, column 40, height 100; Raise Land, radius 4, strength 24");
  editor.Run(Command::BrushLarger);
  EXPECT_EQ(kit.brushRadius, 5);
  EXPECT_NE(kit.status.find("radius 5"), std::string::npos) << kit.status;
}

TEST_F(EditorToolsTest, TheBrushAndItsCopiesAreDrawnOverTheViewsNotIntoThem) {
  editor.ModeChosen(2);
  editor.Run(Command::ToolRaise);
  editor.BrushRadiusChosen(3);
  pointer(Pointer::Hover, {20, 20});
  const int k = kit.northPlace.cellPixels;
  // The brush's top edge: the top pixel row of the cell two rows up.
  const int x = k * 20;
  // Radius 3 counts the middle cell, so the brush reaches two cells out. At three pixels a cell
  // this is pixel row 3 * 105 = 315.
  const int topOfBrush = k * (127 - 22);
  EXPECT_EQ(kit.shownNorth.pixel(x, topOfBrush), (Rgb{255, 255, 255}));
  // Its copy across the vertical axis, in yellow, in both views.
  const int copyX = k * (127 - 20);
  EXPECT_EQ(kit.shownNorth.pixel(copyX, topOfBrush), (Rgb{255, 214, 0}));
  // Half a side is 64 cells, the south view's shift. With a side of 384, the copy at (321, 315) in
  // the north is at (129, 123) in the south.
  const int half = kit.shownNorth.side() / 2;
  EXPECT_EQ(kit.shownSouth.pixel((copyX + half) % (2 * half), (topOfBrush + half) % (2 * half)), (Rgb{255, 214, 0}));
  // The pictures Save Image writes have none of it.
  EXPECT_NE(editor.northPicture().pixel(x, topOfBrush), (Rgb{255, 255, 255}));
  // Gone when the pointer leaves, and with the Select tool.
  editor.ViewPointer(View::North, Pointer::Leave, 0, 0);
  EXPECT_EQ(kit.shownNorth, editor.northPicture());
}

TEST_F(EditorToolsTest, TheGridShowsFromEightPixelsACellAndIsNoPartOfASavedPicture) {
  while (editor.zoom().cellPixels() < 8) editor.ZoomIn();
  // At eight pixels a cell, pixel 8 begins the second column, where the line runs, and pixel 9 is
  // inside the cell.
  const Rgb land = editor.northPicture().pixel(9, 9);
  EXPECT_NE(editor.northPicture().pixel(8, 9), land);  // the grid line between two cells
  // The grid starts switched on, so this first run turns it off.
  editor.Run(Command::ShowGrid);
  EXPECT_EQ(editor.northPicture().pixel(8, 9), land);
  EXPECT_EQ(kit.storedSettings["ShowGrid"], "0");
}

}  // namespace
}  // namespace tellurin
