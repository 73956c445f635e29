#pragma once

#include <windows.h>

#include <string>

namespace tellurin::win32 {

// The menu bar from the command rows, in its start state; each item's
// shortcut is shown after a tab. Items carry their command's identifier.
HMENU BuildMainMenu();
// The shortcuts of the command rows, as one accelerator table.
HACCEL BuildAccelerators();

// The menu, `menu` or one of its submenus, that holds the item `id`; nullptr for none.
HMENU MenuHolding(HMENU menu, UINT id);
// An item the editor names, in the submenu that holds only such items: a
// new caption, or with an empty one the item taken out. The items stay in
// command order, each greyed or not as it was (a new one greyed).
void SetItemCaption(HMENU menu, UINT id, const std::wstring& caption);

}  // namespace tellurin::win32
