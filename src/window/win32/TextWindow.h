#pragma once

#include <windows.h>

#include <string>

namespace tellurin::win32 {

// The program's modeless text window of the help text, read-only, in a
// fixed-width font, laid out as the text is.

// Shows `text` in the owner's window of this role, opening it when there is
// none; an open one keeps its place and gets the new text. Owned windows
// close with the main window.
void ShowTextWindow(HWND owner, const std::string& title, const std::string& text);

// The keys of the text windows and their Find box, for the program's message
// loop: Ctrl+F opens the Find box, F3 finds the next occurrence and Shift+F3
// the one before. True when the message was handled and must not be dispatched.
bool PreTranslateTextWindowMessage(MSG& message);

// The open Find box, if any.
HWND TextFindBox();

}  // namespace tellurin::win32
