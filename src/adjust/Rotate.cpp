#include "adjust/Rotate.h"

#include <cstring>
#include <vector>

namespace tellurin {

std::uint8_t RotateFacing(std::uint8_t facing) {
  if (facing > 7) return facing;  // not a direction: left alone
  return static_cast<std::uint8_t>((facing + 2) % 8);
}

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
  for (int r = 0; r < kMapCells; ++r) {
    for (int c = 0; c < kMapCells; ++c) {
      // new (r, c) = old (c, 127 - r)
      const std::size_t target = kRowBytes * static_cast<std::size_t>(r) + 2 * static_cast<std::size_t>(c);
      const std::size_t origin = kRowBytes * static_cast<std::size_t>(c) + 2 * static_cast<std::size_t>(kLast - r);
      to[target] = from[origin];
      to[target + 1] = from[origin + 1];
    }
  }
}

void RotateObjects(LevelImage& map) {
  for (int i = 0; i < kSlotCount; ++i) {
    const ObjectRecord record = map.slot(i);
    if (record.isEmpty()) continue;
    const std::uint8_t x = record.PosX();
    const std::uint8_t y = record.PosY();
    record.setPosX(y);
    record.setPosY(static_cast<std::uint8_t>(255 - x));
    if (record.hasFacing()) record.setFacing(RotateFacing(record.Facing()));
  }
}

void RotateLevel(LevelImage& map, const LevelImage& source, const RotateOptions& options) {
  if (options.land) RotateLand(map, source);
  if (options.objects) RotateObjects(map);
}

}  // namespace tellurin
