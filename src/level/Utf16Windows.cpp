/*
 * Converts text between UTF-8 and UTF-16 through the Windows API, and builds error sentences and
 * file name keys on top of that. Each conversion calls the system twice, first to measure and then
 * to fill a string of that size. Lengths are passed explicitly, so no terminating NUL is counted
 * or added.
 */
#include "level/Utf16.h"

#include <windows.h>

namespace tellurin {
namespace {

std::wstring Convert(const std::string& utf8, DWORD flags, bool& valid) {
  valid = true;
  // Empty text is valid but must return early: the system call reports a length of 0 as an error.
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
  // A NUL inside the name would end it early in calls that take NUL-terminated names.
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

std::string SystemErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) ::LocalFree(buffer);
  // System messages end in a line break: "Access is denied.\r\n" becomes "Access is denied".
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "error " + std::to_string(error);
  return Narrow(text);
}

std::string FileNameKey(const std::string& name) {
  // Upper case as the file system folds it, whatever the user's language.
  const std::wstring wide = Widen(name);
  // Every failure falls back to the name unchanged, so its case still counts.
  if (wide.empty()) return name;
  std::wstring upper(wide.size(), L'\0');
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), static_cast<int>(wide.size()),
                                     upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  if (length <= 0) return name;
  upper.resize(static_cast<std::size_t>(length));
  return Narrow(upper);
}

}  // namespace tellurin
