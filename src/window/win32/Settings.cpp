/*
 * Stores and reads single text values in the user's registry and finds the program's folder.
 * Reading and writing both take their path from SettingsKey, so they meet at the same key; no
 * handle stays open between calls.
 */
#include "window/win32/Settings.h"

#include <windows.h>

#include "window/win32/WideText.h"

namespace tellurin::win32 {

std::wstring SettingsKey(const std::string& application, const std::string& section) {
  return L"Software\\" + Widen(application) + L"\\OrganizationDefaults\\" + Widen(section);
}

bool WriteSetting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& text) {
  HKEY handle = nullptr;
  // Opens the key when it exists, else creates it with its missing parents.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey(application, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring value = Widen(text);
  // The size counts bytes and includes the closing null: "12" is stored as 3 characters, 6 bytes.
  const LSTATUS status =
      RegSetValueExW(handle, Widen(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

std::optional<std::string> ReadSetting(const std::string& application, const std::string& section,
                                       const std::string& key) {
  // Holds 255 characters and the null; a longer value, a missing one or another type gives
  // nullopt.
  wchar_t value[256] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey(application, section).c_str(), Widen(key).c_str(), RRF_RT_REG_SZ,
                   nullptr, value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return Narrow(value);
}

std::string ProgramFolder() {
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  // C:\Tools\app.exe gives C:\Tools.
  const std::size_t slash = path.find_last_of(L"\\/");
  return Narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

}  // namespace tellurin::win32
