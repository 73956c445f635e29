#include "adjust/Rotate.h"

#include <cstring>
#include <vector>

#include "symmetry/Transforms.h"

namespace tellurin {

void RotateLand(LevelImage& map, const LevelImage& source) {
  constexpr int kLast = kMapCells - 1;
  // Every read must see the land from before the turn; when both are the
  // same image, read from a copy of its height map.
  std::vector<std::uint8_t> copy;
  const std::uint8_t* from = source.heightMap().data();
  if (&map == &source) {
    copy.assign(from, from + kHeightMapSize);
    from = copy.data();
  }
  std::uint8_t* to = map.heightMap().data();
  // new (r, c) = old (c, 127 - r). Eight new rows are made together: their
  // cells in column c are eight neighbouring cells of old row c, read at once.
  constexpr int kBand = 8;
  static_assert(kMapCells % kBand == 0);
  for (int r = 0; r < kMapCells; r += kBand) {
    for (int c = 0; c < kMapCells; ++c) {
      std::uint8_t cells[2 * kBand];  // old (c, 127 - r - 7) .. old (c, 127 - r)
      std::memcpy(
          cells, from + kRowBytes * static_cast<std::size_t>(c) + 2 * static_cast<std::size_t>(kLast - r - (kBand - 1)),
          sizeof cells);
      for (int i = 0; i < kBand; ++i)
        std::memcpy(to + kRowBytes * static_cast<std::size_t>(r + i) + 2 * static_cast<std::size_t>(c),
                    cells + 2 * (kBand - 1 - i), 2);
    }
  }
}

void RotateObjects(LevelImage& map) {
  for (int i = 0; i < kSlotCount; ++i) {
    const ObjectRecord record = map.slot(i);
    if (record.isEmpty()) continue;
    const Position turned = TransformPosition(Transform::QuarterTurn, {record.PosX(), record.PosY()});
    record.setPosX(turned.x);
    record.setPosY(turned.y);
    if (record.hasFacing()) record.setFacing(TransformFacing(Transform::QuarterTurn, record.Facing()));
  }
}

void RotateLevel(LevelImage& map, const LevelImage& source, const RotateOptions& options) {
  if (options.land) RotateLand(map, source);
  if (options.objects) RotateObjects(map);
}

}  // namespace tellurin
