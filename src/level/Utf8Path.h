#pragma once

#include <filesystem>
#include <string>

namespace tellurin {

// The program keeps paths as UTF-8 text. std::filesystem reads narrow text in
// the system's code page on Windows, so paths go through char8_t both ways.
inline std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

inline std::string BareName(const std::string& path) { return TextOf(PathOf(path).filename()); }

inline std::string FolderOf(const std::string& path) { return TextOf(PathOf(path).parent_path()); }

// Whether two names lead to one file: the same path spelt alike, or names the
// system resolves to one file (links, "./", another case on Windows).
inline bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  const std::filesystem::path first = std::filesystem::absolute(PathOf(a), ec).lexically_normal();
  const std::filesystem::path second = std::filesystem::absolute(PathOf(b), ec).lexically_normal();
  if (!ec && first == second) return true;
  return std::filesystem::equivalent(PathOf(a), PathOf(b), ec);
}

// A bare file name as the system compares names: Windows' ignore case.
#ifdef _WIN32
std::string FileNameKey(const std::string& name);
#else
inline std::string FileNameKey(const std::string& name) { return name; }
#endif

inline bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(PathOf(path), ec);
}

}  // namespace tellurin
