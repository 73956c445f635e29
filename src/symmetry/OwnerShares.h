#pragma once

#include <string>

#include "level/LevelImage.h"
#include "symmetry/OwnerMap.h"
#include "symmetry/PlayersAndBands.h"
#include "symmetry/SymmetryMode.h"
#include "symmetry/Transforms.h"

namespace tellurin {

// How an owner map shares out the sectors of a mode among the players. The
// players that own objects in the source sector own that sector, and copy k
// of a player's objects goes to the owner map applied k times. The share is
// fair when every colour that ends up with a sector has as many as every
// other, and no more than the mode makes unavoidable: one sector each while
// the players and their copies fit into the four colours, so that no copy
// goes to a colour already in the source sector.
struct OwnerShares {
  PlayerSet sourcePlayers{};  // the players owning objects in the source sector
  PerPlayer sectors{};        // how many sectors each colour ends up with
  int fairShare = 0;          // the sectors each colour with any should have; 0 without players

  bool fair() const;
};

// The sectors a mode has: the source sector and its copies.
inline int SectorCount(KnownMode mode) { return mode->copies() + 1; }

OwnerShares ShareOutSectors(const PlayerSet& sourcePlayers, int sectorCount, const OwnerMap& owners);
OwnerShares ShareOutSectors(const LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners);

// The players that own objects in the family's source sector of the mode.
PlayerSet SourcePlayers(const LevelImage& map, SymmetryFamily family, KnownMode mode);

// What is unfair, the colours with too many or too few sectors first:
// "red gets 2 sectors, green none"; empty when the share is fair.
std::string UnfairSharesText(const OwnerShares& shares);

// An owner map under which the share is fair: `current` itself when it is
// fair already. In a two-way mode each player of the source sector gets a
// partner colour not in it (the current one where it is free), and the
// partner's copies go back to the player; with three players, which leave
// too few free colours, the three take each other's copies in turn. In a
// four-way mode the colours go round: blue to red to yellow to green.
OwnerMap PairPlayers(const PlayerSet& sourcePlayers, int sectorCount, const OwnerMap& current);

}  // namespace tellurin
