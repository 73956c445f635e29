#pragma once

#include <compare>
#include <string>

#include "level/Utf8Path.h"

namespace tellurin {

// Which file a level belongs to: a file on disk, a name for a level that has
// no file yet (the sample level the program makes), or neither.
struct LevelFileName {
  std::string path{};      // empty for a level with no file
  std::string untitled{};  // a level with no file: its name

  static LevelFileName Untitled(std::string name) { return {.path = {}, .untitled = std::move(name)}; }

  // The name the user knows it by; empty for neither.
  std::string shown() const { return path.empty() ? untitled : BareName(path); }
  auto operator<=>(const LevelFileName&) const = default;
};

}  // namespace tellurin
