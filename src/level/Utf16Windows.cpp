#include "level/Utf16.h"

#include <windows.h>

namespace tellurin {
namespace {

std::wstring Convert(const std::string& utf8, DWORD flags, bool& valid) {
  valid = true;
  if (utf8.empty()) return {};
  const int size = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) {
    valid = false;
    return {};
  }
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

}  // namespace

std::wstring Widen(const std::string& utf8) {
  bool valid = true;
  return Convert(utf8, 0, valid);
}

std::optional<std::wstring> WidenName(const std::string& utf8) {
  bool valid = true;
  std::wstring out = Convert(utf8, MB_ERR_INVALID_CHARS, valid);
  if (!valid || out.find(L'\0') != std::wstring::npos) return std::nullopt;
  return out;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace tellurin
