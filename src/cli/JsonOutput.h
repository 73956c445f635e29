#pragma once

#include <nlohmann/json.hpp>

namespace tellurin::cli {

// Reports keep their keys in the order they are written, the documented order.
using Json = nlohmann::ordered_json;

// Prints one JSON document on stdout, indented, with a final newline. Bytes
// of a file name that are not UTF-8 come out as U+FFFD rather than stopping
// the program.
void PrintJson(const Json& document);

}  // namespace tellurin::cli
