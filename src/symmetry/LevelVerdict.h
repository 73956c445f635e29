#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "symmetry/OwnerShares.h"

namespace tellurin {

// What is said of a level in one line: whether it is symmetrical, whether the
// owner map shares the sectors fairly, and its balance, each a part of its own:
// "symmetrical · owners: red gets 2 sectors, green none · not balanced: blue cannot reach red".

inline constexpr std::string_view kVerdictSeparator = " · ";

// The parts that say something, parted by kVerdictSeparator.
std::string JoinVerdicts(std::initializer_list<std::string_view> parts);

// "owners: red gets 2 sectors, green none"; empty when the share is fair.
std::string OwnersVerdict(const OwnerShares& shares);

// The owners' part, then the balance's verdict.
std::string FairnessVerdict(const OwnerShares& shares, std::string_view balanceVerdict);

}  // namespace tellurin
