/*
 * Finds the original by applying the family's transforms to the source-sector objects of the same
 * type and subtype, lowest slot first, until one lands exactly on the object's position.
 */
#include "symmetry/CopyOrigin.h"

#include "symmetry/Transforms.h"

namespace tellurin {

std::optional<CopyOrigin> FindCopyOrigin(const LevelImage& map, SymmetryFamily family, KnownMode mode, int slot) {
  if (slot < 0 || slot >= kSlotCount) return std::nullopt;
  const ConstObjectRecord copy = map.slot(slot);
  if (copy.isEmpty() || mode->inObjectSource(family, PositionOf(copy))) return std::nullopt;
  const std::span<const Transform> transforms = mode->transforms(family);
  for (int index = 0; index < kSlotCount; ++index) {
    const ConstObjectRecord record = map.slot(index);
    if (index == slot || record.isEmpty() || record.Type() != copy.Type() || record.Subtype() != copy.Subtype())
      continue;
    if (!mode->inObjectSource(family, PositionOf(record))) continue;
    // Copies count from 1, so a match at i = 0 is copy 1; owner and facing play no part.
    for (std::size_t i = 0; i < transforms.size(); ++i)
      if (TransformPosition(transforms[i], PositionOf(record)) == PositionOf(copy))
        return CopyOrigin{index, static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

}  // namespace tellurin
