#include "level/SampleLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "level/FileState.h"
#include "level/OwnerName.h"
#include "symmetry/Detect.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

std::uint64_t Checksum(const LevelImage& level) { return HashBytes(level.bytes().data(), kLevelSize); }

// The bytes are part of what the program promises: the README's pictures and
// every designer's "seed 7" are this level. A change of the generator is a
// new sample, and this number changes with it on purpose.
TEST(SampleLevel, TheSameSeedGivesTheSameBytes) {
  EXPECT_EQ(Checksum(MakeSampleLevel()), 12155523221458395740u);
  EXPECT_TRUE(MakeSampleLevel(kSampleSeed) == MakeSampleLevel());
  EXPECT_FALSE(MakeSampleLevel(8) == MakeSampleLevel(7));
}

// Hills and water, the four players and neutral objects, links that name
// objects of the table, and the design's zeros after the table.
TEST(SampleLevel, HasSomethingForEveryCommandToShow) {
  for (const std::uint32_t seed : {kSampleSeed, 1u, 12u, 4000000000u}) {
    SCOPED_TRACE(seed);
    const LevelImage level = MakeSampleLevel(seed);
    int water = 0;
    int land = 0;
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) (level.height(r, c) == 0 ? water : land)++;
    EXPECT_GT(water, kMapCells * kMapCells / 5);
    EXPECT_GT(land, kMapCells * kMapCells / 5);

    std::set<int> owners;
    int objects = 0;
    int links = 0;
    for (int s = 0; s < kSlotCount; ++s) {
      const ConstObjectRecord record = level.slot(s);
      if (record.isEmpty()) continue;
      ++objects;
      owners.insert(record.Owner());
      if (!record.isLinked()) continue;
      for (int i = 0; i < field::LinkCount; ++i) {
        const int entry = record.Links(i);
        if (entry == 0) continue;
        ++links;
        EXPECT_FALSE(level.slot(entry - 1).isEmpty()) << "slot " << s << " links to an empty slot";
      }
    }
    EXPECT_EQ(owners, (std::set<int>{kOwnerBlue, kOwnerRed, kOwnerYellow, kOwnerGreen, kOwnerNeutral}));
    EXPECT_GE(links, 3);
    EXPECT_LE(objects, 500) << "every four-way mode must find room for its copies";
    const auto tail = level.bytes().subspan(kObjectTableEnd);
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

// Symmetrical in no mode of either family, whatever the owners; Mirror and
// Turn succeed in every mode and leave it symmetrical.
TEST(SampleLevel, IsNotSymmetricalYetAndEveryModeMakesItSo) {
  const LevelImage sample = MakeSampleLevel();
  EXPECT_FALSE(DetectSymmetry(sample).symmetrical());
  for (const SymmetryFamily family : {SymmetryFamily::Mirror, SymmetryFamily::Turn}) {
    for (const SymmetryMode& mode : SymmetryModes()) {
      SCOPED_TRACE(std::string(FamilyName(family)) + " " + mode.name);
      EXPECT_GT(CheckSymmetry(sample, family, mode, InferOwners(sample, family, mode)).differingCells, 0);
      LevelImage level = sample;
      const MirrorResult result = MirrorLevel(level, {.mode = mode.index, .family = family});
      ASSERT_TRUE(result.ok) << result.error;
      EXPECT_TRUE(CheckSymmetry(level, family, mode, kStartOwnerMap).symmetrical());
    }
  }
}

}  // namespace
}  // namespace tellurin
