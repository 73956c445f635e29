#include "preview/Readout.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "preview/Raster.h"
#include "preview/Views.h"

namespace tellurin {

namespace {

constexpr int kHalf = Raster::kSize / 2;

int ClampToView(int v) { return std::clamp(v, 0, Raster::kSize - 1); }

}  // namespace

namespace {

// The north view's pixel that a view's pixel shows.
std::pair<int, int> NorthPixel(View view, int x, int y) {
  x = ClampToView(x);
  y = ClampToView(y);
  if (view == View::South) {
    x = (x + kHalf) % Raster::kSize;
    y = (y + kHalf) % Raster::kSize;
  }
  return {x, y};
}

}  // namespace

MapCell CellAtPixel(View view, int x, int y) {
  const auto [nx, ny] = NorthPixel(view, x, y);
  // Each cell shows as the 3 x 3 block at (3c, 3r); display row 0 is map row 127.
  return {kMapCells - 1 - ny / 3, nx / 3};
}

MapRegion DraggedRegion(View view, MapCell from, MapCell to) {
  if (view == View::North) return RegionBetween(from, to);
  // In the south view's own numbering the drag is a plain rectangle.
  constexpr int kHalfMap = kMapCells / 2;
  const auto shown = [](MapCell cell) {
    return MapCell{(cell.row + kHalfMap) % kMapCells, (cell.column + kHalfMap) % kMapCells};
  };
  return ShiftedRegion(RegionBetween(shown(from), shown(to)), kHalfMap, kHalfMap);
}

Readout ReadAt(const LevelImage& map, View view, int x, int y, bool objectsShown) {
  std::tie(x, y) = NorthPixel(view, x, y);
  Readout readout;
  const MapCell cell = CellAtPixel(View::North, x, y);
  readout.column = cell.column;
  readout.row = cell.row;
  readout.height = map.height(readout.row, readout.column);
  if (!objectsShown) return readout;
  // Marks are painted in slot order, so the last one covering the point is on top.
  for (int index = kSlotCount - 1; index >= 0; --index) {
    const ConstObjectRecord record = map.slot(index);
    if (record.isEmpty()) continue;
    const MarkCorner corner = ObjectMarkCorner(record.PosX(), record.PosY());
    if (x >= corner.x && x <= corner.x + 3 && y >= corner.y && y <= corner.y + 3) {
      readout.object = Readout::Object{index + 1, record.Type(), record.Subtype(), record.Owner()};
      break;
    }
  }
  return readout;
}

std::string ReadoutText(const Readout& readout) {
  std::string text = "Row " + std::to_string(readout.row) + ", column " + std::to_string(readout.column) +
                     ", height " + std::to_string(readout.height);
  if (readout.object) {
    text += "\nObject " + std::to_string(readout.object->slot) + ": type " + std::to_string(readout.object->type) +
            ", subtype " + std::to_string(readout.object->subtype) + ", " +
            OwnerName(readout.object->owner, OtherOwner::Neutral);
  }
  return text;
}

}  // namespace tellurin
