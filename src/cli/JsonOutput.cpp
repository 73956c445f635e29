#include "cli/JsonOutput.h"

#include <iostream>
#include <string>

namespace tellurin::cli {

void JsonArrayWriter::add(const Json& element) {
  std::string text = element.dump(2, ' ', false, Json::error_handler_t::replace);
  // Indented one level deeper, as an element of the array.
  std::string indented = "  ";
  indented.reserve(text.size() + text.size() / 8);
  for (const char ch : text) {
    indented += ch;
    if (ch == '\n') indented += "  ";
  }
  std::cout << (empty_ ? "[\n" : ",\n") << indented;
  empty_ = false;
}

JsonArrayWriter::~JsonArrayWriter() { std::cout << (empty_ ? "[]\n" : "\n]\n"); }

}  // namespace tellurin::cli
