#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tellurin::win32 {

// Where `what` occurs next in `text`, seen from the selection [start, end):
// going down, the first occurrence from the selection's end on; going up, the
// last one that starts before the selection's start. Not found on that side,
// the search goes round from the other end of the text. Nothing for an empty
// `what` or one that occurs nowhere. Without matchCase, A-Z match a-z.
std::optional<std::size_t> FindInText(std::wstring_view text, std::wstring_view what, std::size_t start,
                                      std::size_t end, bool down, bool matchCase);

}  // namespace tellurin::win32
