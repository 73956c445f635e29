/*
 * Converts owner maps to four-letter text and back, both by searching or indexing kPlayerColours,
 * so a change of letter there changes both directions together.
 */
#include "symmetry/OwnerMap.h"

#include <algorithm>
#include <cctype>

#include "level/OwnerName.h"

namespace tellurin {

std::string OwnerMapLetters(const OwnerMap& owners) {
  std::string text;
  for (const std::uint8_t owner : owners) text += owner < kPlayerColours.size() ? kPlayerColours[owner].letter : '?';
  return text;
}

std::optional<OwnerMap> ParseOwners(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  OwnerMap owners{};
  for (std::size_t i = 0; i < 4; ++i) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    const auto player = std::find_if(kPlayerColours.begin(), kPlayerColours.end(),
                                     [letter](const PlayerColour& p) { return p.letter == letter; });
    // One unknown letter rejects the whole text. Repeats pass: "rrrr" gives the copies of all four
    // owners to R's owner.
    if (player == kPlayerColours.end()) return std::nullopt;
    owners[i] = player->owner;
  }
  return owners;
}

}  // namespace tellurin
