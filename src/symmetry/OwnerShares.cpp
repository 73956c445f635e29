/*
 * Counts how many sectors of a mode fall to each colour under an owner map, judges and words the
 * result, and builds a map that evens it out. The players come from a scan of the object table or
 * straight from the caller; both ways end in the same count. PairPlayers runs that count first, so
 * a map that is already fair comes back unchanged.
 */
#include "symmetry/OwnerShares.h"

#include <algorithm>
#include <vector>

#include "symmetry/Counted.h"

namespace tellurin {

namespace {

bool IsPlayer(int owner) { return owner >= 0 && owner < kPlayerCount; }

std::vector<int> PlayersIn(const PlayerSet& set) {
  std::vector<int> players;
  for (int p = 0; p < kPlayerCount; ++p)
    if (set[static_cast<std::size_t>(p)]) players.push_back(p);
  return players;
}

}  // namespace

bool OwnerShares::fair() const {
  // Colours with no sector pass, so without players the share is fair.
  return std::all_of(sectors.begin(), sectors.end(), [this](int count) { return count == 0 || count == fairShare; });
}

OwnerShares ShareOutSectors(const PlayerSet& sourcePlayers, int sectorCount, const OwnerMap& owners) {
  OwnerShares shares;
  shares.sourcePlayers = sourcePlayers;
  const std::vector<int> players = PlayersIn(sourcePlayers);
  for (const int player : players) {
    int owner = player;
    for (int sector = 0; sector < sectorCount && IsPlayer(owner); ++sector) {
      // Sector 0 goes to the player itself, each later one to the map applied once more.
      ++shares.sectors[static_cast<std::size_t>(owner)];
      owner = owners[static_cast<std::size_t>(owner)];
    }
  }
  // As few sectors each as the four colours allow.
  const int sectors = static_cast<int>(players.size()) * sectorCount;
  // Rounded up: three players in a two-way mode make 6 sectors, so (6 + 3) / 4 = 2.
  shares.fairShare = (sectors + kPlayerCount - 1) / kPlayerCount;
  return shares;
}

PlayerSet SourcePlayers(const LevelImage& map, SymmetryFamily family, KnownMode mode) {
  PlayerSet players{};
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || !OwnedByPlayer(record)) continue;
    if (mode->inObjectSource(family, {record.PosX(), record.PosY()})) players[record.Owner()] = true;
  }
  return players;
}

OwnerShares ShareOutSectors(const LevelImage& map, SymmetryFamily family, KnownMode mode, const OwnerMap& owners) {
  return ShareOutSectors(SourcePlayers(map, family, mode), SectorCount(mode), owners);
}

std::string UnfairSharesText(const OwnerShares& shares) {
  if (shares.fair()) return "";
  std::vector<std::string> said;
  for (int p = 0; p < kPlayerCount; ++p) {
    const int count = shares.sectors[static_cast<std::size_t>(p)];
    if (count == 0 || count == shares.fairShare) continue;
    said.push_back(std::string(PlayerName(p)) + (said.empty() ? " gets " : " ") + Counted(count, "sector", "sectors"));
  }
  // A colour with nothing is named only when every colour should have a share.
  int total = 0;
  // Two players with two sectors each total 4 = 4 x 1, so a colour left out is named; three
  // players total 6, not 8, so it is not.
  for (const int count : shares.sectors) total += count;
  if (total == kPlayerCount * shares.fairShare)
    for (int p = 0; p < kPlayerCount; ++p)
      if (shares.sectors[static_cast<std::size_t>(p)] == 0) said.push_back(std::string(PlayerName(p)) + " none");
  std::string text;
  for (const std::string& part : said) text += (text.empty() ? "" : ", ") + part;
  return text;
}

OwnerMap PairPlayers(const PlayerSet& sourcePlayers, int sectorCount, const OwnerMap& current) {
  if (ShareOutSectors(sourcePlayers, sectorCount, current).fair()) return current;
  // The start map is one ring through all four colours, so every player adds one sector to each.
  if (sectorCount > 2) return kStartOwnerMap;
  const std::vector<int> players = PlayersIn(sourcePlayers);
  OwnerMap owners = current;
  const auto go = [&owners](int from, int to) {
    owners[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(to);
  };
  if (players.size() == 3) {
    // Players 0, 1 and 3 give 0 to 1, 1 to 3 and 3 to 0: two sectors each.
    for (std::size_t i = 0; i < players.size(); ++i) go(players[i], players[(i + 1) % players.size()]);
    return owners;
  }
  if (players.size() == 4) {
    for (const int player : players) go(player, player ^ 1);  // blue and red, yellow and green
    return owners;
  }
  // Partners that are free already are kept; then the others get the free colours left.
  PlayerSet taken = sourcePlayers;
  // These wait until all current partners are settled, or they could take one. With players 0 and
  // 1 and a map of 0 to 1 and 1 to 2, player 1 keeps 2 and player 0 then gets 3.
  std::vector<int> unpaired;
  for (const int player : players) {
    const int partner = current[static_cast<std::size_t>(player)];
    if (IsPlayer(partner) && !taken[static_cast<std::size_t>(partner)]) {
      taken[static_cast<std::size_t>(partner)] = true;
      go(partner, player);
    } else {
      unpaired.push_back(player);
    }
  }
  for (const int player : unpaired) {
    // The search ends in range: at most two players get here, so at most three colours are taken.
    int partner = 0;
    while (taken[static_cast<std::size_t>(partner)]) ++partner;
    taken[static_cast<std::size_t>(partner)] = true;
    go(player, partner);
    go(partner, player);
  }
  return owners;
}

}  // namespace tellurin
