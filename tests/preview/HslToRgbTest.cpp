#include "preview/HslToRgb.h"

#include <gtest/gtest.h>

#include "PreviewTestSupport.h"

namespace tellurin {
namespace {

struct HslCase {
  std::int16_t hue, saturation, luminance;
  Rgb expected;
};

class HslToRgbValues : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslToRgbValues, MatchesTheKnownColours) {
  const HslCase c = GetParam();
  EXPECT_EQ(HslToRgb(c.hue, c.saturation, c.luminance), c.expected)
      << "hue " << c.hue << " saturation " << c.saturation << " luminance " << c.luminance;
}

INSTANTIATE_TEST_SUITE_P(LandAndGrey, HslToRgbValues,
                         ::testing::Values(HslCase{24, 224, 200, {252, 221, 174}},
                                           HslCase{24, 224, 177, {250, 201, 126}},
                                           HslCase{24, 224, 150, {249, 178, 71}}, HslCase{24, 224, 120, {247, 152, 9}},
                                           HslCase{24, 224, 119, {245, 151, 7}},  // last luminance below one half
                                           HslCase{24, 224, 100, {206, 127, 6}}, HslCase{24, 224, 50, {103, 63, 3}},
                                           HslCase{24, 224, 40, {82, 50, 2}},
                                           // Full luminance: single precision leaves red and green just below 1.
                                           HslCase{24, 224, 239, {254, 254, 255}}, HslCase{0, 0, 120, {128, 128, 128}},
                                           HslCase{0, 0, 239, {255, 255, 255}}, HslCase{0, 0, 0, {0, 0, 0}}));

struct BandCase {
  std::uint16_t height;
  Rgb expected;
};

class HeightBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(HeightBands, GiveTheBandColour) {
  const BandCase c = GetParam();
  EXPECT_EQ(HeightColour(c.height), c.expected) << "height " << c.height;
}

Rgb Land(std::int16_t luminance) { return HslToRgb(24, 224, luminance); }

INSTANTIATE_TEST_SUITE_P(Edges, HeightBands,
                         ::testing::Values(BandCase{0, {135, 156, 227}},  // water
                                           BandCase{1, {252, 221, 174}}, BandCase{7, {252, 221, 174}},
                                           BandCase{8, {250, 201, 126}},
                                           BandCase{11, {250, 201, 126}},  // luminance 177
                                           BandCase{12, Land(176)},        // 176.5, tie goes to the even 176
                                           BandCase{13, Land(176)},        // 176.375
                                           BandCase{19, Land(176)},        // 175.625
                                           BandCase{20, Land(176)},        // 175.5, tie goes to the even 176
                                           BandCase{21, Land(175)},        // 175.375
                                           BandCase{28, Land(174)},        // 174.5, tie goes to the even 174
                                           BandCase{1012, Land(52)},       // 51.5, tie goes to the even 52
                                           BandCase{1020, Land(50)},       // 50.5, tie goes to the even 50
                                           BandCase{1023, {103, 63, 3}},   // luminance 50
                                           BandCase{1024, {82, 50, 2}}, BandCase{32768, {82, 50, 2}},
                                           BandCase{65535, {82, 50, 2}}));  // bytes FF FF: a large positive height

TEST(HeightBands, NeighbouringLuminancesReallyDiffer) {
  // Guards the tie cases above against passing only because two luminances share a colour.
  EXPECT_NE(Land(176), Land(177));
  EXPECT_NE(Land(176), Land(175));
  EXPECT_NE(Land(174), Land(175));
  EXPECT_NE(Land(52), Land(51));
  EXPECT_NE(Land(50), Land(51));
}

}  // namespace
}  // namespace tellurin
