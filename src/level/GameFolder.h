#pragma once

namespace tellurin {

// Where the game keeps its levels, on the system that has such a place: the
// Open dialog starts there when it exists. Elsewhere empty.
#ifdef _WIN32
inline constexpr const char* kGameLevelsFolder = "c:\\Program Files\\Hollowmere\\Tellurin\\levels";
#else
inline constexpr const char* kGameLevelsFolder = "";
#endif

}  // namespace tellurin
