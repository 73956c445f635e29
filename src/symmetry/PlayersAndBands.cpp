/*
 * Gives players their display names and sorts heights into four bands, each with a descriptive
 * name and a short key that can be turned back into the band.
 */
#include "symmetry/PlayersAndBands.h"

namespace tellurin {

const char* PlayerName(int player) {
  return player >= 0 && player < kPlayerCount ? kPlayerColours[static_cast<std::size_t>(player)].name : "nobody";
}

// The tests run upwards, and a height equal to a limit belongs to the band above it.
HeightBand BandOf(std::uint16_t height) {
  if (height == 0) return HeightBand::Water;
  if (height < kLandHeight) return HeightBand::Shore;
  if (height < kPeakHeight) return HeightBand::Land;
  return HeightBand::Peak;
}

// The ranges are plain text and must change along with kLandHeight and kPeakHeight.
const char* BandName(HeightBand band) {
  switch (band) {
    case HeightBand::Water:
      return "water (0)";
    case HeightBand::Shore:
      return "shore (1-7)";
    case HeightBand::Land:
      return "land (8-1023)";
    case HeightBand::Peak:
      return "peaks (1024 and up)";
  }
  return "land";
}

const char* BandKey(HeightBand band) {
  switch (band) {
    case HeightBand::Water:
      return "water";
    case HeightBand::Shore:
      return "shore";
    case HeightBand::Land:
      return "land";
    case HeightBand::Peak:
      return "peaks";
  }
  return "land";
}

// Compares with BandKey's own words, exactly and with case; an unknown key gives nullopt.
std::optional<HeightBand> BandOfKey(std::string_view key) {
  for (int b = 0; b < kHeightBandCount; ++b)
    if (key == BandKey(static_cast<HeightBand>(b))) return static_cast<HeightBand>(b);
  return std::nullopt;
}

}  // namespace tellurin
