#pragma once

#include <windows.h>

namespace tellurin::win32 {

// Shows the About box modally over its owner; OK, Enter, Esc and the close box close it.
void RunAboutBox(HWND owner);

}  // namespace tellurin::win32
