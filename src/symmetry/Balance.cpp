/*
 * Measures how evenly a level treats its players, by what they own, what lies nearest to them and
 * how far they walk. MeasureBalance runs the steps on one shared report, and CountOwned has to
 * come first: it fills `hasObjects`, by which the later steps choose the players to compare. The
 * owned objects then become the sources of a nearest-owner search, which hands out neutral objects
 * one by one and land a row at a time. Each answer is a bit mask of players, which Claims::add
 * turns into counts and twelfths.
 */
#include "symmetry/Balance.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>

#include "symmetry/NearestOwner.h"

namespace tellurin {

namespace {

constexpr int kTwelfths = 12;  // divisible by every number of players that can tie

// Half object units (see NearestOwner): objects on even values, cell centres between.
int ObjectCoordinate(std::uint8_t position) { return 2 * position; }
// The centre of cell 10 is 41, between object position 20 at 40 and 21 at 42. Doubling the object
// units keeps these centres whole numbers.
int CellCentre(int cell) { return 4 * cell + 1; }

// Comparing with the first compared player is enough, as values all equal to it are equal to each
// other. With fewer than two players compared the answer is false, and a player left out cannot
// cause a difference with its zeros.
template <typename Values>
bool DiffersAmong(const Values& values, const PlayerSet& compared) {
  int first = -1;
  for (int p = 0; p < kPlayerCount; ++p) {
    if (!compared[static_cast<std::size_t>(p)]) continue;
    if (first < 0) {
      first = p;
    } else if (values[static_cast<std::size_t>(p)] != values[static_cast<std::size_t>(first)]) {
      return true;
    }
  }
  return false;
}

// Looks at the two counts; the twelfths take no part in the mark.
bool ClaimsDiffer(const Claims& claims, const PlayerSet& compared) {
  return DiffersAmong(claims.nearest, compared) || DiffersAmong(claims.shared, compared);
}

// `total` is summed along with the twelfths, so ShareText works on a sum as on a single row.
void AddTo(Claims& total, const Claims& part) {
  for (std::size_t p = 0; p < kPlayerCount; ++p) {
    total.nearest[p] += part.nearest[p];
    total.shared[p] += part.shared[p];
    total.twelfths[p] += part.twelfths[p];
  }
  total.unclaimed += part.unclaimed;
  total.total += part.total;
}

// Objects stacked on one position merge into one source: players 0 and 2 there give the mask 1 + 4
// = 5, and whatever is nearest to it is shared between them.
std::vector<NearestOwner::Source> OwnedSources(const LevelImage& map) {
  // One source per position, with every player owning an object there.
  std::map<std::pair<int, int>, unsigned> players;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || !OwnedByPlayer(record)) continue;
    players[{record.PosX(), record.PosY()}] |= 1u << record.Owner();
  }
  std::vector<NearestOwner::Source> sources;
  sources.reserve(players.size());
  for (const auto& [position, mask] : players)
    sources.push_back({ObjectCoordinate(static_cast<std::uint8_t>(position.first)),
                       ObjectCoordinate(static_cast<std::uint8_t>(position.second)), mask});
  return sources;
}

void CountOwned(const LevelImage& map, BalanceReport& report) {
  std::map<ObjectKind, PerPlayer> owned;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || !OwnedByPlayer(record)) continue;
    ++owned[KindOf(record)][record.Owner()];
    ++report.ownedTotal[record.Owner()];
    report.hasObjects[record.Owner()] = true;
  }
  // A loop of its own, since `hasObjects` is complete only after the last slot; comparing earlier
  // would leave out players met later. The map yields the kinds in ascending order.
  for (const auto& [kind, counts] : owned)
    report.owned.push_back({kind, counts, DiffersAmong(counts, report.hasObjects)});
}

void ClaimNeutral(const LevelImage& map, const NearestOwner& nearest, BalanceReport& report) {
  // Objects lie scattered over many rows: each searched on its own.
  std::map<ObjectKind, Claims> claims;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || OwnedByPlayer(record)) continue;
    claims[KindOf(record)].add(nearest.nearest(ObjectCoordinate(record.PosX()), ObjectCoordinate(record.PosY())));
  }
  for (const auto& [kind, kindClaims] : claims) {
    // The band is a mere filler in a neutral row, as the empty kind is in a land row.
    report.neutral.push_back({kind, HeightBand::Water, kindClaims, ClaimsDiffer(kindClaims, report.hasObjects)});
    AddTo(report.neutralTotal, kindClaims);
  }
}

void ClaimLand(const LevelImage& map, const NearestOwner& nearest, BalanceReport& report) {
  // The land is a whole row of cells at a time.
  std::array<Claims, kHeightBandCount> bands{};
  std::vector<int> centres(kMapCells);
  for (int c = 0; c < kMapCells; ++c) centres[static_cast<std::size_t>(c)] = CellCentre(c);
  NearestOwner::RowWalk rows(nearest);
  for (int r = 0; r < kMapCells; ++r) {
    const std::vector<unsigned> players = rows.alongRow(CellCentre(r), centres);
    for (int c = 0; c < kMapCells; ++c)
      bands[static_cast<std::size_t>(BandOf(map.height(r, c)))].add(players[static_cast<std::size_t>(c)]);
  }
  // A band without any cell still gets its row, with zeros, so the land rows always stand in band
  // order.
  for (int b = 0; b < kHeightBandCount; ++b) {
    const Claims& claims = bands[static_cast<std::size_t>(b)];
    report.land.push_back({{}, static_cast<HeightBand>(b), claims, ClaimsDiffer(claims, report.hasObjects)});
    AddTo(report.landTotal, claims);
  }
}

}  // namespace

// Mask 0b0101 adds one to `shared` and 6 twelfths for players 0 and 2; mask 0b0100 adds one to
// `nearest` and 12 twelfths for player 2. An empty mask still raises `total`, so unclaimed things
// lower every share.
void Claims::add(unsigned playerMask) {
  ++total;
  const int players = std::popcount(playerMask);
  if (players == 0) {
    ++unclaimed;
    return;
  }
  for (int p = 0; p < kPlayerCount; ++p) {
    if ((playerMask & (1u << p)) == 0) continue;
    ++(players == 1 ? nearest : shared)[static_cast<std::size_t>(p)];
    twelfths[static_cast<std::size_t>(p)] += kTwelfths / players;
  }
}

int BalanceReport::differingRows() const {
  const auto count = [](const auto& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.differs; }));
  };
  return count(owned) + count(neutral) + count(land) + reach.differingRows();
}

std::vector<int> BalanceReport::players() const {
  std::vector<int> list;
  for (int p = 0; p < kPlayerCount; ++p)
    if (hasObjects[static_cast<std::size_t>(p)]) list.push_back(p);
  return list;
}

BalanceReport MeasureBalance(const LevelImage& map, const ReachOptions& reach) {
  BalanceReport report;
  CountOwned(map, report);
  const NearestOwner nearest(OwnedSources(map));
  ClaimNeutral(map, nearest, report);
  ClaimLand(map, nearest, report);
  report.reach = MeasureReach(map, report.hasObjects, reach);
  return report;
}

std::string ShareText(int twelfths, int total) {
  if (total <= 0) return "-";
  char text[16];
  // 36 twelfths of 12 things are 36 / 144, "25.0%". Going to double before the product keeps a
  // large total from overflowing int.
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * twelfths / (kTwelfths * static_cast<double>(total)));
  return text;
}

}  // namespace tellurin
