/*
 * Measures how far each player walks to the other players and to the neutral objects. The level's
 * objects are first sorted into cells by player or neutral kind; then a walk field is built from
 * each chosen player's cells over one shared grid, and the other cells are looked up in those
 * fields. MeasureReach turns the lookups into pairs and rows, ShortestPlayerWalks into paths.
 * Inside the calculations kNoWalk marks a missing walk; in the report it becomes nullopt.
 */
#include "symmetry/Reach.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "symmetry/Region.h"

namespace tellurin {

namespace {

int CellIndexOf(ConstObjectRecord record) { return CellIndex(CellOf(PositionOf(record))); }

// The cells holding each player's objects, and those holding each kind of neutral object.
struct StandingCells {
  // A cell is listed once for each object on it, so these lists may hold duplicates.
  std::array<std::vector<int>, kPlayerCount> players;
  std::map<ObjectKind, std::vector<int>> neutral;
};

StandingCells StandingCellsOf(const LevelImage& map) {
  StandingCells cells;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty()) continue;
    // This test must come before Owner() is used as an index: it ensures that the owner is below
    // kPlayerCount, the size of the array.
    if (OwnedByPlayer(record)) {
      cells.players[record.Owner()].push_back(CellIndexOf(record));
    } else {
      // A kind's list is made when its first object is met, so no kind has an empty list. The
      // map's order, by type and then subtype, is what makes the report's neutral rows ascend.
      cells.neutral[KindOf(record)].push_back(CellIndexOf(record));
    }
  }
  return cells;
}

// The sentinel is caught before the conversion, or it would be turned into a number of cells.
Reach ReachOf(WalkLength length) { return length == kNoWalk ? std::nullopt : Reach(LengthInCells(length)); }

// Differs, as MeasureReach says, from the exact lengths of the compared players.
bool LengthsDiffer(const std::array<WalkLength, kPlayerCount>& lengths, const PlayerSet& compared,
                   double tolerancePercent) {
  int players = 0;
  int reaching = 0;
  WalkLength shortest = 0;
  WalkLength longest = 0;
  for (std::size_t p = 0; p < kPlayerCount; ++p) {
    if (!compared[p]) continue;
    ++players;
    if (lengths[p] == kNoWalk) continue;
    // The first player that reaches sets both bounds, so the starting 0 never counts as a walk.
    // The counter may go up only after both lines have tested it.
    shortest = reaching == 0 ? lengths[p] : std::min(shortest, lengths[p]);
    longest = reaching == 0 ? lengths[p] : std::max(longest, lengths[p]);
    ++reaching;
  }
  if (players < 2 || reaching == 0) return false;
  // At least one player reaches here, so one that does not makes the row differ whatever the
  // tolerance.
  if (reaching < players) return true;
  // Written without a division, so lengths that are all 0 simply give 0 > 0, which is false. With
  // a tolerance of 10, walks of 90 and 100 give 1000 > 1000 and do not differ; 89 and 100 give
  // 1100 > 1000 and do.
  return static_cast<double>(longest - shortest) * 100.0 > tolerancePercent * static_cast<double>(longest);
}

ReachRow RowOf(ObjectKind kind, const std::array<WalkLength, kPlayerCount>& lengths, const PlayerSet& compared,
               double tolerancePercent) {
  // A player outside `compared` keeps nullopt, which looks the same as a compared player without a
  // walk.
  ReachRow row{kind, {}, LengthsDiffer(lengths, compared, tolerancePercent)};
  for (std::size_t p = 0; p < kPlayerCount; ++p)
    if (compared[p]) row.lengths[p] = ReachOf(lengths[p]);
  return row;
}

using WalkFields = std::array<std::unique_ptr<WalkField>, kPlayerCount>;

// One walk field for each compared player.
WalkFields FieldsOf(const WalkGrid& grid, const StandingCells& cells, const PlayerSet& compared, WalkField::Keep keep) {
  // A null entry stands for a player left out, and users of the array must test for it.
  WalkFields fields;
  for (std::size_t p = 0; p < kPlayerCount; ++p)
    if (compared[p]) fields[p] = std::make_unique<WalkField>(grid, cells.players[p], keep);
  return fields;
}

// Each pair of players that both have a walk field, the first before the
// second: visit(p, q, p's field, the nearest of q's cells from p).
template <typename Visit>
void ForEachPlayerPair(const WalkFields& fields, const StandingCells& cells, Visit visit) {
  for (int p = 0; p < kPlayerCount; ++p) {
    const WalkField* field = fields[static_cast<std::size_t>(p)].get();
    if (field == nullptr) continue;
    // The walk is looked up from p's side only and its length stands for both directions; q's
    // field merely shows that q takes part.
    for (int q = p + 1; q < kPlayerCount; ++q)
      if (fields[static_cast<std::size_t>(q)])
        visit(p, q, *field, field->nearestOf(cells.players[static_cast<std::size_t>(q)]));
  }
}

PlayerSet OwnersOf(const StandingCells& cells) {
  PlayerSet owners{};
  for (std::size_t p = 0; p < kPlayerCount; ++p) owners[p] = !cells.players[p].empty();
  return owners;
}

}  // namespace

int ReachReport::differingRows() const {
  return (nearestOpponent.differs ? 1 : 0) +
         static_cast<int>(
             std::count_if(neutral.begin(), neutral.end(), [](const ReachRow& row) { return row.differs; }));
}

// Keeps the order of `pairs`, where MeasureReach puts all pairs with the same first player
// together. UnreachableText relies on that grouping.
std::vector<ReachPair> ReachReport::unreachable() const {
  std::vector<ReachPair> cut;
  std::copy_if(pairs.begin(), pairs.end(), std::back_inserter(cut), [](const ReachPair& pair) { return !pair.length; });
  return cut;
}

std::string UnreachableText(const std::vector<ReachPair>& pairs, std::size_t players) {
  // Three players or more, none of them joined to another: said at once.
  if (players >= 3 && pairs.size() == players * (players - 1) / 2) return "no player can reach another";
  // Given (0,1), (0,2) and (2,3) among four players, the first group ends at index 2 and the
  // second holds the last pair alone, so two clauses are joined by a semicolon.
  std::string text;
  for (std::size_t i = 0; i < pairs.size();) {
    // The players one player cannot reach: "red", "red or green", "red, yellow or green".
    std::size_t end = i;
    while (end < pairs.size() && pairs[end].first == pairs[i].first) ++end;
    text += (text.empty() ? "" : "; ") + std::string(PlayerName(pairs[i].first)) + " cannot reach ";
    for (std::size_t k = i; k < end; ++k)
      text += std::string(k == i ? "" : (k + 1 == end ? " or " : ", ")) + PlayerName(pairs[k].second);
    i = end;
  }
  return text;
}

Reach ReachReport::between(int first, int second) const {
  for (const ReachPair& pair : pairs)
    if ((pair.first == first && pair.second == second) || (pair.first == second && pair.second == first))
      return pair.length;
  return std::nullopt;
}

ReachReport MeasureReach(const LevelImage& map, const PlayerSet& compared, const ReachOptions& options) {
  ReachReport report;
  report.options = options;
  const StandingCells cells = StandingCellsOf(map);
  // Declared before the fields, so the grid is destroyed after them.
  const auto grid = std::make_unique<WalkGrid>(WalkGridOf(map, options.passable));
  const auto fields = FieldsOf(*grid, cells, compared, WalkField::Keep::Lengths);

  std::array<WalkLength, kPlayerCount> nearestOpponent;
  nearestOpponent.fill(kNoWalk);
  ForEachPlayerPair(fields, cells, [&](int p, int q, const WalkField&, const WalkField::Nearest& nearest) {
    // Recorded before the test below, so that a pair without a walk is still listed for
    // unreachable() to find.
    report.pairs.push_back({p, q, ReachOf(nearest.length)});
    if (nearest.length == kNoWalk) return;
    // One pair serves both its players: lengths of 40 for (0,1), 30 for (0,2) and 50 for (1,2)
    // leave leasts of 30, 40 and 30.
    for (const int player : {p, q}) {
      WalkLength& least = nearestOpponent[static_cast<std::size_t>(player)];
      if (least == kNoWalk || nearest.length < least) least = nearest.length;
    }
  });
  report.nearestOpponent = RowOf({}, nearestOpponent, compared, options.tolerancePercent);

  for (const auto& [kind, kindCells] : cells.neutral) {
    std::array<WalkLength, kPlayerCount> lengths;
    lengths.fill(kNoWalk);
    for (std::size_t p = 0; p < kPlayerCount; ++p)
      if (fields[p]) lengths[p] = fields[p]->nearestOf(kindCells).length;
    report.neutral.push_back(RowOf(kind, lengths, compared, options.tolerancePercent));
  }
  return report;
}

std::vector<PlayerWalk> ShortestPlayerWalks(const LevelImage& map, const PassableBands& passable) {
  const StandingCells cells = StandingCellsOf(map);
  const auto grid = std::make_unique<WalkGrid>(WalkGridOf(map, passable));
  // Every player with objects takes part here, and the walks are kept because walkTo is asked for
  // their cells below.
  const auto fields = FieldsOf(*grid, cells, OwnersOf(cells), WalkField::Keep::Walks);
  std::vector<PlayerWalk> walks;
  ForEachPlayerPair(fields, cells, [&](int p, int q, const WalkField& field, const WalkField::Nearest& nearest) {
    // No cell of q was reached, so there is nothing to trace and the pair is left out, whereas
    // MeasureReach lists it without a length.
    if (nearest.cell < 0) return;
    PlayerWalk walk{p, q, {}, LengthInCells(nearest.length)};
    for (const int cell : field.walkTo(nearest.cell)) walk.cells.push_back(CellAt(cell));
    walks.push_back(std::move(walk));
  });
  return walks;
}

}  // namespace tellurin
