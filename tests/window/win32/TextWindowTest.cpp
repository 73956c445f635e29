#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "window/win32/ControlIds.h"
#include "window/win32/MainWindow.h"
#include "window/win32/TextWindow.h"

namespace tellurin::win32 {
namespace {

// The help text window of the program, searched as a reader does: Ctrl+F, a
// word typed into the Find box, Find Next, then F3 and Shift+F3.
class TextWindowFind : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(MainWindow::RegisterClasses(GetModuleHandleW(nullptr))); }

  void SetUp() override {
    window = std::make_unique<MainWindow>(false);
    ASSERT_TRUE(window->isOpen());
    window->show(SW_SHOWNOACTIVATE);
    ShowTextWindow(window->handle(), "Readme-Help.txt", "One mirror.\nTwo: Mirror!\nThree mirrors\n");
    testing::Pump(*window);
    EnumThreadWindows(GetCurrentThreadId(), FindTextWindow, reinterpret_cast<LPARAM>(&text));
    ASSERT_NE(text, nullptr);
    edit = GetWindow(text, GW_CHILD);
    ASSERT_NE(edit, nullptr);
  }

  static BOOL CALLBACK FindTextWindow(HWND candidate, LPARAM found) {
    wchar_t name[64] = {};
    GetClassNameW(candidate, name, 64);
    if (std::wstring(name) != L"TellurinTextWindow") return TRUE;
    *reinterpret_cast<HWND*>(found) = candidate;
    return FALSE;
  }

  std::pair<DWORD, DWORD> selection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  void press(UINT key, bool control, bool shift = false) {
    EXPECT_TRUE(testing::PressKeyOn(*window, edit, key, control, shift));
  }
  void clickInBox(int id) {
    SendMessageW(GetDlgItem(TextFindBox(), id), BM_CLICK, 0, 0);
    testing::Pump(*window);
  }

  std::unique_ptr<MainWindow> window;
  HWND text = nullptr;
  HWND edit = nullptr;
};

// The text as the window holds it, with Windows line ends:
// "One mirror.\r\nTwo: Mirror!\r\nThree mirrors\r\n"
//  0   4        13   18         27     33
TEST_F(TextWindowFind, CtrlFOpensTheFindBoxAndF3FindsOnAndBack) {
  EXPECT_EQ(TextFindBox(), nullptr);
  press('F', true);
  ASSERT_NE(TextFindBox(), nullptr);
  EXPECT_TRUE(IsWindowVisible(TextFindBox()));

  SetDlgItemTextW(TextFindBox(), edt1, L"mirror");
  clickInBox(IDOK);  // Find Next
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{4, 10}));
  press(VK_F3, false);
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{18, 24}));
  press(VK_F3, false);
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{33, 39}));
  press(VK_F3, false);  // round to the first
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{4, 10}));
  press(VK_F3, false, true);  // Shift+F3: back, round to the last
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{33, 39}));

  press(VK_F3, false);
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{4, 10}));

  // Match case skips "Mirror!".
  clickInBox(chx2);
  clickInBox(IDOK);
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{33, 39}));

  // Cancel closes the box; F3 finds on without it, still matching case.
  clickInBox(IDCANCEL);
  EXPECT_EQ(TextFindBox(), nullptr);
  press(VK_F3, false);
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{4, 10}));
  press(VK_F3, false);
  EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{33, 39}));
}

TEST_F(TextWindowFind, TheFindBoxClosesWithItsTextWindow) {
  press('F', true);
  ASSERT_NE(TextFindBox(), nullptr);
  const HWND box = TextFindBox();
  DestroyWindow(text);
  testing::Pump(*window);
  EXPECT_EQ(TextFindBox(), nullptr);
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(TextWindowFind, EscClosesTheTextWindow) {
  press(VK_ESCAPE, false);
  testing::Pump(*window);
  EXPECT_FALSE(IsWindow(text));
}

}  // namespace
}  // namespace tellurin::win32
