// Whatever the check calls symmetrical, Mirror (Turn) with the same settings
// leaves as it is: the same land, the same objects, every link naming the same
// object (slots may be laid out anew). Levels are made symmetrical by Mirror,
// then their links are changed, across axes, into other sectors and to
// records on the symmetry lines, or one byte of a record is.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "TestLevels.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

using test::RandomLevel;

// A record's bytes without its links. (Strings, not vectors of bytes: GCC 12
// warns wrongly about comparing those.)
std::string WithoutLinks(ConstObjectRecord record) {
  std::string bytes(record.bytes().begin(), record.bytes().end());
  if (record.isLinked())
    std::fill(bytes.begin() + field::Links, bytes.begin() + field::Links + 2 * field::LinkCount, '\0');
  return bytes;
}

// The objects as a sorted list, each with the objects its links name:
// equal for two tables that hold the same objects linked alike.
std::vector<std::string> ObjectsAndLinks(const LevelImage& map) {
  std::vector<std::string> objects;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty()) continue;
    std::string key = WithoutLinks(record);
    if (record.isLinked()) {
      for (int e = 0; e < field::LinkCount; ++e) {
        const int value = record.Links(e);
        const bool names = value >= 1 && value <= kSlotCount && !map.slot(value - 1).isEmpty();
        // The object a link names, or none.
        key.push_back(names ? '1' : '0');
        if (names) key.append(WithoutLinks(map.slot(value - 1)));
      }
    }
    objects.push_back(std::move(key));
  }
  std::sort(objects.begin(), objects.end());
  return objects;
}

// A random level with a few objects on the symmetry lines and links to objects anywhere.
LevelImage LinkedLevel(std::mt19937& random, std::uint32_t seed) {
  LevelImage map = RandomLevel(seed, 40);
  std::vector<int> used;
  for (int s = 0; s < kSlotCount; ++s)
    if (!map.slot(s).isEmpty()) used.push_back(s);
  std::uniform_int_distribution<int> roll(0, 9);
  for (const int s : used) {
    ObjectRecord record = map.slot(s);
    const int where = roll(random);
    if (where == 0) record.setPosY(record.PosX());                                   // on the backslash line
    if (where == 1) record.setPosY(static_cast<std::uint8_t>(255 - record.PosX()));  // on the slash line
    if (!record.isLinked()) continue;
    for (int e = 0; e < field::LinkCount; ++e) {
      const int kind = roll(random);
      const int target = used[std::uniform_int_distribution<std::size_t>(0, used.size() - 1)(random)] + 1;
      record.setLinks(e, static_cast<std::uint16_t>(kind < 4 ? 0 : kind < 9 ? target : 2001 + kind));
    }
  }
  return map;
}

// Points one link of a linked record somewhere else: another object or nowhere.
void ChangeOneLink(LevelImage& map, std::mt19937& random) {
  std::vector<int> linked, used;
  for (int s = 0; s < kSlotCount; ++s) {
    if (map.slot(s).isEmpty()) continue;
    used.push_back(s);
    if (map.slot(s).isLinked()) linked.push_back(s);
  }
  if (linked.empty()) return;
  const int s = linked[std::uniform_int_distribution<std::size_t>(0, linked.size() - 1)(random)];
  const int e = std::uniform_int_distribution<int>(0, field::LinkCount - 1)(random);
  const bool nowhere = std::uniform_int_distribution<int>(0, 3)(random) == 0;
  const int target = used[std::uniform_int_distribution<std::size_t>(0, used.size() - 1)(random)] + 1;
  map.slot(s).setLinks(e, static_cast<std::uint16_t>(nowhere ? 0 : target));
}

// Sets one byte of one record, in any field, to another value: Mirror writes
// every byte of a copy, so the check must see a change anywhere.
void ChangeOneByte(LevelImage& map, std::mt19937& random) {
  std::vector<int> used;
  for (int s = 0; s < kSlotCount; ++s)
    if (!map.slot(s).isEmpty()) used.push_back(s);
  if (used.empty()) return;
  const int s = used[std::uniform_int_distribution<std::size_t>(0, used.size() - 1)(random)];
  const auto at = std::uniform_int_distribution<std::size_t>(0, kSlotSize - 1)(random);
  std::uint8_t& byte = map.slot(s).bytes()[at];
  byte = static_cast<std::uint8_t>(byte + std::uniform_int_distribution<int>(1, 255)(random));
}

struct Settings {
  SymmetryFamily family;
  int mode;
};

class CheckAgreesWithMirror : public testing::TestWithParam<Settings> {};

TEST_P(CheckAgreesWithMirror, ASymmetricalLevelIsLeftAsItIs) {
  const Settings settings = GetParam();
  const OwnerMap owners = kStartOwnerMap;
  int symmetricalSeen = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed * 7919 + static_cast<std::uint32_t>(settings.mode));
    std::optional<MapRegion> region;
    if (seed % 3 == 0) {
      std::uniform_int_distribution<int> cell(0, kMapCells - 1);
      // Shifted, so that some regions wrap round the map's edges.
      region = ShiftedRegion(RegionBetween({cell(random), cell(random)}, {cell(random), cell(random)}),
                             seed % 2 == 0 ? 0 : cell(random), seed % 2 == 0 ? 0 : cell(random));
    }
    const MirrorOptions options{.mode = settings.mode, .owners = owners, .family = settings.family, .region = region};
    LevelImage level = LinkedLevel(random, seed);
    // Symmetrical as a whole first, then (mostly) one link changed.
    MirrorOptions whole = options;
    whole.region.reset();
    if (!MirrorLevel(level, whole).ok) continue;
    if (seed % 4 != 0) ChangeOneLink(level, random);
    if (seed % 8 == 4) ChangeOneByte(level, random);

    const AffectedArea area = options.area();
    SymmetryReport report = CheckSymmetry(level, settings.family, settings.mode, owners, area);
    if (region) LimitToArea(report, level, area);
    if (!report.symmetrical()) continue;
    ++symmetricalSeen;
    LevelImage mirrored = level;
    ASSERT_TRUE(MirrorLevel(mirrored, options).ok);
    SCOPED_TRACE("seed " + std::to_string(seed) + (region ? ", region " + RegionText(*region) : ""));
    EXPECT_TRUE(std::equal(level.heightMap().begin(), level.heightMap().end(), mirrored.heightMap().begin()));
    const auto before = ObjectsAndLinks(level);
    const auto after = ObjectsAndLinks(mirrored);
    std::vector<std::string> changed;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    EXPECT_TRUE(changed.empty()) << changed.size() << " objects or links differ after Mirror; the first at ("
                                 << int(std::uint8_t(changed.front()[field::PosX])) << ", "
                                 << int(std::uint8_t(changed.front()[field::PosY])) << "), type "
                                 << int(std::uint8_t(changed.front()[field::Type]));
  }
  EXPECT_GT(symmetricalSeen, 10);  // the property was put to the test
}

std::vector<Settings> EveryModeInBothFamilies() {
  std::vector<Settings> all;
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn})
    for (int mode = 0; mode < 6; ++mode) all.push_back({family, mode});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CheckAgreesWithMirror, testing::ValuesIn(EveryModeInBothFamilies()),
                         [](const testing::TestParamInfo<Settings>& info) {
                           return std::string(info.param.family == SymmetryFamily::Turn ? "Turn" : "Mirror") +
                                  std::to_string(info.param.mode);
                         });

}  // namespace
}  // namespace tellurin
