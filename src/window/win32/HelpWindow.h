#pragma once

#include <windows.h>

#include <string>

namespace tellurin::win32 {

// Shows the help text in a window of the program: read-only, in a fixed-width
// font, laid out as the text file is. A second Help brings the same window
// back with the text renewed; closing the main window closes it (it is owned).
void ShowHelpWindow(HWND owner, const std::string& title, const std::string& text);

}  // namespace tellurin::win32
