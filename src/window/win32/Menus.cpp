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
      HMENU parent = row.parent == Menu::None ? bar : menus.at(row.parent);
      AppendMenuW(parent, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Widen(row.caption).c_str());
    }
    menus[id] = menu;
    return menu;
  };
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

HACCEL BuildAccelerators() {
  std::vector<ACCEL> keys;
  for (const CommandRow& row : CommandRows()) {
    const KeyChord chord = ParseShortcut(row.shortcut);
    if (chord.letter == 0 && chord.function == 0 && !chord.escape) continue;
    ACCEL key{};
    key.fVirt = static_cast<BYTE>(FVIRTKEY | (chord.ctrl ? FCONTROL : 0) | (chord.shift ? FSHIFT : 0));
    const int virtualKey = chord.escape ? VK_ESCAPE : chord.letter != 0 ? chord.letter : VK_F1 + chord.function - 1;
    key.key = static_cast<WORD>(virtualKey);
    key.cmd = static_cast<WORD>(CommandId(row.id));
    keys.push_back(key);
  }
  return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace tellurin::win32
