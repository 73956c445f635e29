#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/LevelImage.h"

namespace tellurin {

// The four players, in owner order: the colour each is named by, and the
// letter that stands for it where owners are typed (the command line's --owners).
struct PlayerColour {
  std::uint8_t owner;
  const char* name;
  char letter;
};
inline constexpr std::array<PlayerColour, 4> kPlayerColours{{
    {kOwnerBlue, "blue", 'B'},
    {kOwnerRed, "red", 'R'},
    {kOwnerYellow, "yellow", 'Y'},
    {kOwnerGreen, "green", 'G'},
}};

// How an owner other than the four players is named: "owner 7" in reports,
// where the neutral owner 255 is "neutral", as the reports' counts call it;
// "neutral (7)" where the objects are pointed at in a view.
enum class OtherOwner { Numbered, Neutral };

// The player's colour name for owners 0..3; any other owner as `other` says.
inline std::string OwnerName(std::uint8_t owner, OtherOwner other) {
  if (owner < kPlayerColours.size()) return kPlayerColours[owner].name;
  if (other == OtherOwner::Numbered && owner == kOwnerNeutral) return "neutral";
  return other == OtherOwner::Numbered ? "owner " + std::to_string(owner) : "neutral (" + std::to_string(owner) + ")";
}

}  // namespace tellurin
