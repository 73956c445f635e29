#pragma once

#include <nlohmann/json.hpp>

namespace tellurin::cli {

// Reports keep their keys in the order they are written, the documented order.
using Json = nlohmann::ordered_json;

// Prints one JSON array on stdout, an element at a time, so that a report over
// a large pack never has to be held whole. Bytes of a file name that are not
// UTF-8 come out as U+FFFD rather than stopping the program. The array is
// closed when the writer goes.
class JsonArrayWriter {
 public:
  JsonArrayWriter() = default;
  JsonArrayWriter(const JsonArrayWriter&) = delete;
  JsonArrayWriter& operator=(const JsonArrayWriter&) = delete;
  ~JsonArrayWriter();

  void add(const Json& element);

 private:
  bool empty_ = true;
};

}  // namespace tellurin::cli
