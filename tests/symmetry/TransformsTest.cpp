#include "symmetry/Transforms.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tellurin {
namespace {

using enum Transform;
constexpr std::array<Transform, 5> kAll{VerticalMirror, HorizontalMirror, HalfTurn, BackslashMirror, SlashMirror};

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
      EXPECT_EQ(TransformFacing(kAll[t], static_cast<std::uint8_t>(f)), expected[f][t]) << "facing " << f << " transform " << t;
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
  const Case cases[] = {
      {VerticalMirror, {10, 20}, {245, 20}},   {VerticalMirror, {127, 0}, {128, 0}},
      {HorizontalMirror, {10, 20}, {10, 235}}, {HorizontalMirror, {0, 255}, {0, 0}},
      {HalfTurn, {10, 20}, {245, 235}},        {HalfTurn, {0, 0}, {255, 255}},
      {BackslashMirror, {0, 0}, {255, 255}},   {BackslashMirror, {100, 155}, {100, 155}},
      {BackslashMirror, {10, 100}, {155, 245}}, {SlashMirror, {3, 200}, {200, 3}},
      {SlashMirror, {255, 0}, {0, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransformPosition(c.t, c.in), c.out) << static_cast<int>(c.t) << " (" << +c.in.x << ", " << +c.in.y << ")";
}

TEST(TransformPosition, EveryMirrorUndoesItself) {
  for (Transform t : kAll)
    for (int x = 0; x < 256; x += 5)
      for (int y = 0; y < 256; y += 3) {
        const Position p{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        EXPECT_EQ(TransformPosition(t, TransformPosition(t, p)), p);
      }
}

TEST(Modes, ListTheirCopyTransformsInWritingOrder) {
  const std::vector<std::vector<Transform>> expected{
      {VerticalMirror},
      {HorizontalMirror},
      {HorizontalMirror, HalfTurn, VerticalMirror},
      {BackslashMirror},
      {SlashMirror},
      {BackslashMirror, HalfTurn, SlashMirror},
  };
  for (int mode = 0; mode < kModeCount; ++mode) {
    const auto list = TransformsForMode(mode);
    EXPECT_EQ(std::vector<Transform>(list.begin(), list.end()), expected[static_cast<std::size_t>(mode)]) << mode;
    EXPECT_EQ(IsFourWayMode(mode), list.size() == 3) << mode;
  }
  EXPECT_TRUE(TransformsForMode(6).empty());
  EXPECT_TRUE(TransformsForMode(-1).empty());
}

TEST(Modes, SourceSectorEndsExactlyAtTheMirrorLine) {
  struct Case {
    int mode;
    Position p;
    bool inside;
  };
  const Case cases[] = {
      {0, {127, 255}, true},  {0, {128, 0}, false},   {1, {255, 127}, true},  {1, {0, 128}, false},
      {2, {127, 127}, true},  {2, {128, 127}, false}, {2, {127, 128}, false}, {3, {100, 155}, true},
      {3, {100, 156}, false}, {3, {255, 0}, true},    {3, {255, 1}, false},   {4, {3, 200}, true},
      {4, {200, 200}, false}, {4, {201, 200}, false}, {4, {0, 1}, true},      {5, {10, 100}, true},
      {5, {100, 155}, true},  {5, {100, 156}, false}, {5, {100, 100}, false}, {5, {0, 255}, true},
      {6, {0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InObjectSourceSector(c.mode, c.p), c.inside) << "mode " << c.mode << " (" << +c.p.x << ", " << +c.p.y << ")";
}

TEST(Modes, HaveReportNames) {
  const char* const names[] = {"vertical axis", "horizontal axis", "both axes",
                               "backslash diagonal", "slash diagonal", "both diagonals"};
  for (int mode = 0; mode < kModeCount; ++mode) EXPECT_STREQ(ModeName(mode), names[mode]);
}

}  // namespace
}  // namespace tellurin
