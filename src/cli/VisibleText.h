#pragma once

#include <string>
#include <string_view>

namespace tellurin::cli {

// Text from outside (file names above all) made safe to show in a page or a
// results file, with nothing hidden: UTF-8 as it is, but control characters
// other than newline and tab, U+FFFE and U+FFFF (which XML cannot carry) and
// the bidirectional embeddings and isolates (U+202A-U+202E, U+2066-U+2069,
// which could show a name reversed) as an escape: "\x01" below U+0080 (as
// messages show names), "\u202E" above; and bytes that are no UTF-8 as "\xFF".
std::string VisibleText(std::string_view text);

}  // namespace tellurin::cli
