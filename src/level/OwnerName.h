#pragma once

#include <cstdint>
#include <string>

#include "level/LevelImage.h"

namespace tellurin {

// How an owner other than the four players is named: "owner 7" in reports,
// "neutral (7)" where the objects are pointed at in a view.
enum class OtherOwner { Numbered, Neutral };

// "blue", "red", "yellow" or "green" for the four players; any other owner as
// `other` says.
inline std::string OwnerName(std::uint8_t owner, OtherOwner other) {
  switch (owner) {
    case kOwnerBlue: return "blue";
    case kOwnerRed: return "red";
    case kOwnerYellow: return "yellow";
    case kOwnerGreen: return "green";
    default:
      return other == OtherOwner::Numbered ? "owner " + std::to_string(owner)
                                           : "neutral (" + std::to_string(owner) + ")";
  }
}

}  // namespace tellurin
