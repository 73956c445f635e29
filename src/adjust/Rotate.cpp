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
  // new (r, c) = old (c, 127 - r). Eight new rows are made together: their
  // cells in column c are eight neighbouring cells of old row c, read at once.
  constexpr int kBand = 8;
  static_assert(kMapCells % kBand == 0);
  for (int r = 0; r < kMapCells; r += kBand) {
    for (int c = 0; c < kMapCells; ++c) {
      std::uint8_t cells[2 * kBand];  // old (c, 127 - r - 7) .. old (c, 127 - r)
      std::memcpy(cells, from + kRowBytes * static_cast<std::size_t>(c) + 2 * static_cast<std::size_t>(kLast - r - (kBand - 1)),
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
    const std::uint8_t x = record.PosX();
    const std::uint8_t y = record.PosY();
    record.setPosX(y);
    record.setPosY(static_cast<std::uint8_t>(255 - x));
    // Types with and without a facing come mixed, so rather than branch on
    // the type, both places a facing can have are rewritten, each turned
    // only when it is this record's facing.
    const std::size_t facingAt = record.facingOffset();
    for (const std::size_t at : {field::FacingType2, field::FacingType5}) {
      const std::uint8_t value = record.bytes()[at];
      record.bytes()[at] = facingAt == at ? RotateFacing(value) : value;
    }
  }
}

void RotateLevel(LevelImage& map, const LevelImage& source, const RotateOptions& options) {
  if (options.land) RotateLand(map, source);
  if (options.objects) RotateObjects(map);
}

}  // namespace tellurin
