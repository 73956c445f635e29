#include "symmetry/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestLevels.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {
namespace {

using test::PutObject;
using test::RandomLevel;

constexpr SymmetryFamily kFamilies[] = {SymmetryFamily::Mirror, SymmetryFamily::Turn};

TEST(ParseRegion, TakesFourCellNumbersInOrder) {
  struct Case {
    const char* text;
    std::optional<MapRegion> expected;
  };
  const Case cases[] = {
      {"0,0,127,127", MapRegion{}},
      {"10,20,30,40", MapRegion{10, 20, 30, 40}},
      {"5,5,5,5", MapRegion{5, 5, 5, 5}},
      {"10,20,9,40", std::nullopt},   // rows the wrong way round
      {"10,41,30,40", std::nullopt},  // columns the wrong way round
      {"0,0,128,127", std::nullopt},  // off the map
      {"-1,0,5,5", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1,2,3,4,5", std::nullopt},
      {"1, 2,3,4", std::nullopt},
      {"1,2,3,4x", std::nullopt},
      {"", std::nullopt},
      {"99999999999,0,0,0", std::nullopt},
      {"-0,0,5,5", std::nullopt},  // digits only
      {"0,+0,5,5", std::nullopt},
      // Past 127 a region goes on across the map's edge, at most 128 cells each way.
      {"120,0,131,10", MapRegion{120, 0, 131, 10}},
      {"0,100,10,200", MapRegion{0, 100, 10, 200}},
      {"5,0,132,10", MapRegion{0, 0, 127, 10}},  // every row: from row 0
      {"10,0,138,5", std::nullopt},              // 129 rows
      {"128,0,130,5", std::nullopt},             // starts off the map
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRegion(c.text), c.expected) << c.text;
}

// Some regions, plain and wrapping round one or both edges.
const MapRegion kSomeRegions[] = {
    {0, 0, 127, 127},     {10, 20, 30, 40},     {120, 0, 131, 10}, {0, 100, 10, 200},
    {114, 114, 144, 144}, {127, 127, 128, 128}, {64, 3, 191, 3},   {0, 120, 127, 135},
};

TEST(MapRegion, WrapsRoundTheMapEdgesAndItsPiecesCoverIt) {
  for (const MapRegion& region : kSomeRegions) {
    SCOPED_TRACE(RegionText(region));
    std::size_t count = 0;
    const std::array<MapRegion, 4> pieces = region.pieces(count);
    int inside = 0;
    for (int r = 0; r < kMapCells; ++r) {
      for (int c = 0; c < kMapCells; ++c) {
        const bool wraps = (r - region.firstRow + kMapCells) % kMapCells <= region.lastRow - region.firstRow &&
                           (c - region.firstColumn + kMapCells) % kMapCells <= region.lastColumn - region.firstColumn;
        ASSERT_EQ(region.contains({r, c}), wraps) << r << "," << c;
        const int covering = static_cast<int>(
            std::count_if(pieces.begin(), pieces.begin() + static_cast<long>(count), [&](const MapRegion& p) {
              return p.contains({r, c});
            }));
        ASSERT_EQ(covering, wraps ? 1 : 0) << r << "," << c;
        inside += wraps;
      }
    }
    EXPECT_EQ(inside, (region.lastRow - region.firstRow + 1) * (region.lastColumn - region.firstColumn + 1));
    for (std::size_t i = 0; i < count; ++i) EXPECT_FALSE(pieces[i].wraps());
  }
  EXPECT_EQ(RegionText({120, 0, 131, 10}), "rows 120-127 and 0-3, columns 0-10");
  EXPECT_EQ(RegionText({127, 5, 128, 5}), "rows 127 and 0, column 5");
}

TEST(TransformRegion, CarriesEveryCellAndNoOther) {
  constexpr Transform kTransforms[] = {Transform::VerticalMirror,  Transform::HorizontalMirror, Transform::HalfTurn,
                                       Transform::BackslashMirror, Transform::SlashMirror,      Transform::QuarterTurn,
                                       Transform::ThreeQuarterTurn};
  for (const MapRegion& region : kSomeRegions) {
    for (const Transform t : kTransforms) {
      SCOPED_TRACE(RegionText(region) + ", transform " + std::to_string(static_cast<int>(t)));
      const MapRegion image = TransformRegion(t, region);
      for (int r = 0; r < kMapCells; ++r)
        for (int c = 0; c < kMapCells; ++c)
          ASSERT_EQ(image.contains(TransformCell(t, {r, c})), region.contains({r, c})) << r << "," << c;
    }
  }
}

TEST(AffectedArea, IsTheRegionAndItsImages) {
  struct Case {
    SymmetryFamily family;
    int mode;
    MapRegion region;
    std::vector<MapRegion> expected;
  };
  const Case cases[] = {
      {SymmetryFamily::Mirror, 0, {10, 5, 20, 9}, {{10, 5, 20, 9}, {10, 118, 20, 122}}},
      {SymmetryFamily::Mirror, 1, {10, 5, 20, 9}, {{10, 5, 20, 9}, {107, 5, 117, 9}}},
      {SymmetryFamily::Mirror,
       2,
       {3, 3, 3, 3},
       {{3, 3, 3, 3}, {124, 3, 124, 3}, {124, 124, 124, 124}, {3, 124, 3, 124}}},
      // Across the axis: the image is the region itself.
      {SymmetryFamily::Mirror, 0, {0, 60, 5, 67}, {{0, 60, 5, 67}}},
      // A cell on the falling diagonal is its own mirror image, not its own turned image.
      {SymmetryFamily::Mirror, 3, {0, 127, 0, 127}, {{0, 127, 0, 127}}},
      {SymmetryFamily::Turn, 3, {0, 127, 0, 127}, {{0, 127, 0, 127}, {127, 0, 127, 0}}},
      {SymmetryFamily::Turn, 2, {0, 0, 1, 2}, {{0, 0, 1, 2}, {125, 0, 127, 1}, {126, 125, 127, 127}, {0, 126, 2, 127}}},
      {SymmetryFamily::Mirror, 5, MapRegion{}, {MapRegion{}}},
  };
  for (const Case& c : cases) {
    const AffectedArea area(c.region, c.family, c.mode);
    const auto rects = area.rectangles();
    EXPECT_EQ(std::vector<MapRegion>(rects.begin(), rects.end()), c.expected) << "mode " << c.mode;
  }
}

// Cells of the area against the region's orbit worked out cell by cell.
TEST(AffectedArea, HoldsEveryCellsCopiesAndSource) {
  const MapRegion region{40, 10, 70, 30};
  for (const SymmetryFamily family : kFamilies) {
    for (const SymmetryMode& mode : SymmetryModes()) {
      const AffectedArea area(region, family, mode.index);
      for (int r = 0; r < kMapCells; ++r) {
        for (int c = 0; c < kMapCells; ++c) {
          const MapCell cell{r, c};
          bool inOrbit = region.contains(cell);
          for (const Transform t : mode.transforms(family))
            inOrbit = inOrbit || region.contains(TransformCell(t, cell));
          ASSERT_EQ(area.contains(cell), inOrbit) << "mode " << mode.index << " row " << r << " column " << c;
        }
      }
    }
  }
}

// The records of a table standing in (or outside) the area, link bytes left
// out: links name slots, and slots differ between the two results.
std::vector<std::string> RecordsIn(const LevelImage& map, const AffectedArea& area, bool inside) {
  std::vector<std::string> records;
  for (int s = 0; s < kSlotCount; ++s) {
    const ConstObjectRecord record = map.slot(s);
    if (record.isEmpty() || area.containsObjectAt({record.PosX(), record.PosY()}) != inside) continue;
    std::string bytes(record.bytes().begin(), record.bytes().end());
    if (record.isLinked()) std::fill_n(bytes.begin() + field::Links, 2 * field::LinkCount, '\0');
    records.push_back(bytes);
  }
  std::sort(records.begin(), records.end());
  return records;
}

// Mirror in a region against the full command: the area as the full command
// leaves it, everything else as it was.
TEST(MirrorInRegion, ChangesTheAffectedAreaAsTheFullCommandAndNothingElse) {
  const MapRegion regions[] = {
      {20, 10, 50, 40},   // inside every source sector but mode 4's
      {0, 50, 30, 90},    // across the vertical axis
      {60, 20, 70, 100},  // across the horizontal axis and both diagonals
      {0, 127, 0, 127},   // a single cell on the falling diagonal
      {64, 63, 64, 63},   // a single cell on the rising diagonal, at the centre
      {100, 0, 127, 127},
  };
  const LevelImage before = RandomLevel(7, 250);
  for (const SymmetryFamily family : kFamilies) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      LevelImage full = before;
      ASSERT_TRUE(MirrorLevel(full, {.mode = mode, .family = family}).ok);
      for (const MapRegion& region : regions) {
        const std::string what =
            std::string(FamilyName(family)) + " mode " + std::to_string(mode) + " " + RegionText(region);
        const AffectedArea area(region, family, mode);
        LevelImage inRegion = before;
        ASSERT_TRUE(MirrorLevel(inRegion, {.mode = mode, .family = family, .region = region}).ok) << what;
        for (int r = 0; r < kMapCells; ++r) {
          for (int c = 0; c < kMapCells; ++c) {
            const LevelImage& expected = area.contains({r, c}) ? full : before;
            ASSERT_EQ(inRegion.height(r, c), expected.height(r, c)) << what << ": row " << r << " column " << c;
          }
        }
        EXPECT_EQ(RecordsIn(inRegion, area, true), RecordsIn(full, area, true)) << what;
        // Objects outside keep their slots and bytes; a linked one may have a link renumbered, so
        // those are compared without their links, as a whole, below.
        for (int s = 0; s < kSlotCount; ++s) {
          const ConstObjectRecord old = before.slot(s);
          if (old.isEmpty() || area.containsObjectAt({old.PosX(), old.PosY()}) || old.isLinked()) continue;
          ASSERT_TRUE(std::ranges::equal(inRegion.slot(s).bytes(), old.bytes())) << what << ": slot " << s;
        }
        EXPECT_EQ(RecordsIn(inRegion, area, false), RecordsIn(before, area, false)) << what;
        const std::size_t tail = kLevelSize - 150;  // the bytes after the table
        EXPECT_TRUE(std::ranges::equal(inRegion.bytes().subspan(tail), before.bytes().subspan(tail)));
      }
      LevelImage whole = before;
      ASSERT_TRUE(MirrorLevel(whole, {.mode = mode, .family = family, .region = MapRegion{}}).ok);
      EXPECT_TRUE(whole == full) << FamilyName(family) << " mode " << mode << ": the whole map is the full command";
    }
  }
}

// Mode 0 in rows 0-9, columns 0-9 (and their image, columns 118-127).
class RegionObjects : public ::testing::Test {
 protected:
  static constexpr MapRegion kRegion{0, 0, 9, 9};

  LevelImage Mirrored() {
    LevelImage map = level;
    const MirrorResult result = MirrorLevel(map, {.mode = 0, .region = kRegion});
    EXPECT_TRUE(result.ok) << result.error;
    return map;
  }

  LevelImage level;
};

TEST_F(RegionObjects, OnTheBorderCountByTheirCell) {
  struct Case {
    std::uint8_t x, y;
    bool kept;    // stays in its place
    bool copied;  // and gets a copy at 255 - x
  };
  const Case cases[] = {
      {19, 19, false, true},   // cell (9, 9): the region's last cell
      {20, 0, true, false},    // column 10: outside
      {0, 20, true, false},    // row 10: outside
      {235, 5, true, false},   // column 117: outside the image
      {236, 5, false, false},  // column 118: in the image, not in the source sector: dropped
  };
  for (const Case& c : cases) {
    level = LevelImage();
    PutObject(level, 0, {.x = c.x, .y = c.y});
    const LevelImage after = Mirrored();
    std::vector<std::pair<int, int>> positions;
    for (int s = 0; s < kSlotCount; ++s)
      if (!after.slot(s).isEmpty()) positions.emplace_back(after.slot(s).PosX(), after.slot(s).PosY());
    std::vector<std::pair<int, int>> expected;
    if (c.kept || c.copied) expected.emplace_back(c.x, c.y);
    if (c.copied) expected.emplace_back(255 - c.x, c.y);
    EXPECT_EQ(positions, expected) << int(c.x) << "," << int(c.y);
    if (c.kept) {
      EXPECT_TRUE(std::ranges::equal(after.slot(0).bytes(), level.slot(0).bytes()));
    }
  }
}

TEST_F(RegionObjects, LinksFollowTheirTargetsOrNameNothing) {
  const auto linked = [&](int slot, std::uint8_t x, std::uint8_t y, std::uint16_t first, std::uint16_t second) {
    ObjectRecord record = PutObject(level, slot, {.subtype = 6, .type = 6, .x = x, .y = y});
    record.setLinks(0, first);
    record.setLinks(1, second);
  };
  linked(0, 100, 100, 10, 12);               // outside: links B (kept) and E (dropped)
  PutObject(level, 2, {.x = 60, .y = 60});   // C, outside
  linked(5, 4, 4, 10, 3);                    // A, kept: links B and C
  PutObject(level, 9, {.x = 8, .y = 8});     // B, kept
  PutObject(level, 11, {.x = 250, .y = 4});  // E, in the image: dropped
  const LevelImage after = Mirrored();
  // Free slots are every slot but 0 and 2: A, B, A's copy, B's copy go to 1, 3, 4, 5.
  EXPECT_EQ(after.slot(1).PosX(), 4);
  EXPECT_EQ(after.slot(3).PosX(), 8);
  EXPECT_EQ(after.slot(4).PosX(), 251);
  EXPECT_EQ(after.slot(5).PosX(), 247);
  EXPECT_EQ(after.slot(1).Links(0), 4);  // B, now in slot 3
  EXPECT_EQ(after.slot(1).Links(1), 3);  // C stays where it was
  EXPECT_EQ(after.slot(4).Links(0), 6);  // B's copy
  EXPECT_EQ(after.slot(4).Links(1), 0);  // C has no copy
  EXPECT_EQ(after.slot(0).Links(0), 4);  // the outside object follows B
  EXPECT_EQ(after.slot(0).Links(1), 0);  // E is gone
  EXPECT_TRUE(std::ranges::equal(after.slot(2).bytes(), level.slot(2).bytes()));
  for (int s = 6; s < kSlotCount; ++s) ASSERT_TRUE(after.slot(s).isEmpty()) << s;
}

TEST(MirrorInRegion, RefusesWhenTheCopiesWouldNotFitBesideTheObjectsOutside) {
  struct Case {
    int outside;  // objects outside the area
    int kept;     // objects in the region's part of the source sector
    bool fits;
  };
  // Mode 2 in rows 0-9, columns 0-9: each kept object needs four slots.
  const Case cases[] = {{1500, 125, true}, {1500, 126, false}, {0, 500, true}, {0, 501, false}};
  for (const Case& c : cases) {
    LevelImage before;
    for (int i = 0; i < c.outside; ++i) PutObject(before, i, {.x = 100, .y = 100});
    for (int i = 0; i < c.kept; ++i) PutObject(before, c.outside + i, {.x = 5, .y = 5});
    before.setHeight(5, 5, 300);
    LevelImage map = before;
    const MirrorResult result = MirrorLevel(map, {.mode = 2, .region = MapRegion{0, 0, 9, 9}});
    EXPECT_EQ(result.ok, c.fits) << c.outside << " outside, " << c.kept << " kept";
    if (!c.fits) {
      EXPECT_TRUE(map == before);
      EXPECT_EQ(result.error,
                TooManyObjectsMessage(c.kept, 4 * c.kept, SymmetryFamily::Mirror, kSlotCount - c.outside));
    }
  }
  EXPECT_EQ(TooManyObjectsMessage(126, 504, SymmetryFamily::Turn, 500),
            "Too many objects to turn the region: 126 objects in its source part would need 504 slots, and 500 are "
            "free beside the 1500 objects outside it.");
}

TEST(MirrorInRegion, FitsWhereTheFullCommandWouldNot) {
  LevelImage map;
  for (int i = 0; i < 600; ++i) PutObject(map, i, {.x = 100, .y = 100});  // the source quarter, outside the region
  PutObject(map, 600, {.x = 5, .y = 5});
  LevelImage full = map;
  EXPECT_FALSE(MirrorLevel(full, {.mode = 2}).ok);
  const MirrorResult result = MirrorLevel(map, {.mode = 2, .region = MapRegion{0, 0, 9, 9}});
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.written, 4);
}

TEST(LimitToArea, KeepsTheFindingsOfTheAreaAndAMirroredRegionHasNone) {
  const LevelImage level = RandomLevel(11, 200);
  const MapRegion region{10, 10, 40, 40};
  for (const SymmetryFamily family : kFamilies) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      const AffectedArea area(region, family, mode);
      SymmetryReport report = CheckSymmetry(level, family, mode, kStartOwnerMap);
      const SymmetryReport whole = report;
      LimitToArea(report, level, area);
      int cellsInside = 0;
      for (const MapCell cell : whole.differingCellList) cellsInside += area.contains(cell) ? 1 : 0;
      EXPECT_EQ(report.differingCells, cellsInside);
      EXPECT_GT(report.differingCells, 0);
      EXPECT_LT(report.differingCells, whole.differingCells);
      for (const StrayObject& stray : report.strayObjects) EXPECT_TRUE(area.containsObjectAt(stray.position));

      LevelImage mirrored = level;
      ASSERT_TRUE(MirrorLevel(mirrored, {.mode = mode, .family = family, .region = region}).ok);
      SymmetryReport after = CheckSymmetry(mirrored, family, mode, kStartOwnerMap);
      LimitToArea(after, mirrored, area);
      EXPECT_TRUE(after.symmetrical()) << FamilyName(family) << " mode " << mode;
    }
  }
}

}  // namespace
}  // namespace tellurin
