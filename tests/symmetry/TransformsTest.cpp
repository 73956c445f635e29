/*
 * Checks the geometry under the symmetry modes against expected values written out as literals.
 * The first tests feed facings and positions through single transforms. The rest look up a mode
 * with FindSymmetryMode and check what its row holds: the transforms of both families in copy
 * order, where the object and land source sectors end, and the mode's texts. No state passes
 * between tests, but the facing table depends on the order of kAll.
 */
#include "symmetry/SymmetryMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tellurin {
namespace {

using enum Transform;
// The quarter turns are left out on purpose: applied twice they give a half turn, so
// EveryMirrorUndoesItself would fail for them.
constexpr std::array<Transform, 5> kAll{VerticalMirror, HorizontalMirror, HalfTurn, BackslashMirror, SlashMirror};

// Reflections subtract from a constant modulo 8 and the half turn adds 4. BackslashMirror, for
// example, gives (6 - f) mod 8: facing 1 becomes 5, while 3 and 7 stay as they are.
TEST(TransformFacing, TurnsEveryDirectionAsTheMirrorDoes) {
  // Rows: facing 0..7; columns in the order of kAll.
  constexpr std::array<std::array<int, 5>, 8> expected{{
      {0, 4, 4, 6, 2},
      {7, 3, 5, 5, 1},
      {6, 2, 6, 4, 0},
      {5, 1, 7, 3, 7},
      {4, 0, 0, 2, 6},
      {3, 7, 1, 1, 5},
      {2, 6, 2, 0, 4},
      {1, 5, 3, 7, 3},
  }};
  for (int f = 0; f < 8; ++f)
    for (std::size_t t = 0; t < kAll.size(); ++t)
      EXPECT_EQ(TransformFacing(kAll[t], static_cast<std::uint8_t>(f)), expected[f][t])
          << "facing " << f << " transform " << t;
}

TEST(TransformFacing, LeavesValuesAboveSevenAlone) {
  for (Transform t : kAll)
    for (int f : {8, 9, 100, 255}) EXPECT_EQ(TransformFacing(t, static_cast<std::uint8_t>(f)), f);
}

TEST(TransformPosition, MapsTheCornersAndAnInnerPoint) {
  struct Case {
    Transform t;
    Position in;
    Position out;
  };
  // Coordinates run from 0 to 255, so a mirrored one is 255 minus the old: 127 and 128 swap and no
  // value is its own image. Only the diagonal mirrors have fixed points, such as (100, 155), whose
  // sum is 255.
  const Case cases[] = {
      {VerticalMirror, {10, 20}, {245, 20}},    {VerticalMirror, {127, 0}, {128, 0}},
      {HorizontalMirror, {10, 20}, {10, 235}},  {HorizontalMirror, {0, 255}, {0, 0}},
      {HalfTurn, {10, 20}, {245, 235}},         {HalfTurn, {0, 0}, {255, 255}},
      {BackslashMirror, {0, 0}, {255, 255}},    {BackslashMirror, {100, 155}, {100, 155}},
      {BackslashMirror, {10, 100}, {155, 245}}, {SlashMirror, {3, 200}, {200, 3}},
      {SlashMirror, {255, 0}, {0, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransformPosition(c.t, c.in), c.out)
        << static_cast<int>(c.t) << " (" << +c.in.x << ", " << +c.in.y << ")";
}

TEST(TransformPosition, EveryMirrorUndoesItself) {
  // Steps of 5 and 3 both divide 255, so the loops reach the far edge as well as 0.
  for (Transform t : kAll)
    for (int x = 0; x < 256; x += 5)
      for (int y = 0; y < 256; y += 3) {
        const Position p{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        EXPECT_EQ(TransformPosition(t, TransformPosition(t, p)), p);
      }
}

TEST(Modes, ListTheirCopyTransformsInWritingOrder) {
  // Order matters here: copy k is made by entry k - 1 and takes the owner found by k steps through
  // the owner map, so swapping two entries would swap the owners of two copies.
  const std::vector<std::vector<Transform>> mirrors{
      {VerticalMirror},  {HorizontalMirror}, {HorizontalMirror, HalfTurn, VerticalMirror},
      {BackslashMirror}, {SlashMirror},      {BackslashMirror, HalfTurn, SlashMirror},
  };
  const std::vector<Transform> half{HalfTurn};
  const std::vector<Transform> quarters{QuarterTurn, HalfTurn, ThreeQuarterTurn};
  for (int mode = 0; mode < kModeCount; ++mode) {
    const SymmetryMode& row = *FindSymmetryMode(mode);
    const auto mirror = row.transforms(SymmetryFamily::Mirror);
    const auto turn = row.transforms(SymmetryFamily::Turn);
    EXPECT_EQ(std::vector<Transform>(mirror.begin(), mirror.end()), mirrors[static_cast<std::size_t>(mode)]) << mode;
    EXPECT_EQ(std::vector<Transform>(turn.begin(), turn.end()), mode == 2 || mode == 5 ? quarters : half) << mode;
    EXPECT_EQ(row.fourWay, mode == 2 || mode == 5) << mode;
    EXPECT_EQ(row.index, mode);
  }
  EXPECT_EQ(FindSymmetryMode(6), nullptr);
  EXPECT_EQ(FindSymmetryMode(-1), nullptr);
}

TEST(Modes, SourceSectorEndsExactlyAtTheMirrorLine) {
  struct Case {
    int mode;
    Position p;
    bool inside;
  };
  // The two diagonals are treated differently: mode 3 includes its line x + y = 255, while mode 4
  // needs x < y and leaves out x = y. Mode 5 combines both rules, so (100, 155) is inside and
  // (100, 100) is not.
  const Case cases[] = {
      {0, {127, 255}, true},  {0, {128, 0}, false},   {1, {255, 127}, true},  {1, {0, 128}, false},
      {2, {127, 127}, true},  {2, {128, 127}, false}, {2, {127, 128}, false}, {3, {100, 155}, true},
      {3, {100, 156}, false}, {3, {255, 0}, true},    {3, {255, 1}, false},   {4, {3, 200}, true},
      {4, {200, 200}, false}, {4, {201, 200}, false}, {4, {0, 1}, true},      {5, {10, 100}, true},
      {5, {100, 155}, true},  {5, {100, 156}, false}, {5, {100, 100}, false}, {5, {0, 255}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindSymmetryMode(c.mode)->inObjectSource(SymmetryFamily::Mirror, c.p), c.inside)
        << "mode " << c.mode << " (" << +c.p.x << ", " << +c.p.y << ")";
}

// The land source sectors as the window's modes describe them, by the cells
// where each one ends: the length of the sector's run in a few rows.
TEST(Modes, LandSourceSectorsEndWhereTheModesSay) {
  struct Case {
    int mode;
    int row;
    int mirrorRun;
    int turnRun;
  };
  // The families part only on the diagonals. A mirror leaves a diagonal cell where it is, but a
  // half turn carries (64, 63) to (63, 64), so the turn sector may hold just one of the two. In
  // mode 3, row 64 therefore runs 64 cells for the mirror and 63 for the turn.
  const Case cases[] = {
      {0, 0, 64, 64},   {0, 127, 64, 64},   {1, 63, 128, 128}, {1, 64, 0, 0},   {2, 63, 64, 64}, {2, 64, 0, 0},
      {3, 0, 128, 128}, {3, 63, 65, 65},    {3, 64, 64, 63},   {3, 127, 1, 0},  {4, 0, 1, 1},    {4, 63, 64, 64},
      {4, 64, 65, 64},  {4, 127, 128, 127}, {5, 0, 1, 1},      {5, 63, 64, 64}, {5, 64, 64, 63}, {5, 127, 1, 0},
  };
  for (const Case& c : cases) {
    const SymmetryMode& row = *FindSymmetryMode(c.mode);
    EXPECT_EQ(row.landSourceRun(SymmetryFamily::Mirror, c.row), c.mirrorRun) << "mode " << c.mode << " row " << c.row;
    EXPECT_EQ(row.landSourceRun(SymmetryFamily::Turn, c.row), c.turnRun) << "mode " << c.mode << " row " << c.row;
  }
}

TEST(Modes, HaveTheWindowsCaptionsAndDistinctNames) {
  const char* const captions[] = {"| Vertical Axis",  "- Horizontal Axis", "+ Both Axes",
                                  "\\ Diagonal Axis", "/ Diagonal Axis",   "X Both Diagonals"};
  std::vector<std::string> names;
  std::vector<std::string> words;
  for (const SymmetryMode& mode : SymmetryModes()) {
    EXPECT_STREQ(mode.caption, captions[mode.index]);
    EXPECT_STREQ(ModeName(mode.index), mode.name);
    names.emplace_back(mode.name);
    words.emplace_back(mode.word);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kModeCount));
  // std::unique only drops neighbouring duplicates, so the lists are sorted first; a result equal
  // to end() means that no text occurs twice.
  std::sort(names.begin(), names.end());
  std::sort(words.begin(), words.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  EXPECT_EQ(std::unique(words.begin(), words.end()), words.end());
  EXPECT_STREQ(ModeName(6), "unknown mode");
}

}  // namespace
}  // namespace tellurin
