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

// A file name as messages and reports show it: as it is, or, when it holds
// control characters (a newline, a terminal escape), in double quotes with
// those written as escapes, so that it stays on one line and cannot steer the
// terminal.
std::string ShownName(const std::string& path);

}  // namespace tellurin::cli
