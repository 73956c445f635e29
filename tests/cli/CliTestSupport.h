#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "SampleLevel.h"

namespace tellurin::test {

// What one run of the command-line program gave back.
struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs tellurin-symmetry-cli with these arguments, in `workDir`.
CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& workDir);
// The same with stderr on a pseudo-terminal, as when a person runs it; `err`
// holds what the terminal received (its line endings as "\r\n").
CliRun RunCliWithTerminal(const std::vector<std::string>& args, const std::filesystem::path& workDir);

using Names = std::set<std::string>;

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Names of the entries in the folder.
  std::set<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

using Bytes = std::vector<std::uint8_t>;
Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes BytesOf(const LevelImage& level);
// Writes the image as a level file, byte for byte.
void WriteLevel(const std::string& path, const LevelImage& level);
// Reads a level file the program wrote; a file of the wrong size fails the test.
LevelImage ReadLevel(const std::string& path);

}  // namespace tellurin::test
