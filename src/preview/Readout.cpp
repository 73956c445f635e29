/*
 * Answers what lies under a pixel of either view: a cell, its height, the objects there or a
 * position. These queries first send the pixel through NorthPixel, so the rest of their work is
 * done in north picture pixels whichever view was pointed at. DraggedRegion starts from map cells
 * instead and handles the south view's exchanged halves itself. ReadoutText puts a finished
 * Readout into words.
 */
#include "preview/Readout.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "preview/Views.h"

namespace tellurin {

namespace {

// The north view's picture pixel that box pixel (x, y) of a view shows.
std::pair<int, int> NorthPixel(View view, int x, int y, const ViewPlace& place) {
  const int side = ScaleOf(place.cellPixels).side();
  // Clamping makes a point outside the picture count as the nearest edge pixel. It has to precede
  // the south shift, whose modulo would otherwise turn such a point into one on the far side or
  // leave it negative.
  x = std::clamp(x - place.left, 0, side - 1);
  y = std::clamp(y - place.top, 0, side - 1);
  if (view == View::South) {
    x = (x + side / 2) % side;
    y = (y + side / 2) % side;
  }
  return {x, y};
}

// The cell of a north picture pixel: display row 0 is map row 127.
MapCell CellOfNorthPixel(int x, int y, int k) { return {kMapCells - 1 - y / k, x / k}; }

}  // namespace

MapCell CellAtPixel(View view, int x, int y, const ViewPlace& place) {
  const auto [nx, ny] = NorthPixel(view, x, y, place);
  return CellOfNorthPixel(nx, ny, ScaleOf(place.cellPixels).cell);
}

MapRegion DraggedRegion(View view, MapCell from, MapCell to) {
  if (view == View::North) return RegionBetween(from, to);
  // In the south view's own numbering the drag is a plain rectangle.
  constexpr int kHalfMap = kMapCells / 2;
  // Columns 120 and 5 are shown at 56 and 69, so the drag covers 14 columns. Shifting by the other
  // half map turns them back into 120..127 and 0..5, where a rectangle between the map columns
  // themselves would span 5..120.
  const auto shown = [](MapCell cell) {
    return MapCell{(cell.row + kHalfMap) % kMapCells, (cell.column + kHalfMap) % kMapCells};
  };
  return ShiftedRegion(RegionBetween(shown(from), shown(to)), kHalfMap, kHalfMap);
}

Readout ReadAt(const LevelImage& map, View view, int x, int y, bool objectsShown, const ViewPlace& place) {
  const ViewScale scale = ScaleOf(place.cellPixels);
  std::tie(x, y) = NorthPixel(view, x, y, place);
  Readout readout;
  const MapCell cell = CellOfNorthPixel(x, y, scale.cell);
  readout.column = cell.column;
  readout.row = cell.row;
  readout.height = map.height(readout.row, readout.column);
  if (!objectsShown) return readout;
  // Marks are painted in slot order, so the last one covering the point is on top.
  for (int index = kSlotCount - 1; index >= 0; --index) {
    const ConstObjectRecord record = map.slot(index);
    if (record.isEmpty()) continue;
    const MarkCorner corner = ObjectMarkCorner(record.PosX(), record.PosY(), scale);
    if (x >= corner.x && x < corner.x + scale.mark && y >= corner.y && y < corner.y + scale.mark) {
      // The slot reported is counted from 1, unlike the indices ObjectsAtPixel returns.
      readout.object = Readout::Object{index + 1, record.Type(), record.Subtype(), record.Owner()};
      break;
    }
  }
  return readout;
}

std::vector<int> ObjectsAtPixel(const LevelImage& map, View view, int x, int y, const ViewPlace& place) {
  const ViewScale scale = ScaleOf(place.cellPixels);
  std::tie(x, y) = NorthPixel(view, x, y, place);
  // Widens the target by at least 2 pixels on each side, so a small mark is easier to hit: one
  // covering x 100..103 then answers to 98..105.
  const int slack = std::max(2, scale.ringGap);
  std::vector<int> hits;
  // Unlike ReadAt, this goes on after a hit, so the result lists overlapping objects with the
  // topmost first, and is empty when nothing is near.
  for (int index = kSlotCount - 1; index >= 0; --index) {
    const ConstObjectRecord record = map.slot(index);
    if (record.isEmpty()) continue;
    const MarkCorner corner = ObjectMarkCorner(record.PosX(), record.PosY(), scale);
    if (x >= corner.x - slack && x < corner.x + scale.mark + slack && y >= corner.y - slack &&
        y < corner.y + scale.mark + slack)
      hits.push_back(index);
  }
  return hits;
}

Position PositionAtPixel(View view, int x, int y, const ViewPlace& place) {
  const int k = ScaleOf(place.cellPixels).cell;
  // Doubling before the division keeps half cells: at 3 pixels a cell, x 2 gives 1 and x 3 gives
  // 2. Pixel y 0 gives 255 and y 383 gives 0.
  std::tie(x, y) = NorthPixel(view, x, y, place);
  // Two units a cell; position y grows up the view.
  return {static_cast<std::uint8_t>(std::clamp(2 * x / k, 0, 255)),
          static_cast<std::uint8_t>(std::clamp(255 - 2 * y / k, 0, 255))};
}

std::string ReadoutText(const Readout& readout) {
  std::string text = "Row " + std::to_string(readout.row) + ", column " + std::to_string(readout.column) + ", height " +
                     std::to_string(readout.height);
  // Without an object the text stays a single line.
  if (readout.object) {
    text += "\nObject " + std::to_string(readout.object->slot) + ": type " + std::to_string(readout.object->type) +
            ", subtype " + std::to_string(readout.object->subtype) + ", " +
            OwnerName(readout.object->owner, OtherOwner::Neutral);
  }
  return text;
}

}  // namespace tellurin
