/*
 * Creates a uniquely named directory under the system's temporary path, hands out paths inside it
 * and deletes the whole tree on destruction, so the object must outlive the use of those paths.
 */
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tellurin::bench {

// A private folder for the files the benchmarks write, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tellurin-bench-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so path_ can be set only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fputs("Cannot create a folder for the benchmark files\n", stderr);
      std::exit(1);
    }
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tellurin::bench
