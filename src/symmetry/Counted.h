#pragma once

#include <cstddef>
#include <string>

namespace tellurin {

// "1 object", "2 objects": a count with the word it counts.
inline std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
inline std::string Counted(int count, const char* one, const char* many) {
  return Counted(static_cast<std::size_t>(count), one, many);
}

}  // namespace tellurin
