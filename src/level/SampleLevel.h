#pragma once

#include <cstdint>

#include "level/LevelImage.h"

namespace tellurin {

// A level to try the tool on, made by the program itself: islands of hills
// and a plateau in water, a base of objects for each of the four players,
// neutral objects and a few linked records, laid out as a designer's
// unfinished map is, so that nothing in it is symmetrical yet. The same seed
// gives the same bytes on every system; the bytes after the object table are
// zero, as in a new level.
inline constexpr std::uint32_t kSampleSeed = 7;
LevelImage MakeSampleLevel(std::uint32_t seed = kSampleSeed);

}  // namespace tellurin
