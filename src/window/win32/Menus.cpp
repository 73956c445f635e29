/*
 * Turns the menu and command rows into the window's menu bar and accelerator table, and later
 * changes single items of that bar. Menu items and accelerators carry the same CommandId, so a
 * click and a keystroke arrive as the same command. An item that SetItemCaption has taken out can
 * no longer be found by MenuHolding, so a caller that wants it back must keep the submenu's handle
 * from before.
 */
#include "window/win32/Menus.h"

#include <map>
#include <string>
#include <vector>

#include "window/win32/ControlIds.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {

HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();
  std::map<Menu, HMENU> menus;
  // A submenu goes into its parent where its first item stands.
  const auto menuOf = [&](Menu id) {
    const auto made = menus.find(id);
    if (made != menus.end()) return made->second;
    HMENU menu = CreatePopupMenu();
    for (const MenuRow& row : MenuRows()) {
      if (row.id != id) continue;
      // The parent must already be in the map: at() throws for one not yet made.
      HMENU parent = row.parent == Menu::None ? bar : menus.at(row.parent);
      AppendMenuW(parent, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Widen(row.caption).c_str());
    }
    menus[id] = menu;
    return menu;
  };
  // Top-level menus are made first, so the bar follows the order of their rows and their submenus
  // find a parent.
  for (const MenuRow& row : MenuRows())
    if (row.parent == Menu::None) menuOf(row.id);
  for (const CommandRow& row : CommandRows()) {
    if (row.menu == Menu::None) continue;
    HMENU menu = menuOf(row.menu);
    if (row.separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    std::string caption = row.caption;
    if (*row.shortcut != '\0') caption += std::string("\t") + row.shortcut;
    const UINT flags = MF_STRING | (row.enabled ? 0 : MF_GRAYED) | (row.checked ? MF_CHECKED : 0);
    AppendMenuW(menu, flags, static_cast<UINT_PTR>(CommandId(row.id)), Widen(caption).c_str());
  }
  return bar;
}

namespace {

struct VirtualKey {
  WORD key;
  bool shift;  // the symbol needs Shift on this key
};

// The keys that type a chord's key: a symbol on the main keys and on the keypad.
std::vector<VirtualKey> KeysOf(const KeyChord& chord) {
  if (chord.escape) return {{VK_ESCAPE, false}};
  if (chord.letter != 0) return {{static_cast<WORD>(chord.letter), false}};  // letters and digits are their own keys
  // Function keys have consecutive codes: 5 gives VK_F1 + 4, which is VK_F5.
  if (chord.function != 0) return {{static_cast<WORD>(VK_F1 + chord.function - 1), false}};
  switch (chord.named) {
    case NamedKey::Delete:
      return {{VK_DELETE, false}};
    case NamedKey::Left:
      return {{VK_LEFT, false}};
    case NamedKey::Right:
      return {{VK_RIGHT, false}};
    case NamedKey::Up:
      return {{VK_UP, false}};
    case NamedKey::Down:
      return {{VK_DOWN, false}};
    case NamedKey::None:
      break;
  }
  switch (chord.symbol) {
    case '+':
      // With Ctrl, this chord becomes two accelerators: Ctrl with the keypad's plus, and
      // Ctrl+Shift with the main key.
      return {{VK_ADD, false}, {VK_OEM_PLUS, true}};
    case '=':
      return {{VK_OEM_PLUS, false}};
    case '-':
      return {{VK_SUBTRACT, false}, {VK_OEM_MINUS, false}};
    case '[':
      return {{VK_OEM_4, false}};
    case ']':
      return {{VK_OEM_6, false}};
    default:
      // No keys means that BuildAccelerators adds no entry for the chord.
      return {};
  }
}

}  // namespace

HMENU MenuHolding(HMENU menu, UINT id) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // For an item that opens a submenu GetMenuItemID gives -1, so the search goes on inside it,
    // depth first.
    if (GetMenuItemID(menu, i) == id) return menu;
    if (HMENU sub = GetSubMenu(menu, i))
      if (HMENU found = MenuHolding(sub, id)) return found;
  }
  return nullptr;
}

void SetItemCaption(HMENU menu, UINT id, const std::wstring& caption) {
  const bool present = GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
  if (caption.empty()) {
    if (present) RemoveMenu(menu, id, MF_BYCOMMAND);
    return;
  }
  if (present) {
    // ModifyMenuW replaces the item's state too; without this flag a greyed item would become
    // enabled.
    const UINT greyed = GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED;
    ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING | greyed, id, caption.c_str());
    return;
  }
  // After the items of the commands before it.
  int position = 0;
  // This relies on identifiers rising down the menu: with items 10 and 12, a new 11 stops at
  // position 1, before 12.
  const int count = GetMenuItemCount(menu);
  while (position < count && GetMenuItemID(menu, position) < id) ++position;
  InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, id, caption.c_str());
}

HACCEL BuildAccelerators() {
  std::vector<ACCEL> keys;
  for (const CommandRow& row : CommandRows()) {
    for (const char* shortcut : {row.shortcut, row.alsoShortcut}) {
      const KeyChord chord = ParseShortcut(shortcut);
      for (const VirtualKey typed : KeysOf(chord)) {
        ACCEL key{};
        // Shift counts when either the chord names it or the symbol needs it on that key.
        key.fVirt =
            static_cast<BYTE>(FVIRTKEY | (chord.ctrl ? FCONTROL : 0) | (chord.shift || typed.shift ? FSHIFT : 0));
        key.key = typed.key;
        key.cmd = static_cast<WORD>(CommandId(row.id));
        keys.push_back(key);
      }
    }
  }
  return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace tellurin::win32
