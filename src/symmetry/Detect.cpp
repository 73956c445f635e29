/*
 * Finds the symmetry that a level comes closest to. Each combination of family and mode is tried
 * in a fixed order: the owner mapping is inferred by votes from the objects themselves, the level
 * is checked with that mapping, and the breaches found are reduced to a number of broken places.
 * The choice with the fewest places wins, an earlier one winning a tie, and the search stops at
 * the first choice that fits fully. The remaining functions put the result into words.
 */
#include "symmetry/Detect.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "symmetry/Counted.h"
#include "symmetry/LandMirror.h"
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

// Looks from each player's object in the source area to the places where its copies should stand,
// and lets the owners found there vote on which owner follows which.
OwnerMap InferOwners(const LevelImage& map, const ObjectsByPosition& objects, SymmetryFamily family, KnownMode mode) {
  OwnerMap owners = kStartOwnerMap;
  const std::span<const Transform> transforms = mode->transforms(family);
  // votes[from][to]: how often a copy of a `from` object is owned by `to`.
  std::array<std::array<int, kPlayerCount>, kPlayerCount> votes{};
  // The owner of the first player's object of a kind at a spot, -1 for none;
  // asked once per spot and kind, however many objects stand on one spot.
  std::unordered_map<std::uint32_t, int> ownerAt;
  const auto firstOwnerAt = [&](Position spot, ConstObjectRecord like) {
    // Packs the lookup into 32 bits: the position in the upper 16, then 8 for the type and 8 for
    // the subtype.
    const std::uint32_t key = static_cast<std::uint32_t>(PositionKey(spot)) << 16 |
                              static_cast<std::uint32_t>(like.Type()) << 8 | like.Subtype();
    // try_emplace inserts -1 only if the key is new and reports which case it was. A spot searched
    // without success therefore keeps its -1 and is not searched again.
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
    // The votes form a chain: if an object of owner 0 has copies owned by 1, 3 and 2, the votes
    // are 0 to 1, 1 to 3 and 3 to 2. A missing copy ends the chain, because the next vote would
    // have no owner to start from.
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
    // max_element returns the first of equal maxima, so a tie goes to the lower owner number. An
    // owner without votes keeps its entry from kStartOwnerMap.
    const auto most = std::max_element(row.begin(), row.end());
    if (*most > 0) owners[from] = static_cast<std::uint8_t>(most - row.begin());
  }
  return owners;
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

}  // namespace

// Counts places rather than single breaches. A cell and its images are one place, so a place
// broken at three of its images counts once; otherwise a four-way mode, with more images to each
// place, would score worse than a two-way one for the same damage.
BrokenPlaces PlacesBreaking(const LevelImage& map, const SymmetryReport& report, SymmetryFamily family, KnownMode mode) {
  BrokenPlaces places;
  const SourceNumbers& sources = LandSources(family, mode);
  std::vector<bool> brokenCell(sources.size(), false);
  for (const MapCell& cell : report.differingCellList) {
    const std::uint16_t source = sources[static_cast<std::size_t>(cell.row * kMapCells + cell.column)];
    // The count is raised before the flag is set, so just the first differing cell of a place adds
    // to it.
    if (!brokenCell[source]) ++places.cells;
    brokenCell[source] = true;
  }
  // A spot's place is named by the least key among it and its images.
  const std::span<const Transform> transforms = mode->transforms(family);
  // Any image of a spot leads to the same name: if a spot and its only image have the keys 515 and
  // 900, both are named 515.
  const auto placeOf = [&](Position p) {
    int key = PositionKey(p);
    for (const Transform t : transforms) key = std::min(key, PositionKey(TransformPosition(t, p)));
    return key;
  };
  std::vector<bool> brokenSpot(kPositions, false);
  const auto count = [&](Position p) {
    const int key = placeOf(p);
    if (!brokenSpot[static_cast<std::size_t>(key)]) ++places.objects;
    brokenSpot[static_cast<std::size_t>(key)] = true;
  };
  // The three lists share one set of flags, so a spot that has both a missing copy and an unpaired
  // link still counts once.
  for (const MissingCopy& missing : report.missingCopies) count(missing.position);
  for (const StrayObject& stray : report.strayObjects) count(stray.position);
  for (const UnpairedLink& link : report.unpairedLinks) count({map.slot(link.slot).PosX(), map.slot(link.slot).PosY()});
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

// Builds the index of positions for this one call; DetectSymmetry builds it once and shares it
// among all its tries.
OwnerMap InferOwners(const LevelImage& map, SymmetryFamily family, KnownMode mode) {
  return InferOwners(map, ObjectsByPosition(map), family, mode);
}

// bestReport may be null; otherwise it receives the full report of the winning choice.
Detection DetectSymmetry(const LevelImage& map, SymmetryReport* bestReport) {
  const ObjectsByPosition objects(map);
  Detection best;
  bool first = true;
  for (const SymmetryChoice& choice : DetectionOrder()) {
    Detection tried{choice.family, choice.mode, InferOwners(map, objects, choice.family, choice.mode), {}, {}};
    SymmetryReport report = CheckSymmetryOnly(map, tried.family, tried.mode, tried.owners);
    // The counts and places must be taken from the report before it may be moved into bestReport
    // below.
    tried.counts = CountsOf(report);
    tried.places = PlacesBreaking(map, report, tried.family, tried.mode);
    // The strict comparison keeps the earlier choice on a tie: with totals of 40, 12 and 12 the
    // second stays. The first try is accepted whatever its total, since best holds no real result
    // yet.
    if (first || tried.places.total() < best.places.total()) {
      best = tried;
      if (bestReport != nullptr) *bestReport = std::move(report);
    }
    first = false;
    if (best.symmetrical()) break;
  }
  // Filled in once after the search, as the stacked doubles are found from the map alone and do
  // not depend on the choice.
  if (bestReport != nullptr) bestReport->stackedDoubles = FindStackedDoubles(map);
  return best;
}

std::string DetectionText(const Detection& detection) {
  return std::string(FamilyName(detection.family)) + ", " + detection.mode->caption + ", owners " +
         OwnerMapLetters(detection.owners);
}

// The numbers are broken places, so they can be lower than the number of differing cells or
// objects in the report.
std::string CountsText(const Detection& detection) {
  return Counted(detection.places.cells, "cell", "cells") + ", " + Counted(detection.places.objects, "object", "objects");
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
