#pragma once

// Which file a name led to and what it held when it was read, so that a
// later save can tell whether another program changed it meanwhile, and a
// run over many names can tell two names of one file apart from two files.

#include <compare>
#include <cstddef>
#include <cstdint>

namespace tellurin {

// The file itself, whatever name reached it: device and inode on POSIX
// systems, volume serial number and file index on Windows.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct FileState {
  FileIdentity identity;
  std::uint64_t length = 0;
  std::int64_t modified = 0;      // the system's modification time, in its own units
  std::uint64_t startHash = 0;    // of the bytes read from the start of the file
  std::uint64_t startLength = 0;  // how many bytes that hash covers
  bool readOnly = false;          // the owner may not write it (the read-only attribute on Windows)
};

// A 64-bit FNV-1a hash: enough to tell whether bytes someone else wrote differ
// from the bytes read before.
inline std::uint64_t HashBytes(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace tellurin
