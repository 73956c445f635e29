#pragma once

#include <windows.h>

namespace tellurin::win32 {

// The menu bar from the command rows, in its start state; each item's
// shortcut is shown after a tab. Items carry their command's identifier.
HMENU BuildMainMenu();
// The shortcuts of the command rows, as one accelerator table.
HACCEL BuildAccelerators();

}  // namespace tellurin::win32
