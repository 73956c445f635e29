// The views' zoom and scrolling, apart from any window.

#include "window/ViewZoom.h"

#include <gtest/gtest.h>

namespace tellurin {
namespace {

TEST(ViewZoom, FitsTheLargestWholeZoomToTheBoxUntilTheUserZooms) {
  struct Case {
    int box;
    int cellPixels;
    ViewPlace north;
  };
  const Case cases[] = {
      {384, 3, {3, 0, 0}},                          // today's window
      {388, 3, {3, 2, 2}},                          // a margin of two pixels round the picture
      {383, 2, {2, 63, 63}},  {100, 1, {1, 0, 0}},  // too small for any: one pixel a cell, scrolled
      {2048, 16, {16, 0, 0}}, {4000, 16, {16, 976, 976}},
  };
  for (const Case& c : cases) {
    ViewZoom zoom;
    zoom.setBoxSide(c.box);
    EXPECT_EQ(zoom.cellPixels(), c.cellPixels) << c.box;
    EXPECT_EQ(zoom.place(View::North), c.north) << c.box;
    EXPECT_TRUE(zoom.fitting());
  }
  ViewZoom zoom;
  EXPECT_TRUE(zoom.zoomIn());
  EXPECT_FALSE(zoom.fitting());
  EXPECT_FALSE(zoom.setBoxSide(1000));  // zoomed by the user: the box no longer sets it
  EXPECT_EQ(zoom.cellPixels(), 4);
  EXPECT_TRUE(zoom.fit());
  EXPECT_EQ(zoom.cellPixels(), 7);
  EXPECT_TRUE(zoom.setBoxSide(600));  // fitting again: follows the box
  EXPECT_EQ(zoom.cellPixels(), 4);
}

TEST(ViewZoom, StopsAtOneAndSixteenPixelsACell) {
  ViewZoom zoom;
  for (int i = 0; i < 20; ++i) zoom.zoomIn();
  EXPECT_EQ(zoom.cellPixels(), 16);
  EXPECT_FALSE(zoom.zoomIn());
  for (int i = 0; i < 20; ++i) zoom.zoomOut();
  EXPECT_EQ(zoom.cellPixels(), 1);
  EXPECT_FALSE(zoom.zoomOut());
  EXPECT_FALSE(zoom.zoomAbout(View::North, -3, 10, 10));
}

TEST(ViewZoom, TheWheelKeepsTheCellUnderTheCursor) {
  struct Case {
    int steps;
    int x, y;
  };
  const Case cases[] = {{1, 100, 300}, {5, 0, 0}, {13, 383, 383}, {5, 200, 17}};
  for (const Case& c : cases) {
    ViewZoom zoom;  // 384 pixels, three a cell
    const MapCell before = CellAtPixel(View::South, c.x, c.y, zoom.place(View::South));
    const MapCell northMiddle = CellAtPixel(View::North, 192, 192, zoom.place(View::North));
    ASSERT_TRUE(zoom.zoomAbout(View::South, c.steps, c.x, c.y));
    EXPECT_EQ(zoom.cellPixels(), 3 + c.steps);
    EXPECT_EQ(CellAtPixel(View::South, c.x, c.y, zoom.place(View::South)), before) << c.steps;
    // The other view keeps its middle.
    EXPECT_EQ(CellAtPixel(View::North, 192, 192, zoom.place(View::North)), northMiddle) << c.steps;
  }
}

TEST(ViewZoom, ScrollingStopsAtThePicturesEdgesAndScrollBarsTakeTheirRoom) {
  ViewZoom zoom;
  zoom.setBoxSide(400, 16);
  EXPECT_EQ(zoom.visibleSide(), 400);  // no scroll bars while the picture fits
  EXPECT_FALSE(zoom.scrollTo(View::North, 50, 50));
  zoom.setCellPixels(8);  // 1024 pixels
  EXPECT_EQ(zoom.visibleSide(), 384);
  EXPECT_TRUE(zoom.scrollTo(View::North, -5, 5000));
  EXPECT_EQ(zoom.scroll(View::North), (ViewZoom::Scroll{0, 1024 - 384}));
  EXPECT_EQ(zoom.place(View::North), (ViewPlace{8, 0, -(1024 - 384)}));
  EXPECT_TRUE(zoom.scrollBy(View::North, 100, -100));
  EXPECT_EQ(zoom.scroll(View::North), (ViewZoom::Scroll{100, 1024 - 484}));
  EXPECT_FALSE(zoom.scrollBy(View::North, 0, 0));
}

TEST(ViewZoom, CentresARectangleInBothViews) {
  ViewZoom zoom;
  zoom.setCellPixels(8);  // 1024 pixels in a box of 384
  zoom.scrollTo(View::North, 0, 0);
  zoom.scrollTo(View::South, 0, 0);
  // North pixels 900..940 across, 100..120 down: the south view shows them 512 further, wrapping.
  EXPECT_TRUE(zoom.centreOn(900, 100, 940, 120));
  // Near the north picture's edges it scrolls as far as the picture goes.
  EXPECT_EQ(zoom.scroll(View::North), (ViewZoom::Scroll{1024 - 384, 0}));
  EXPECT_EQ(zoom.scroll(View::South), (ViewZoom::Scroll{(920 + 512) % 1024 - 192, 110 + 512 - 192}));
  EXPECT_FALSE(zoom.centreOn(900, 100, 940, 120));  // centred already
  EXPECT_TRUE(zoom.centreOn(500, 600, 510, 610));
  EXPECT_EQ(zoom.scroll(View::North), (ViewZoom::Scroll{505 - 192, 605 - 192}));
}

// Both shells count the wheel and scroll by the same rule.
TEST(WheelNotches, SmallTurnsAddUpToWholeNotchesEitherWay) {
  WheelNotches wheel;
  EXPECT_EQ(wheel.add(40), 0);
  EXPECT_EQ(wheel.add(40), 0);
  EXPECT_EQ(wheel.add(40), 1);
  EXPECT_EQ(wheel.add(240), 2);
  EXPECT_EQ(wheel.add(-120), -1);
  EXPECT_EQ(wheel.add(-60), 0);
  EXPECT_EQ(wheel.add(-60), -1);
}

TEST(ScrollLinePixels, FourCellsAtEveryZoom) {
  for (const int k : {1, 3, 8, 16}) EXPECT_EQ(ScrollLinePixels(k), 4 * k);
}

}  // namespace
}  // namespace tellurin
