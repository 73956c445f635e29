/*
 * Builds the one-line verdict from parts, where an empty part means nothing to say and vanishes
 * with its separator.
 */
#include "symmetry/LevelVerdict.h"

namespace tellurin {

std::string JoinVerdicts(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (const std::string_view part : parts) {
    if (part.empty()) continue;
    if (!line.empty()) line += kVerdictSeparator;
    line += part;
  }
  return line;
}

std::string OwnersVerdict(const OwnerShares& shares) {
  const std::string unfair = UnfairSharesText(shares);
  // No prefix on an empty text, or JoinVerdicts would keep it.
  return unfair.empty() ? unfair : "owners: " + unfair;
}

std::string FairnessVerdict(const OwnerShares& shares, std::string_view balanceVerdict) {
  return JoinVerdicts({OwnersVerdict(shares), balanceVerdict});
}

}  // namespace tellurin
