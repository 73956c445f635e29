#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "symmetry/PlayersAndBands.h"
#include "symmetry/Reach.h"

namespace tellurin {

// Whether a level is fair to its players: what each player colour owns, which
// neutral objects and land lie nearer to it than to any other player, and how
// far it walks to the others and to the neutral objects.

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
  ObjectKind kind;                      // for neutral objects
  HeightBand band = HeightBand::Water;  // for land
  Claims claims;
  bool differs = false;
};

struct BalanceReport {
  // Players that own at least one object; only they are compared.
  PlayerSet hasObjects{};
  std::vector<OwnedRow> owned;      // by kind, ascending
  std::vector<ClaimedRow> neutral;  // by kind, ascending
  std::vector<ClaimedRow> land;     // every band, in band order
  PerPlayer ownedTotal{};
  Claims neutralTotal;
  Claims landTotal;
  ReachReport reach;

  int differingRows() const;
  // No row differs and every player can walk to every other.
  bool balanced() const { return differingRows() == 0 && reach.unreachable().empty(); }
  // The players that own objects, in owner order.
  std::vector<int> players() const;
};

// Objects belong to players as OwnedByPlayer says. Distances are measured on
// the map as it wraps around at its edges, from land cell centres and object
// positions to the nearest owned object; a tie makes the thing shared. The
// walks of the reach rows follow `reach`.
BalanceReport MeasureBalance(const LevelImage& map, const ReachOptions& reach = {});

// A share in percent from twelfths of a total, "25.0%"; "-" for no total.
std::string ShareText(int twelfths, int total);

}  // namespace tellurin
