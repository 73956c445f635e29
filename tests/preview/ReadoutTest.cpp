#include <gtest/gtest.h>

#include "preview/Readout.h"

namespace tellurin {
namespace {

LevelImage LevelWithObject(int slotIndex, std::uint8_t x, std::uint8_t y, std::uint8_t owner) {
  LevelImage image;
  auto slot = image.slot(slotIndex);
  slot.bytes()[0] = 4;
  slot.bytes()[1] = 2;
  slot.setOwner(owner);
  slot.setPosX(x);
  slot.setPosY(y);
  return image;
}

TEST(Readout, MapsPixelsToTheCellDrawnThereInBothViews) {
  LevelImage image;
  image.setHeight(0, 0, 11);      // bottom-left corner of the north view
  image.setHeight(127, 127, 22);  // top-right corner
  image.setHeight(64, 64, 33);    // just above and right of the middle
  image.setHeight(0, 127, 44);    // bottom-right corner
  image.setHeight(127, 0, 55);    // top-left corner
  struct Case {
    View view;
    int x, y;
    int row, column;
    std::uint16_t height;
  };
  const Case cases[] = {
      {View::North, 0, 383, 0, 0, 11},
      {View::North, 2, 381, 0, 0, 11},
      {View::North, 383, 0, 127, 127, 22},
      {View::North, 192, 189, 64, 64, 33},
      {View::North, 191, 192, 63, 63, 0},
      // The south view exchanges quadrants: the map's corners meet in its middle.
      {View::South, 191, 191, 0, 127, 44},
      {View::South, 192, 192, 127, 0, 55},
      {View::South, 191, 192, 127, 127, 22},
      {View::South, 192, 191, 0, 0, 11},
      {View::South, 0, 383, 64, 64, 33},
      {View::South, 383, 0, 63, 63, 0},
      // Points off the view read the nearest edge.
      {View::North, -5, 999, 0, 0, 11},
  };
  for (const Case& c : cases) {
    const Readout r = ReadAt(image, c.view, c.x, c.y, true);
    EXPECT_EQ(r.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(r.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(r.height, c.height) << c.x << "," << c.y;
    EXPECT_FALSE(r.object.has_value());
  }
}

// A drag selects the cells under it as the view shows them: on the south view
// a drag across the middle crosses the map's edges, and the region wraps.
TEST(DraggedRegion, HoldsExactlyTheCellsDraggedOver) {
  struct Case {
    View view;
    MapCell from, to;  // the map cells under the drag's ends
    MapRegion expected;
  };
  const Case cases[] = {
      {View::North, {10, 40}, {5, 20}, {5, 20, 10, 40}},
      // From the south view's cell (50, 50) to (80, 80): map cells (114, 114) and (16, 16).
      {View::South, {114, 114}, {16, 16}, {114, 114, 144, 144}},
      {View::South, {70, 70}, {90, 100}, {70, 70, 90, 100}},  // within a quarter: no wrap
      {View::South, {64, 64}, {63, 63}, MapRegion{}},         // corner to corner of the south view
  };
  for (const Case& c : cases) EXPECT_EQ(DraggedRegion(c.view, c.from, c.to), c.expected) << c.from.row;

  // Every cell selected shows inside the dragged rectangle of the south view, and no other.
  const auto shown = [](MapCell m) { return MapCell{(m.row + 64) % 128, (m.column + 64) % 128}; };
  for (const auto& [from, to] : {std::pair<MapCell, MapCell>{{100, 10}, {30, 120}}, {{0, 0}, {127, 127}}}) {
    const MapRegion region = DraggedRegion(View::South, from, to);
    const MapRegion onView = RegionBetween(shown(from), shown(to));
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) ASSERT_EQ(region.contains({r, c}), onView.contains(shown({r, c})));
  }
}

TEST(Readout, FindsTheObjectWhoseMarkIsOnTop) {
  LevelImage image = LevelWithObject(4, 100, 100, kOwnerRed);  // mark at (150, 232)..(153, 235)
  auto later = image.slot(9);
  later.bytes()[1] = 1;
  later.setOwner(200);
  later.setPosX(101);  // mark at (152, 232): overlaps, drawn later
  later.setPosY(100);

  const Readout under = ReadAt(image, View::North, 151, 233, true);
  ASSERT_TRUE(under.object.has_value());
  EXPECT_EQ(under.object->slot, 5);
  EXPECT_EQ(ReadoutText(under), "Row 50, column 50, height 0\nObject 5: type 2, subtype 4, red");

  const Readout top = ReadAt(image, View::North, 153, 233, true);
  ASSERT_TRUE(top.object.has_value());
  EXPECT_EQ(top.object->slot, 10);
  EXPECT_EQ(OwnerName(top.object->owner, OtherOwner::Neutral), "neutral (200)");

  EXPECT_FALSE(ReadAt(image, View::North, 151, 233, false).object.has_value());
  EXPECT_FALSE(ReadAt(image, View::North, 149, 233, true).object.has_value());
  // The same mark in the south view, half a view away.
  const Readout south = ReadAt(image, View::South, 151 - 192 + 384, 233 - 192, true);
  ASSERT_TRUE(south.object.has_value());
  EXPECT_EQ(south.object->slot, 5);
}

}  // namespace
}  // namespace tellurin
