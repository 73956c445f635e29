#include "preview/HslToRgb.h"

#include <array>
#include <cmath>

namespace tellurin {

namespace {

// One channel of the colour; every step stays in 32-bit floats, and the
// scaled hue is rounded to float before each comparison.
float Channel(float t1, float t2, float v) {
  if (v < 0.0f) v += 1.0f;
  if (v > 1.0f) v -= 1.0f;
  const float six_v = 6.0f * v;
  if (six_v < 1.0f) return t1 + (t2 - t1) * 6.0f * v;
  const float two_v = 2.0f * v;
  if (two_v < 1.0f) return t2;
  const float three_v = 3.0f * v;
  if (three_v < 2.0f) return t1 + (t2 - t1) * (2.0f / 3.0f - v) * 6.0f;
  return t1;
}

std::uint8_t ToByte(float value) {
  const float scaled = std::floor(value * 255.0f);
  if (!(scaled > 0.0f)) return 0;
  if (scaled > 255.0f) return 255;
  return static_cast<std::uint8_t>(scaled);
}

constexpr std::int16_t kLandHue = 24;
constexpr std::int16_t kLandSaturation = 224;
constexpr int kHighest = kDarkestHeight;

// Luminance of a height 8..1023: 178 - h/8, to the nearest integer, ties to even.
int BandLuminance(int h) {
  const int eighths = 8 * 178 - h;  // 8 x (178 - h/8), exact
  int whole = eighths / 8;
  const int rest = eighths % 8;
  if (rest > 4 || (rest == 4 && whole % 2 != 0)) ++whole;
  return whole;
}

Rgb ComputeHeightColour(int h) {
  if (h == 0) return {135, 156, 227};  // water
  if (h <= 7) return HslToRgb(kLandHue, kLandSaturation, 200);
  if (h < kHighest) return HslToRgb(kLandHue, kLandSaturation, static_cast<std::int16_t>(BandLuminance(h)));
  return HslToRgb(kLandHue, kLandSaturation, 40);
}

}  // namespace

Rgb HslToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t luminance) {
  const float H = static_cast<float>(hue) / 239.0f;
  const float S = static_cast<float>(saturation) / 239.0f;
  const float L = static_cast<float>(luminance) / 239.0f;

  float red = L;
  float green = L;
  float blue = L;
  if (S != 0.0f) {
    const float t2 = L < 0.5f ? L * (1.0f + S) : (L + S) - L * S;
    const float t1 = 2.0f * L - t2;
    red = Channel(t1, t2, H + 1.0f / 3.0f);
    green = Channel(t1, t2, H);
    blue = Channel(t1, t2, H - 1.0f / 3.0f);
  }
  return {ToByte(red), ToByte(green), ToByte(blue)};
}

Rgb HeightColour(std::uint16_t h) {
  // Heights 0..1023 each have a band; everything from 1024 up shares the last entry.
  static const std::array<Rgb, kHighest + 1> table = [] {
    std::array<Rgb, kHighest + 1> colours{};
    for (int i = 0; i <= kHighest; ++i) colours[static_cast<std::size_t>(i)] = ComputeHeightColour(i);
    return colours;
  }();
  return table[h < kHighest ? h : kHighest];
}

}  // namespace tellurin
