#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "level/OwnerName.h"

namespace tellurin {

// Whether a level is fair to its players: what each player colour owns, and
// which neutral objects and land lie nearer to it than to any other player.

inline constexpr int kPlayerCount = static_cast<int>(kPlayerColours.size());  // owners 0..3
using PerPlayer = std::array<int, kPlayerCount>;

// The player's colour name (kPlayerColours).
const char* PlayerName(int player);

// The height bands the views colour differently: water, the light shore
// colour, the shaded land, and the darkest colour from kPeakHeight up.
enum class HeightBand { Water, Shore, Land, Peak };
inline constexpr int kHeightBandCount = 4;
inline constexpr int kLandHeight = 8;
inline constexpr int kPeakHeight = 1024;
HeightBand BandOf(std::uint16_t height);
// "water (0)", "shore (1-7)", "land (8-1023)", "peaks (1024 and up)".
const char* BandName(HeightBand band);

// An object kind: its Type and Subtype.
struct ObjectKind {
  std::uint8_t type = 0;
  std::uint8_t subtype = 0;
  auto operator<=>(const ObjectKind&) const = default;
};

// Things given to the player nearest to them: to one player alone (nearest),
// or tied between several, each of whom counts it as shared.
struct Claims {
  PerPlayer nearest{};
  PerPlayer shared{};
  int unclaimed = 0;  // no player owns an object to be near to
  // Each player's part in twelfths: a whole thing is 12, a tie between n
  // players gives each of them 12 / n, so parts add up exactly.
  PerPlayer twelfths{};
  int total = 0;

  void add(unsigned playerMask);
};

struct OwnedRow {
  ObjectKind kind;
  PerPlayer counts{};
  bool differs = false;
};

struct ClaimedRow {
  ObjectKind kind;  // for neutral objects
  HeightBand band = HeightBand::Water;  // for land
  Claims claims;
  bool differs = false;
};

struct BalanceReport {
  // Players that own at least one object; only they are compared.
  std::array<bool, kPlayerCount> hasObjects{};
  std::vector<OwnedRow> owned;      // by kind, ascending
  std::vector<ClaimedRow> neutral;  // by kind, ascending
  std::vector<ClaimedRow> land;     // every band, in band order
  PerPlayer ownedTotal{};
  Claims neutralTotal;
  Claims landTotal;

  int differingRows() const;
  bool balanced() const { return differingRows() == 0; }
  // The players that own objects, in owner order.
  std::vector<int> players() const;
};

// Objects owned by 0..3 belong to that player, except linked records, whose
// copies keep their owner whatever the owner map says: those count as
// neutral, as do all owners from 4 up. Distances are measured on the map as
// it wraps around at its edges, from land cell centres and object positions
// to the nearest owned object; a tie makes the thing shared.
BalanceReport MeasureBalance(const LevelImage& map);

// A share in percent from twelfths of a total, "25.0%"; "-" for no total.
std::string ShareText(int twelfths, int total);

}  // namespace tellurin
