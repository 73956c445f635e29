#pragma once

#include <optional>
#include <string>

namespace tellurin::win32 {

// The per-user settings store: the registry key
// HKEY_CURRENT_USER\Software\<application>\OrganizationDefaults\<section>,
// where the Qt build on Windows keeps the same values, as text.
std::wstring SettingsKey(const std::string& application, const std::string& section);
bool WriteSetting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& text);
std::optional<std::string> ReadSetting(const std::string& application, const std::string& section,
                                       const std::string& key);

// The folder that holds the running program, without a closing backslash.
std::string ProgramFolder();

}  // namespace tellurin::win32
