/*
 * Reads a window's text through a buffer one character longer than the text, for the closing null.
 */
#include "window/win32/WideText.h"

namespace tellurin::win32 {

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace tellurin::win32
