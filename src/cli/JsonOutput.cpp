#include "cli/JsonOutput.h"

#include <iostream>

namespace tellurin::cli {

void PrintJson(const Json& document) {
  std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace tellurin::cli
