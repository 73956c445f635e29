#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelImage.h"

namespace tellurin {

// OwnerMap[o] is the owner given to the copies of owner o's objects (o = 0..3).
using OwnerMap = std::array<std::uint8_t, 4>;
inline constexpr OwnerMap kStartOwnerMap{kOwnerRed, kOwnerYellow, kOwnerGreen, kOwnerBlue};

// The map as four letters of B, R, Y, G ("RYGB"), as --owners takes it; "?" for an entry past 3.
std::string OwnerMapLetters(const OwnerMap& owners);
// The map from four letters of B, R, Y, G, any case: the owners of the copies
// of blue, red, yellow and green objects.
std::optional<OwnerMap> ParseOwners(std::string_view text);

}  // namespace tellurin
