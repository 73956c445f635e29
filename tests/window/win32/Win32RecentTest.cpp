// File > Recent Levels in the Win32 window: after opening and Save As, the
// full path in the status line while an item is highlighted, a level that is
// gone, and the list a new window reads.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <deque>

#include "Win32WindowFixture.h"

namespace tellurin::win32 {
namespace {

// Answers the boxes the thread shows next, one after the other, from a timer
// inside their modal loops: a file dialog gets a name typed and OK, a
// message box OK; what each message said is noted.
struct Boxes {
  static inline std::deque<std::wstring> names;  // for the file dialogs, in turn
  static inline std::vector<std::wstring> said;
  static BOOL CALLBACK Text(HWND child, LPARAM) {
    wchar_t type[16] = {};
    GetClassNameW(child, type, 16);
    if (std::wstring(type) == L"Static") {
      const std::wstring shown = testing::TextOf(child);
      if (shown.size() > 3) said.push_back(shown);
    }
    return TRUE;
  }
  static BOOL CALLBACK Answer(HWND shown, LPARAM) {
    wchar_t type[16] = {};
    GetClassNameW(shown, type, 16);
    if (!IsWindowVisible(shown) || std::wstring(type) != L"#32770") return TRUE;
    // The file name box of an Explorer-style dialog: the combo box cmb13, else the edit box edt1.
    HWND name = GetDlgItem(shown, 0x47c);
    if (name == nullptr || !IsWindowVisible(name)) name = GetDlgItem(shown, 0x480);
    if (name != nullptr && !names.empty()) {
      SetWindowTextW(name, names.front().c_str());
      names.pop_front();
    } else {
      EnumChildWindows(shown, Text, 0);
    }
    PostMessageW(shown, WM_COMMAND, IDOK, 0);
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Answer, 0); }
};

std::wstring StatusText(HWND main) {
  wchar_t text[512] = {};
  SendMessageW(GetDlgItem(main, kStatusBarId), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring MenuText(HWND main, Command command) {
  wchar_t text[256] = {};
  GetMenuStringW(GetMenu(main), CommandId(command), text, 256, MF_BYCOMMAND);
  return text;
}

TEST_F(Win32Window, RecentLevelsFollowOpenAndSaveAs) {
  EXPECT_EQ(MenuText(main(), Command::Recent1), L"(No Recent Levels)");
  EXPECT_FALSE(menuEnabled(CommandId(Command::Recent1)));
  const fs::path first = writeLevel(RandomLevel(1), "LEVL0011.DAT");
  const fs::path second = writeLevel(RandomLevel(2), "LEVL0012.DAT");
  testing::DropFiles(*window, {first});
  testing::DropFiles(*window, {second});
  const fs::path third = dir / "LEVL0013.DAT";
  Boxes::names = {third.wstring()};
  Boxes::said.clear();
  UINT_PTR timer = SetTimer(nullptr, 0, 100, Boxes::Tick);
  command(CommandId(Command::SaveAs));
  KillTimer(nullptr, timer);
  ASSERT_TRUE(fs::exists(third));
  EXPECT_EQ(MenuText(main(), Command::Recent1), L"&1 LEVL0013.DAT");
  EXPECT_EQ(MenuText(main(), Command::Recent2), L"&2 LEVL0012.DAT");
  EXPECT_EQ(MenuText(main(), Command::Recent3), L"&3 LEVL0011.DAT");
  EXPECT_EQ(GetMenuState(GetMenu(main()), CommandId(Command::Recent4), MF_BYCOMMAND), static_cast<UINT>(-1))
      << "no item for an empty place";
  EXPECT_TRUE(menuEnabled(CommandId(Command::Recent3)));

  // The full path, in the status line while the item is highlighted.
  const std::wstring before = StatusText(main());
  SendMessageW(main(), WM_MENUSELECT, MAKEWPARAM(CommandId(Command::Recent2), MF_STRING),
               reinterpret_cast<LPARAM>(GetMenu(main())));
  EXPECT_EQ(StatusText(main()), Widen(window->editor().recentLevels().at(1)));
  SendMessageW(main(), WM_EXITMENULOOP, FALSE, 0);
  EXPECT_EQ(StatusText(main()), before);

  // Gone: said once, off the list, and the level shown stays.
  fs::remove(first);
  Boxes::said.clear();
  timer = SetTimer(nullptr, 0, 100, Boxes::Tick);
  command(CommandId(Command::Recent3));
  KillTimer(nullptr, timer);
  ASSERT_FALSE(Boxes::said.empty());
  EXPECT_NE(Boxes::said.back().find(L"LEVL0011.DAT is no longer in"), std::wstring::npos) << Boxes::said.back();
  EXPECT_EQ(GetMenuState(GetMenu(main()), CommandId(Command::Recent3), MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_TRUE(SameFile(window->editor().levelPath(), third.string()));

  // A window started next reads the list as this one left it.
  window.reset();
  window = std::make_unique<MainWindow>(false);
  ASSERT_TRUE(window->isOpen());
  EXPECT_EQ(MenuText(main(), Command::Recent1), L"&1 LEVL0013.DAT");
  EXPECT_EQ(MenuText(main(), Command::Recent2), L"&2 LEVL0012.DAT");
}

}  // namespace
}  // namespace tellurin::win32
