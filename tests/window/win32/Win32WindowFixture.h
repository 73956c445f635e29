#pragma once

// The real Win32 window under Wine, beside a reference editor driven the same
// way over a scripted toolkit: a fresh window and a scratch folder a test.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "EditorFixture.h"
#include "FakeToolkit.h"
#include "WindowTestSupport.h"
#include "level/Utf16.h"
#include "window/Editor.h"
#include "window/StoredPlacement.h"
#include "window/win32/ControlIds.h"
#include "window/win32/Dpi.h"
#include "window/win32/MainWindow.h"
#include "window/win32/Settings.h"
#include "window/win32/ViewBox.h"

namespace tellurin::win32 {

using tellurin::testing::FakeToolkit;
using tellurin::testing::RandomLevel;
using tellurin::testing::WriteAll;
namespace fs = std::filesystem;

inline void ForgetPlacement() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey(kAppTitle, kSettingsSection).c_str()); }

class Win32Window : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(MainWindow::RegisterClasses(GetModuleHandleW(nullptr))); }

  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("win32-window-test-" + std::to_string(random()));
      if (fs::create_directory(candidate)) dir = candidate;
    }
    ASSERT_FALSE(dir.empty());
    ForgetPlacement();
    window = std::make_unique<MainWindow>(false);
    ASSERT_TRUE(window->isOpen());
    window->show(SW_SHOWNOACTIVATE);
    testing::Pump(*window);
    reference.Load();
    // The reference draws its views at the window's size.
    reference.ViewBoxResized(window->editor().zoom().boxSide(), GetSystemMetrics(SM_CXVSCROLL));
  }
  void TearDown() override {
    window.reset();
    ForgetPlacement();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  HWND main() const { return window->handle(); }
  HWND control(int id) const { return GetDlgItem(window->handle(), id); }
  Scale scale() const { return Scale(WindowDpi(window->handle())); }

  fs::path writeLevel(const LevelImage& image, const std::string& name = "LEVL0001.DAT") {
    const fs::path path = dir / name;
    WriteAll(path, image.bytes());
    return path;
  }

  // Opens the level in the window (dropped on it) and in the reference editor.
  void openInBoth(const fs::path& path) {
    testing::DropFiles(*window, {path});
    reference.OpenPath(path.string());
  }

  void click(int id) {
    SendMessageW(control(id), BM_CLICK, 0, 0);
    testing::Pump(*window);
  }
  void command(int id) {
    SendMessageW(main(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    testing::Pump(*window);
  }
  bool menuChecked(int id) { return (GetMenuState(GetMenu(main()), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  bool menuEnabled(int id) { return (GetMenuState(GetMenu(main()), id, MF_BYCOMMAND) & MF_GRAYED) == 0; }

  // The window shows what the reference editor, driven the same way, has: the
  // same level and, read back from the views' bitmaps, the same pictures.
  void expectSameAsReference(const std::string& step) {
    SCOPED_TRACE(step);
    Editor& shown = window->editor();
    EXPECT_TRUE(
        shown.level().bytes().size() == reference.level().bytes().size() &&
        std::equal(shown.level().bytes().begin(), shown.level().bytes().end(), reference.level().bytes().begin()));
    EXPECT_TRUE(ReadViewBitmap(control(ControlId(Control::Picture1))) == reference.northPicture());
    EXPECT_TRUE(ReadViewBitmap(control(ControlId(Control::Picture2))) == reference.southPicture());
    EXPECT_EQ(testing::TextOf(main()), std::wstring(kit.caption.begin(), kit.caption.end()));
  }

  fs::path dir;
  std::unique_ptr<MainWindow> window;
  FakeToolkit kit;
  Editor reference{kit};
};

}  // namespace tellurin::win32
