// Selecting a region on the views, and Mirror, the preview and the marks in it.

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "symmetry/Mirror.h"

namespace tellurin {
namespace {

using testing::EditorTest;
using testing::RandomLevel;

constexpr Rgb kWhite{255, 255, 255};

class EditorSelectionTest : public EditorTest {
 protected:
  void drag(View view, int x0, int y0, int x1, int y1) {
    editor.ViewPressed(view, x0, y0);
    editor.ViewDragged(view, (x0 + x1) / 2, (y0 + y1) / 2);
    editor.ViewReleased(view, x1, y1);
  }
  // Drags on the north view from one cell's middle to another's.
  void dragCells(MapCell from, MapCell to) {
    const auto x = [](MapCell c) { return 3 * c.column + 1; };
    const auto y = [](MapCell c) { return 3 * (kMapCells - 1 - c.row) + 1; };
    drag(View::North, x(from), y(from), x(to), y(to));
  }
};

TEST_F(EditorSelectionTest, ADragOnEitherViewSelectsTheCellsBetweenItsEnds) {
  struct Case {
    View view;
    int x0, y0, x1, y1;
    MapRegion expected;
  };
  const Case cases[] = {
      {View::North, 30, 381, 3, 300, {0, 1, 27, 10}},     // up and to the left
      {View::North, 0, 0, 383, 383, MapRegion{}},         // corner to corner
      {View::North, 100, 100, -40, 900, {0, 0, 94, 33}},  // ends off the view: its edge
      // The south view shows the north view's quarters exchanged.
      {View::South, 0, 0, 5, 5, {62, 64, 63, 65}},
  };
  for (const Case& c : cases) {
    editor.SelectNone();
    drag(c.view, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(editor.selection(), c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    EXPECT_EQ(kit.text(Control::cmdSymmetry), "&Mirror Region");
    EXPECT_TRUE(kit.enabled(Command::SelectNone));
  }
}

// Mirror Region that would cut a link asks first, naming the objects; Cancel
// changes nothing, Cut Links goes ahead as one undo step.
TEST_F(EditorSelectionTest, MirrorRegionAsksBeforeItCutsALink) {
  LevelImage level;
  ObjectRecord linked = level.slot(0);
  linked.bytes()[field::Subtype] = 6;
  linked.bytes()[field::Type] = 6;
  linked.setPosX(20);
  linked.setPosY(10);
  linked.setLinks(0, 2);  // to slot 1, outside the region, whose image nothing stands on
  ObjectRecord target = level.slot(1);
  target.bytes()[field::Type] = 3;
  target.setPosX(20);
  target.setPosY(200);
  openLevel(level);
  editor.ModeChosen(0);
  dragCells({0, 0}, {10, 127});
  ASSERT_EQ(editor.selection(), (MapRegion{0, 0, 10, 127}));
  editor.Mirror();
  ASSERT_EQ(kit.cutQuestions.size(), 1u);
  EXPECT_EQ(kit.cutQuestions[0],
            "Mirror in the region would cut the link of object 1 to object 2: no copy stands where it could follow. "
            "Cut it?");
  EXPECT_EQ(editor.level(), level);
  kit.cutAnswers.push_back(Answer::CutLinks);
  editor.Mirror();
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Symmetry in Region");
  EXPECT_NE(editor.level(), level);
}

TEST_F(EditorSelectionTest, AClickEscAndSelectNoneClearItSelectAllTakesTheMap) {
  const std::vector<std::pair<const char*, std::function<void()>>> clears = {
      {"click", [this] { drag(View::North, 48, 48, 50, 50); }},  // within one cell: no drag
      {"Esc / Select None", [this] { editor.Run(Command::SelectNone); }},
      {"Rotate", [this] { editor.Run(Command::Rotate); }},
      {"Move", [this] { editor.Run(Command::MoveUp); }},
  };
  for (const auto& [what, clear] : clears) {
    dragCells({10, 10}, {20, 30});
    ASSERT_TRUE(editor.selection()) << what;
    clear();
    EXPECT_FALSE(editor.selection()) << what;
    EXPECT_EQ(kit.text(Control::cmdSymmetry), "&Mirror") << what;
    EXPECT_FALSE(kit.enabled(Command::SelectNone)) << what;
  }
  editor.Run(Command::SelectAll);
  EXPECT_EQ(editor.selection(), MapRegion{});
  editor.Run(Command::Turn);
  EXPECT_EQ(kit.text(Control::cmdSymmetry), "&Turn Region");

  // Esc during a drag ends it: moving on selects nothing more.
  editor.ViewPressed(View::North, 0, 0);
  editor.ViewDragged(View::North, 30, 30);
  editor.Run(Command::SelectNone);
  editor.ViewDragged(View::North, 60, 60);
  editor.ViewReleased(View::North, 60, 60);
  EXPECT_FALSE(editor.selection());
}

// In mode 3 a region's image is its turned copy with Turn, its mirrored one with Mirror.
TEST_F(EditorSelectionTest, TheOutlinedImagesFollowTheFamily) {
  editor.ModeChosen(3);
  dragCells({0, 0}, {9, 19});  // not square: the mirror and the half turn carry it to different places
  const Raster mirrored = kit.shownNorth;
  editor.Run(Command::Turn);
  EXPECT_FALSE(kit.shownNorth == mirrored);
  editor.Run(Command::Turn);
  EXPECT_TRUE(kit.shownNorth == mirrored);
}

// Mode 2 (start-up), rows 0-9, columns 0-9: the region at the bottom-left
// corner, its images at the other three.
TEST_F(EditorSelectionTest, RegionAndImagesAreDashedOnBothViewsButNotInTheSavedPictures) {
  dragCells({0, 0}, {9, 9});
  const Raster& shown = kit.shownNorth;
  const Raster& saved = editor.northPicture();
  struct Pixel {
    int x, y;
    std::optional<Rgb> colour;  // none: the view as drawn without the selection
  };
  const Pixel pixels[] = {
      {0, 354, kWhite},                       // the region's top-left corner: dashes of 3 pixels, black and white
      {3, 354, kBlack},   {1, 355, kBlack},   // and a second line inside it, the other way round: two pixels wide
      {4, 355, kWhite},   {29, 380, kWhite},  // its right edge
      {29, 377, kBlack},  {354, 354, std::nullopt},  // an image's corner: white, black, then a gap
      {357, 354, kWhite}, {360, 354, kBlack},       {15, 370, std::nullopt},  // inside the region: untouched
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(shown.pixel(p.x, p.y), p.colour.value_or(saved.pixel(p.x, p.y))) << p.x << "," << p.y;
    // The south view shows the same pixel with its quarters exchanged.
    EXPECT_EQ(kit.shownSouth.pixel((p.x + 192) % 384, (p.y + 192) % 384), shown.pixel(p.x, p.y));
  }
  int differing = 0;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x) differing += shown.pixel(x, y) == saved.pixel(x, y) ? 0 : 1;
  EXPECT_GT(differing, 0);
  EXPECT_LE(differing, 4 * 4 * 29) << "only the four outlines";
  editor.SelectNone();
  EXPECT_TRUE(kit.shownNorth == editor.northPicture());
}

TEST_F(EditorSelectionTest, MirrorRegionChangesTheRegionAndUndoBringsTheLevelBack) {
  const LevelImage before = RandomLevel(3);
  openLevel(before);
  dragCells({5, 5}, {40, 20});
  const MapRegion region{5, 5, 40, 20};
  ASSERT_EQ(editor.selection(), region);
  MirrorOptions options = editor.symmetryChoices();
  EXPECT_EQ(options.region, region);

  editor.Run(Command::Preview);
  LevelImage expected = before;
  ASSERT_TRUE(MirrorLevel(expected, options).ok);
  EXPECT_TRUE(editor.shownLevel() == expected) << "the preview shows Mirror in the region";
  editor.Run(Command::Preview);

  editor.Run(Command::Symmetry);
  EXPECT_TRUE(editor.level() == expected);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Symmetry in Region");
  LevelImage whole = before;
  MirrorLevel(whole, {});
  EXPECT_FALSE(editor.level() == whole);
  EXPECT_EQ(editor.selection(), region) << "the region stays for another try";

  editor.Run(Command::Undo);
  EXPECT_TRUE(editor.level() == before);
}

// Dragged across the middle of the south view, the region is the cells dragged
// over: it wraps round the map's edges, and Mirror Region changes only it and
// its images, as the command line's --region with the same numbers does.
TEST_F(EditorSelectionTest, ASouthDragAcrossTheMiddleSelectsTheCellsDraggedOver) {
  const LevelImage before = RandomLevel(5);
  openLevel(before);
  // South view cells (50, 50) to (80, 80), the middle of each 3 x 3 block.
  const auto x = [](int column) { return 3 * column + 1; };
  const auto y = [](int row) { return 3 * (kMapCells - 1 - row) + 1; };
  drag(View::South, x(50), y(50), x(80), y(80));
  const MapRegion region{114, 114, 144, 144};
  ASSERT_EQ(editor.selection(), region);
  editor.Run(Command::Symmetry);
  LevelImage expected = before;
  MirrorOptions options = editor.symmetryChoices();
  options.region = region;
  ASSERT_TRUE(MirrorLevel(expected, options).ok);
  EXPECT_TRUE(editor.level() == expected);
  // The middle of the map is outside the region and stays as it was.
  const AffectedArea area(region, options.family, options.mode);
  for (const MapCell cell : {MapCell{64, 64}, MapCell{50, 30}, MapCell{20, 64}}) {
    EXPECT_FALSE(area.contains(cell));
    EXPECT_EQ(editor.level().height(cell.row, cell.column), before.height(cell.row, cell.column));
  }
}

TEST_F(EditorSelectionTest, TheMarksFindOnlyWhatTheRegionWouldMend) {
  openLevel(RandomLevel(4));
  editor.Run(Command::MarkAsymmetry);
  const std::size_t everywhere = editor.findingCount();
  dragCells({0, 0}, {20, 20});
  const std::size_t inRegion = editor.findingCount();
  EXPECT_GT(inRegion, 0u);
  EXPECT_LT(inRegion, everywhere);
  editor.Run(Command::Symmetry);
  EXPECT_EQ(kit.northLabel,
            "North Pole View (300 %): symmetrical · not balanced: 4 rows differ; Region: rows 0-20, columns 0-20");
  editor.SelectNone();
  EXPECT_EQ(kit.northLabel.find("Region"), std::string::npos) << kit.northLabel;
  EXPECT_GT(editor.findingCount(), 0u);
  // The readout still reads the cell under the cursor.
  EXPECT_EQ(editor.ReadoutAt(View::North, 1, 382).substr(0, 15), "Row 0, column 0");
}

}  // namespace
}  // namespace tellurin
