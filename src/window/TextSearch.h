#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tellurin {

// The search of the help and text windows, the same in both shells. Texts
// are UTF-16, as both toolkits keep them.

// Where `what` occurs next in `text`, seen from the selection [start, end):
// going down, the first occurrence from the selection's end on; going up, the
// last one that starts before the selection's start. Not found on that side,
// the search goes round from the other end of the text. Nothing for an empty
// `what` or one that occurs nowhere. Without matchCase, A-Z match a-z.
std::optional<std::size_t> FindInText(std::u16string_view text, std::u16string_view what, std::size_t start,
                                      std::size_t end, bool down, bool matchCase);

}  // namespace tellurin
