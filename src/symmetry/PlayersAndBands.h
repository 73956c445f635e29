#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "level/LevelImage.h"
#include "level/OwnerName.h"

namespace tellurin {

// What the balance report measures by: the players, the kinds of objects and
// the height bands of the land.

inline constexpr int kPlayerCount = static_cast<int>(kPlayerColours.size());  // owners 0..3
using PerPlayer = std::array<int, kPlayerCount>;
using PlayerSet = std::array<bool, kPlayerCount>;

// The player's colour name (kPlayerColours).
const char* PlayerName(int player);

// Objects owned by 0..3 belong to that player, except linked records, whose
// copies keep their owner whatever the owner map says: those count as
// neutral, as do all owners from 4 up.
inline bool OwnedByPlayer(ConstObjectRecord record) { return record.Owner() < kPlayerCount && !record.isLinked(); }

// An object kind: its Type and Subtype.
struct ObjectKind {
  std::uint8_t type = 0;
  std::uint8_t subtype = 0;
  auto operator<=>(const ObjectKind&) const = default;
};
inline ObjectKind KindOf(ConstObjectRecord record) { return {record.Type(), record.Subtype()}; }

// The height bands the views colour differently: water, the light shore
// colour, the shaded land, and the darkest colour from kPeakHeight up.
enum class HeightBand { Water, Shore, Land, Peak };
inline constexpr int kHeightBandCount = 4;
inline constexpr int kLandHeight = 8;
inline constexpr int kPeakHeight = 1024;
HeightBand BandOf(std::uint16_t height);
// "water (0)", "shore (1-7)", "land (8-1023)", "peaks (1024 and up)".
const char* BandName(HeightBand band);
// One word: "water", "shore", "land", "peaks".
const char* BandKey(HeightBand band);
std::optional<HeightBand> BandOfKey(std::string_view key);

}  // namespace tellurin
