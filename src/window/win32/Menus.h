#pragma once

#include <windows.h>

#include "window/Toolkit.h"

namespace tellurin::win32 {

// The menu bar in its start state: Save, Save As, Undo and Redo disabled; the
// four display options checked; Turn, Preview and Mark Asymmetry unchecked.
HMENU BuildMainMenu();
// The keyboard shortcuts shown in the menus, as one accelerator table.
HACCEL BuildAccelerators();

// The command identifier of a menu item the editor sets or reads.
int MenuCommand(MenuItem item);

}  // namespace tellurin::win32
