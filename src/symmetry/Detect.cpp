#include "symmetry/Detect.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "symmetry/Counted.h"
#include "symmetry/LandMirror.h"
#include "symmetry/OwnerShares.h"
#include "symmetry/PlayersAndBands.h"

namespace tellurin {

namespace {

constexpr int kPositions = 256 * 256;

// Gives each position its own number from 0 to 65535, provided both coordinates lie in 0..255: x
// 3, y 2 gives 515. The numbers index tables of kPositions entries, so a larger coordinate would
// run into another row or past the end.
int PositionKey(Position p) { return p.y * 256 + p.x; }

// The objects standing at each position: the first slot there and, for each
// slot, the next one at the same position.
class ObjectsByPosition {
 public:
  // Each slot is put in front of the chain at its position, so walking the slots backwards leaves
  // every chain in ascending order. With slots 4 and 9 on one spot, first_ holds 4, next_[4] holds
  // 9 and next_[9] holds -1, the end. Empty slots join no chain.
  explicit ObjectsByPosition(const LevelImage& map) : first_(kPositions, -1), next_(kSlotCount, -1) {
    for (int s = kSlotCount - 1; s >= 0; --s) {
      const ConstObjectRecord record = map.slot(s);
      if (record.isEmpty()) continue;
      const int key = PositionKey({record.PosX(), record.PosY()});
      next_[static_cast<std::size_t>(s)] = first_[static_cast<std::size_t>(key)];
      first_[static_cast<std::size_t>(key)] = s;
    }
  }
  // Visits the lowest slot first, and visits nothing where no object stands. The lookup of owners
  // below relies on that order to settle which object counts.
  template <typename Visit>
  void forEachAt(Position p, Visit visit) const {
    for (int s = first_[static_cast<std::size_t>(PositionKey(p))]; s >= 0; s = next_[static_cast<std::size_t>(s)])
      visit(s);
  }

 private:
  std::vector<int> first_;
  std::vector<int> next_;
};

// votes[from][to]: how often a copy of a `from` object is owned by `to`.
using OwnerVotes = std::array<std::array<int, kPlayerCount>, kPlayerCount>;

struct InferredOwners {
  OwnerMap owners = kStartOwnerMap;
  OwnerVotes votes{};
};

InferredOwners InferOwners(const LevelImage& map, const ObjectsByPosition& objects, SymmetryFamily family,
                           KnownMode mode) {
  InferredOwners inferred;
  OwnerMap& owners = inferred.owners;
  OwnerVotes& votes = inferred.votes;
  const std::span<const Transform> transforms = mode->transforms(family);
  // The owner of the first player's object of a kind at a spot, -1 for none;
  // asked once per spot and kind, however many objects stand on one spot.
  std::unordered_map<std::uint32_t, int> ownerAt;
  const auto firstOwnerAt = [&](Position spot, ConstObjectRecord like) {
    const std::uint32_t key = static_cast<std::uint32_t>(PositionKey(spot)) << 16 |
                              static_cast<std::uint32_t>(like.Type()) << 8 | like.Subtype();
    const auto known = ownerAt.try_emplace(key, -1);
    int& owner = known.first->second;
    if (known.second)
      objects.forEachAt(spot, [&](int slot) {
        const ConstObjectRecord other = map.slot(slot);
        if (owner < 0 && OwnedByPlayer(other) && other.Type() == like.Type() && other.Subtype() == like.Subtype())
          owner = other.Owner();
      });
    return owner;
  };
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    const Position at{record.PosX(), record.PosY()};
    if (record.isEmpty() || !OwnedByPlayer(record) || !mode->inObjectSource(family, at)) continue;
    // Copy k of an object owned by o is owned by owners applied k times to o.
    int previous = record.Owner();
    for (const Transform transform : transforms) {
      const Position copy = TransformPosition(transform, at);
      if (copy == at) break;  // no copy stands on its own original
      const int owner = firstOwnerAt(copy, record);
      if (owner < 0) break;
      ++votes[static_cast<std::size_t>(previous)][static_cast<std::size_t>(owner)];
      previous = owner;
    }
  }
  for (std::size_t from = 0; from < votes.size(); ++from) {
    const auto& row = votes[from];
    const auto most = std::max_element(row.begin(), row.end());
    if (*most > 0) owners[from] = static_cast<std::uint8_t>(most - row.begin());
  }
  return inferred;
}

// Among the owner maps the votes fit as well as the inferred one (a colour
// with votes to any of those it has most votes for, a colour without to any
// colour), the first that shares the sectors fairly, each colour's inferred
// owner tried first; nullopt when none does.
std::optional<OwnerMap> FairOwnersFitting(const InferredOwners& inferred, const PlayerSet& players, int sectors) {
  std::array<std::vector<std::uint8_t>, kPlayerCount> choices;
  for (std::size_t from = 0; from < choices.size(); ++from) {
    const auto& row = inferred.votes[from];
    const int most = *std::max_element(row.begin(), row.end());
    choices[from].push_back(inferred.owners[from]);
    for (std::uint8_t to = 0; to < kPlayerCount; ++to)
      if (to != inferred.owners[from] && row[to] == most) choices[from].push_back(to);
  }
  // Every combination, the first colour's choice changing slowest.
  std::array<std::size_t, kPlayerCount> pick{};
  while (true) {
    OwnerMap owners;
    for (std::size_t from = 0; from < owners.size(); ++from) owners[from] = choices[from][pick[from]];
    if (ShareOutSectors(players, sectors, owners).fair()) return owners;
    std::size_t at = kPlayerCount;
    while (at > 0 && ++pick[at - 1] == choices[at - 1].size()) pick[--at] = 0;
    if (at == 0) return std::nullopt;
  }
}

// For each family and mode, the number (row * 128 + column) of the cell whose
// height Mirror copies onto each cell: the cell that stands for its place.
using SourceNumbers = std::vector<std::uint16_t>;
// Learns the sources by experiment: every cell gets its own number as its height, SymmetrizeLand
// copies the heights, and what each cell then holds tells where it came from. This keeps the
// tables in step with the real copying. The numbers reach 128 * 128 - 1 = 16383 and fit 16 bits.
// All tables are built on the first call and kept.
const SourceNumbers& LandSources(SymmetryFamily family, KnownMode mode) {
  static const std::vector<SourceNumbers> all = [] {
    std::vector<SourceNumbers> tables;
    for (const SymmetryFamily f : {SymmetryFamily::Mirror, SymmetryFamily::Turn}) {
      for (int m = 0; m < kModeCount; ++m) {
        // A fresh image for each mode, since the copying overwrites the numbers.
        LevelImage numbered;
        for (int r = 0; r < kMapCells; ++r)
          for (int c = 0; c < kMapCells; ++c) numbered.setHeight(r, c, static_cast<std::uint16_t>(r * kMapCells + c));
        SymmetrizeLand(numbered, f, m);
        SourceNumbers sources(kMapCells * kMapCells);
        for (int r = 0; r < kMapCells; ++r)
          for (int c = 0; c < kMapCells; ++c)
            sources[static_cast<std::size_t>(r * kMapCells + c)] = numbered.height(r, c);
        tables.push_back(std::move(sources));
      }
    }
    return tables;
  }();
  // The Mirror tables come first, one for each mode, followed by the Turn tables, as the building
  // loops add them.
  return all[static_cast<std::size_t>((family == SymmetryFamily::Turn ? kModeCount : 0) + mode)];
}

// Sets of ids joined a pair at a time (union-find, with path halving).
class Groups {
 public:
  explicit Groups(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }
  std::size_t root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void join(std::size_t a, std::size_t b) { parent_[root(a)] = root(b); }
  int count() {
    int n = 0;
    for (std::size_t i = 0; i < parent_.size(); ++i) n += root(i) == i ? 1 : 0;
    return n;
  }

 private:
  std::vector<std::size_t> parent_;
};

// A symmetry broken at more object places than this is far from the level
// whatever caused them; its places are counted as they are. (Looking for
// moved objects among thousands of broken places, in a level that has another
// symmetry or none, took most of the time of detection.)
constexpr std::size_t kMovesLookedForAtMost = 64;

// Whether two positions lie within kMovedReach of each other, as UnitsApart
// rounds: the square of the distance below 16.5 squared.
bool WithinMovedReach(Position a, Position b) {
  const auto wrapped = [](int u, int v) {
    const int d = u > v ? u - v : v - u;
    return std::min(d, 256 - d);
  };
  const int dx = wrapped(a.x, b.x);
  const int dy = wrapped(a.y, b.y);
  return 4 * (dx * dx + dy * dy) < (2 * kMovedReach + 1) * (2 * kMovedReach + 1);
}

// The places of objects that break a symmetry with these transforms, where
// one object moved counts once: it leaves a place where it stands and one
// where it (or its copy) belongs, and a link that names it broken.
int BrokenObjectPlaces(const LevelImage& map, const SymmetryReport& report, std::span<const Transform> transforms) {
  // A spot's place is named by the least key among it and its images.
  const auto placeOf = [&](Position p) {
    int key = PositionKey(p);
    for (const Transform t : transforms) key = std::min(key, PositionKey(TransformPosition(t, p)));
    return key;
  };
  // The broken spots: where an object with a missing copy, a stray object or
  // a linking object with an unpaired link stands, with the kind of object the
  // spot should hold.
  struct Spot {
    Position at;
    int kind;  // Type * 256 + Subtype
    int place = 0;
  };
  // Counted as they are first: most symmetries tried on a level are far from it.
  std::vector<bool> brokenSpot(kPositions, false);
  int distinct = 0;
  const auto mark = [&](Position p) {
    const auto key = static_cast<std::size_t>(placeOf(p));
    if (!brokenSpot[key]) ++distinct;
    brokenSpot[key] = true;
  };
  for (const MissingCopy& missing : report.missingCopies) mark(missing.position);
  for (const StrayObject& stray : report.strayObjects) mark(stray.position);
  for (const UnpairedLink& link : report.unpairedLinks) mark(PositionOf(map.slot(link.slot)));
  const std::size_t moveable = report.missingCopies.size() + report.strayObjects.size();
  if (distinct > static_cast<int>(kMovesLookedForAtMost) || moveable > 4 * kMovesLookedForAtMost) return distinct;

  const auto kindOf = [&](int slot) { return map.slot(slot).Type() * 256 + map.slot(slot).Subtype(); };
  std::vector<Spot> spots;
  for (const MissingCopy& missing : report.missingCopies) spots.push_back({missing.position, kindOf(missing.slot)});
  for (const StrayObject& stray : report.strayObjects) spots.push_back({stray.position, kindOf(stray.slot)});
  for (const UnpairedLink& link : report.unpairedLinks) spots.push_back({PositionOf(map.slot(link.slot)), -1});
  std::vector<int> keys;
  for (Spot& spot : spots) keys.push_back(spot.place = placeOf(spot.at));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  const auto idOf = [&](int key) {
    return static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
  };

  // A link broken by the object it names is one place with that object's, when that is broken.
  Groups groups(keys.size());
  std::vector<bool> brokenPlace(keys.size(), false);
  for (std::size_t i = 0; i < moveable; ++i) brokenPlace[idOf(spots[i].place)] = true;
  for (std::size_t i = 0; i < report.unpairedLinks.size(); ++i) {
    const UnpairedLink& link = report.unpairedLinks[i];
    if (link.target < 0 || map.slot(link.target).isEmpty()) continue;
    const int targetPlace = placeOf(PositionOf(map.slot(link.target)));
    const auto target = std::lower_bound(keys.begin(), keys.end(), targetPlace);
    if (target != keys.end() && *target == targetPlace && brokenPlace[static_cast<std::size_t>(target - keys.begin())])
      groups.join(idOf(spots[moveable + i].place), static_cast<std::size_t>(target - keys.begin()));
  }
  const int places = groups.count();

  // An object moved: two broken places, with a spot of one kind in each near
  // each other in some pair of their images. Each such pair is one place;
  // a place is paired once, so that objects moved side by side count each.
  std::vector<bool> paired(keys.size(), false);
  int pairs = 0;
  for (std::size_t i = 0; i < moveable; ++i) {
    const std::size_t mine = groups.root(idOf(spots[i].place));
    for (std::size_t j = 0; j < moveable && !paired[mine]; ++j) {
      const std::size_t theirs = groups.root(idOf(spots[j].place));
      if (theirs == mine || paired[theirs] || spots[j].kind != spots[i].kind) continue;
      bool near = WithinMovedReach(spots[i].at, spots[j].at);
      for (const Transform t : transforms)
        near = near || WithinMovedReach(spots[i].at, TransformPosition(t, spots[j].at));
      if (!near) continue;
      paired[mine] = paired[theirs] = true;
      ++pairs;
    }
  }
  return places - pairs;
}

}  // namespace

BrokenPlaces PlacesBreaking(const LevelImage& map, const SymmetryReport& report, SymmetryFamily family,
                            KnownMode mode) {
  BrokenPlaces places;
  const SourceNumbers& sources = LandSources(family, mode);
  std::vector<bool> brokenCell(sources.size(), false);
  for (const MapCell& cell : report.differingCellList) {
    const std::uint16_t source = sources[static_cast<std::size_t>(cell.row * kMapCells + cell.column)];
    if (!brokenCell[source]) ++places.cells;
    brokenCell[source] = true;
  }
  places.objects = BrokenObjectPlaces(map, report, mode->transforms(family));
  return places;
}

// Four-way modes come before two-way ones, and within each group Mirror comes before Turn. The
// order matters, as DetectSymmetry keeps the earlier of two equally good choices.
const std::vector<SymmetryChoice>& DetectionOrder() {
  static const std::vector<SymmetryChoice> order = [] {
    std::vector<SymmetryChoice> choices;
    for (const bool fourWay : {true, false})
      for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn})
        for (const SymmetryMode& mode : SymmetryModes())
          if (mode.fourWay == fourWay) choices.push_back({family, mode});
    return choices;
  }();
  return order;
}

namespace {

// The level checked in one symmetry, its owners inferred: of the owner maps
// that fit it equally well, one that shares the sectors fairly where there is one.
Detection TryChoice(const LevelImage& map, const ObjectsByPosition& objects, SymmetryChoice choice,
                    SymmetryReport* report) {
  const InferredOwners inferred = InferOwners(map, objects, choice.family, choice.mode);
  const auto tryOwners = [&](const OwnerMap& owners, SymmetryReport& check) {
    Detection tried{choice.family, choice.mode, owners, {}, {}};
    check = CheckSymmetryOnly(map, tried.family, tried.mode, tried.owners);
    tried.counts = CountsOf(check);
    tried.places = PlacesBreaking(map, check, tried.family, tried.mode);
    return tried;
  };
  SymmetryReport check;
  Detection tried = tryOwners(inferred.owners, check);
  const PlayerSet players = SourcePlayers(map, choice.family, choice.mode);
  if (!ShareOutSectors(players, SectorCount(choice.mode), inferred.owners).fair()) {
    if (const std::optional<OwnerMap> fair = FairOwnersFitting(inferred, players, SectorCount(choice.mode))) {
      SymmetryReport fairCheck;
      Detection fairTried = tryOwners(*fair, fairCheck);
      if (fairTried.places.total() <= tried.places.total()) {
        tried = fairTried;
        check = std::move(fairCheck);
      }
    }
  }
  if (report != nullptr) *report = std::move(check);
  return tried;
}

}  // namespace

OwnerMap InferOwners(const LevelImage& map, SymmetryFamily family, KnownMode mode) {
  return TryChoice(map, ObjectsByPosition(map), {family, mode}, nullptr).owners;
}

Detection DetectSymmetry(const LevelImage& map, SymmetryReport* bestReport) {
  const ObjectsByPosition objects(map);
  Detection best;
  bool first = true;
  for (const SymmetryChoice& choice : DetectionOrder()) {
    SymmetryReport report;
    const Detection tried = TryChoice(map, objects, choice, &report);
    if (first || tried.places.total() < best.places.total()) {
      best = tried;
      if (bestReport != nullptr) *bestReport = std::move(report);
    }
    first = false;
    if (best.symmetrical()) break;
  }
  if (bestReport != nullptr) bestReport->stackedDoubles = FindStackedDoubles(map);
  return best;
}

std::string DetectionText(const Detection& detection) {
  return std::string(FamilyName(detection.family)) + ", " + detection.mode->caption + ", owners " +
         OwnerMapLetters(detection.owners);
}

std::string CountsText(const Detection& detection) {
  return Counted(detection.places.cells, "cell", "cells") + ", " +
         Counted(detection.places.objects, "object", "objects");
}

// A full fit gives just the choice and its owners; otherwise the closest choice is named together
// with its counts.
std::string DetectionVerdict(const Detection& detection) {
  if (detection.symmetrical()) return DetectionText(detection);
  return "not symmetrical; closest: " + DetectionText(detection) + ": " + CountsText(detection);
}

// Like the verdict but without the counts.
std::string DetectionBrief(const Detection& detection) {
  return (detection.symmetrical() ? "" : "closest: ") + DetectionText(detection);
}

}  // namespace tellurin
