// Zoom and scrolling through the editor: what the views show and where, never the level.

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "preview/ViewScale.h"

namespace tellurin {
namespace {

using testing::EditorTest;
namespace fs = std::filesystem;

// Zooms and scrolls the views through the editor and checks the pictures, labels and places the
// fake toolkit received, and the stored zoom. A picture is 128 cells a side, so its side is 128
// times the pixels a cell. Its place in the box is a margin when it is smaller than the box, and
// minus the scroll when it is larger. Pointer positions go the other way, from box pixel through
// scroll and zoom to a cell. The level, its undo steps and saved images must not depend on the
// zoom.
TEST_F(EditorTest, ZoomDrawsTheViewsLargerAndSaysSoWithoutTouchingTheLevel) {
  openLevel(testing::RandomLevel(3));
  editor.Rotate();
  const LevelImage level = editor.level();
  const std::size_t steps = editor.checkpoints().checkpointCount();
  const Raster standard = editor.northPicture();
  editor.Run(Command::ZoomIn);
  editor.Run(Command::ZoomIn);
  EXPECT_EQ(editor.zoom().cellPixels(), 5);
  EXPECT_EQ(kit.shownNorth.side(), 640);
  EXPECT_EQ(kit.shownSouth.side(), 640);
  EXPECT_FALSE(kit.checked(Command::FitViews));
  EXPECT_EQ(kit.northLabel, "North Pole View (500 %): not balanced: 4 rows differ");
  EXPECT_EQ(kit.southLabel, "South Pole View (500 %)");
  // Every cell as the standard view draws it, five pixels across (lines apart).
  EXPECT_EQ(kit.shownNorth.pixel(5 * 40 + 2, 5 * 70 + 2), standard.pixel(3 * 40 + 1, 3 * 70 + 1));
  EXPECT_TRUE(editor.level() == level);
  EXPECT_EQ(editor.checkpoints().checkpointCount(), steps);
  EXPECT_TRUE(editor.checkpoints().undoEnabled());

  editor.Run(Command::FitViews);
  EXPECT_EQ(editor.zoom().cellPixels(), 3);
  EXPECT_TRUE(kit.checked(Command::FitViews));
  EXPECT_EQ(kit.shownNorth, standard);
}

TEST_F(EditorTest, TheBoxesSizeSetsTheZoomAndPlacesThePictures) {
  editor.ViewBoxResized(1000, 15);
  // The largest whole number that fits: 7 * 128 = 896, while 8 would need 1024. The 104 pixels
  // left over make margins of 52.
  EXPECT_EQ(editor.zoom().cellPixels(), 7);
  EXPECT_EQ(kit.northPlace, (ViewPlace{7, 52, 52}));  // in the middle, a grey margin round it
  editor.ViewBoxResized(200, 15);
  EXPECT_EQ(editor.zoom().cellPixels(), 1);
  EXPECT_EQ(kit.shownNorth.side(), 128);
}

TEST_F(EditorTest, SaveImageWritesTheStandardViewAtAnyZoom) {
  openLevel(testing::RandomLevel(4));
  editor.Run(Command::MarkAsymmetry);
  editor.NextFinding();
  // Queues the dialog's answer before the export asks for it, then reads back the file the editor
  // says it wrote.
  const auto save = [this](View view, const char* name) {
    const fs::path picture = dir / name;
    kit.saveAnswers.push_back({picture.string(), name});
    view == View::North ? editor.ExportNorth() : editor.ExportSouth();
    return testing::ReadAll(editor.imagePath());
  };
  const std::vector<std::uint8_t> north = save(View::North, "north3.bmp");
  const std::vector<std::uint8_t> south = save(View::South, "south3.bmp");
  // Five steps up from three pixels a cell make eight.
  editor.ViewZoomed(View::North, 5, 10, 10);
  ASSERT_EQ(editor.zoom().cellPixels(), 8);
  EXPECT_EQ(save(View::North, "north8.bmp"), north);
  EXPECT_EQ(save(View::South, "south8.bmp"), south);
  // A bitmap's two headers take 14 + 40 = 54 bytes, so the width's bytes at 18 and 19 are there to
  // read. They hold 128 and 1, and 128 + 256 = 384.
  ASSERT_GE(north.size(), 54u);
  EXPECT_EQ(north[18] | north[19] << 8, 384);  // the bitmap's width
}

TEST_F(EditorTest, ADragOnAZoomedScrolledViewSelectsTheCellsUnderThePointer) {
  editor.ViewZoomed(View::North, 5, 0, 0);  // eight pixels a cell: 1024 in a box of 384
  editor.ViewScrolled(View::North, 160, 640);
  EXPECT_EQ(kit.northPlace, (ViewPlace{8, -160, -640}));
  // Box pixel (4, 4) shows picture pixel (164, 644): column 20, row 127 - 80.
  editor.ViewPointer(View::North, Pointer::Press, 4, 4);
  editor.ViewPointer(View::North, Pointer::Drag, 4 + 8 * 9, 4 + 8 * 4);
  editor.ViewPointer(View::North, Pointer::Release, 4 + 8 * 9, 4 + 8 * 4);
  // Nine cells right of column 20 is 29, and four cells down from row 47 is 43, since rows fall as
  // pixels go down. The region gives its lowest row and column first.
  EXPECT_EQ(editor.selection(), std::optional(MapRegion{127 - 84, 20, 127 - 80, 29}));
  // Past the box's edge the view scrolls that way while the drag goes on.
  editor.ViewPointer(View::North, Pointer::Press, 100, 100);
  // The box is 384 wide, so 400 is 16 pixels past its right edge.
  editor.ViewPointer(View::North, Pointer::Drag, 400, 100);
  EXPECT_GT(editor.zoom().scroll(View::North).x, 160);
  EXPECT_EQ(kit.northPlace.left, -editor.zoom().scroll(View::North).x);
  editor.ViewPointer(View::North, Pointer::Release, 400, 100);
}

TEST_F(EditorTest, TheZoomIsStoredAndReadBack) {
  editor.Run(Command::ZoomIn);
  editor.Close();
  // Close stores the zoom last, which is why the last entry is the one compared.
  EXPECT_EQ(kit.settings.back(), (std::vector<std::string>{"Tellurin Symmetry Tool", "Settings", "Zoom", "4"}));
  // Whole numbers up to 16 are taken as they stand. Text that is out of range or has other
  // characters after the number falls back to fitting, which gives three pixels a cell here.
  const struct {
    const char* stored;
    int cellPixels;
    bool fitting;
  } cases[] = {{"4", 4, false}, {"16", 16, false}, {"fit", 3, true}, {"17", 3, true},
               {"0", 3, true},  {"4x", 3, true},   {"", 3, true}};
  for (const auto& c : cases) {
    kit.storedSettings["Zoom"] = c.stored;
    editor.Load();
    EXPECT_EQ(editor.zoom().cellPixels(), c.cellPixels) << c.stored;
    EXPECT_EQ(editor.zoom().fitting(), c.fitting) << c.stored;
    EXPECT_EQ(kit.checked(Command::FitViews), c.fitting) << c.stored;
  }
}

}  // namespace
}  // namespace tellurin
