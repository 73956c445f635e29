// The Windows window following the level's file under Wine, with real files
// and the directory change notification: another program writes the level in
// place, renames a new file over it or deletes it.

#include <chrono>
#include <functional>
#include <thread>

#include "Win32WindowFixture.h"
#include "window/win32/Dialogs.h"

namespace tellurin::win32 {
namespace {

using tellurin::testing::ReadAll;

class Win32Follow : public Win32Window {
 protected:
  // Runs the window's messages until `done` holds, for up to five seconds.
  bool pumpUntil(const std::function<bool()>& done) {
    for (int tick = 0; tick < 500; ++tick) {
      testing::Pump(*window);
      if (done()) return true;
      Sleep(10);
    }
    return false;
  }
  bool shows(const LevelImage& level) {
    return pumpUntil([&] { return window->editor().level() == level; });
  }
  std::string northSaid() { return window->editor().diskSaid(); }
};

TEST_F(Win32Follow, ReloadsWhatAnotherProgramWroteAndSaysWhenItIsGone) {
  const fs::path path = writeLevel(RandomLevel(1));
  testing::DropFiles(*window, {path});
  ASSERT_TRUE(shows(RandomLevel(1))) << path << " shown: " << window->editor().levelPath() << " exists "
                                     << fs::exists(path) << " size " << fs::file_size(path);
  EXPECT_TRUE(menuChecked(CommandId(Command::FollowFile)));

  WriteAll(path, RandomLevel(2).bytes());  // in place
  ASSERT_TRUE(shows(RandomLevel(2)));
  EXPECT_EQ(northSaid(), "LEVL0001.DAT changed on disk and was reloaded");
  EXPECT_EQ(testing::TextOf(main()), L"LEVL0001.DAT - Tellurin Symmetry Tool");

  // Saved through a temporary file, twice: the watch goes on with the new file.
  for (const unsigned seed : {3u, 4u}) {
    const fs::path temp = dir / "LEVL0001.DAT.new";
    WriteAll(temp, RandomLevel(seed).bytes());
    fs::rename(temp, path);
    ASSERT_TRUE(shows(RandomLevel(seed))) << seed;
  }
  EXPECT_EQ(window->editor().checkpoints().lastCheckpointType(), "Reload from disk");

  fs::remove(path);
  ASSERT_TRUE(pumpUntil([&] { return !northSaid().starts_with("LEVL0001.DAT changed"); }));
  EXPECT_EQ(northSaid(), "LEVL0001.DAT is no longer on disk; Save writes it again");
  EXPECT_TRUE(window->editor().level() == RandomLevel(4));
}

// The question shown while a command's own modal loop runs: its text noted and
// the button pressed from a timer inside that loop.
struct ReloadAnswer {
  static inline int button = 0;
  static inline std::wstring text;
  static BOOL CALLBACK Text(HWND child, LPARAM) {
    const std::wstring shown = testing::TextOf(child);
    if (shown.find(L"was changed by another program") != std::wstring::npos) text = shown;
    return TRUE;
  }
  static BOOL CALLBACK Answer(HWND shown, LPARAM) {
    wchar_t type[16] = {};
    GetClassNameW(shown, type, 16);
    if (!IsWindowVisible(shown) || std::wstring(type) != L"#32770") return TRUE;
    EnumChildWindows(shown, Text, 0);
    PostMessageW(shown, WM_COMMAND, button, 0);
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Answer, 0); }
};

TEST_F(Win32Follow, UnsavedChangesAskReloadOrKeepMine) {
  const fs::path path = writeLevel(RandomLevel(1));
  testing::DropFiles(*window, {path});
  ASSERT_TRUE(shows(RandomLevel(1)));
  command(CommandId(Command::MoveUp));
  const LevelImage edited = window->editor().level();
  ASSERT_TRUE(window->editor().hasUnsavedChanges());

  ReloadAnswer::button = kKeepMineButton;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReloadAnswer::Tick);
  WriteAll(path, RandomLevel(2).bytes());
  ASSERT_TRUE(pumpUntil([] { return !ReloadAnswer::text.empty(); }));
  EXPECT_EQ(ReloadAnswer::text,
            L"LEVL0001.DAT was changed by another program. Reload it (your changes here are lost) or keep your "
            L"version?");
  testing::Pump(*window);
  EXPECT_TRUE(window->editor().level() == edited);

  ReloadAnswer::button = kReloadButton;
  WriteAll(path, RandomLevel(3).bytes());
  EXPECT_TRUE(shows(RandomLevel(3)));
  KillTimer(nullptr, timer);
}

}  // namespace
}  // namespace tellurin::win32
