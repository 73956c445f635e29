#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tellurin::win32 {

// A modal box over `owner` that asks for a whole number from `low` to `high`,
// starting at `value`: a prompt, a number box, OK and Cancel. The number
// chosen, or nothing on Cancel (or a number outside the range, which the box
// refuses with a beep and keeps open).
std::optional<int> AskNumberBox(HWND owner, const std::wstring& title, const std::wstring& prompt, int value, int low,
                                int high);

// The same box for a line of text, starting as `value`: the text, or nothing on Cancel.
std::optional<std::wstring> AskTextBox(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                       const std::wstring& value);

}  // namespace tellurin::win32
