#pragma once

// Helpers for the file tests: a private scratch folder, file contents as byte
// vectors, and on POSIX systems running a piece of code in a child process
// (for resource limits and for acting as an unprivileged user).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifndef _WIN32
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelImage.h"

namespace tellurin::test {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// The program's file names are UTF-8 on every system.
inline std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
inline fs::path fromUtf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// The file layer called with a path object, as the tests hold their names.
inline FileResult ReadLevelFile(const fs::path& path, LevelImage& out) {
  return tellurin::ReadLevelFile(utf8(path), out);
}
inline FileResult SaveLevelFile(const fs::path& path, const LevelImage& image) {
  return tellurin::SaveLevelFile(utf8(path), image);
}

// Bytes that differ from position to position and from seed to seed, so a
// shifted, truncated or mixed-up copy never compares equal.
inline Bytes patternBytes(std::size_t size, unsigned seed) {
  Bytes out(size);
  std::uint32_t state = 2166136261u ^ seed;
  for (auto& b : out) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return out;
}

inline LevelImage patternImage(unsigned seed) {
  LevelImage image;
  const Bytes bytes = patternBytes(kLevelSize, seed);
  std::copy(bytes.begin(), bytes.end(), image.bytes().begin());
  return image;
}

inline Bytes imageBytes(const LevelImage& image) { return Bytes(image.bytes().begin(), image.bytes().end()); }

inline void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

inline Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline mode_t permissionBits(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return static_cast<mode_t>(-1);
  return static_cast<mode_t>(status.permissions() & fs::perms::mask);
}

// A fresh folder per test, removed afterwards even when a test left it read-only.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("level-file-test-" + std::to_string(random()));
      if (fs::create_directory(candidate)) dir_ = candidate;
    }
    ASSERT_FALSE(dir_.empty()) << "no scratch folder";
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  fs::path at(const std::string& name) const { return dir_ / name; }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

#ifdef _WIN32
inline bool runningAsRoot() { return false; }
#else
// Runs `body` in a forked child and returns its exit code, or -signal when a
// signal ended it. The child leaves through _exit, so nothing of the parent's
// test state runs twice.
inline int runInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  if (pid < 0) return -1000;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1001;
  }
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WEXITSTATUS(status);
}

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;
inline bool runningAsRoot() { return ::geteuid() == 0; }

// In a child: when running as root, become an unprivileged user, so that file
// permissions apply as they do for a normal user. False when that failed.
inline bool dropPrivileges() {
  if (!runningAsRoot()) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0;
}

// The user that dropPrivileges() leaves a child running as.
inline uid_t unprivilegedUid() { return runningAsRoot() ? kNobody : ::geteuid(); }
inline gid_t unprivilegedGid() { return runningAsRoot() ? kNoGroup : ::getegid(); }

// Leaves a bound Unix socket at `path`, a special file no level may be.
inline void makeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
}
#endif

}  // namespace tellurin::test
