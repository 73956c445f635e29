// The land tools in the Win32 window: chosen by key and by toolbar button, a
// stroke dragged on a view at two zooms, and the level Save writes is what
// the core's brush gives.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "StrokeExpectation.h"
#include "Win32WindowFixture.h"
#include "adjust/LandBrush.h"
#include "level/LevelFile.h"

namespace tellurin::win32 {
namespace {

// Closes the next message box the thread shows (the "saved" message).
struct BoxCloser {
  static inline bool seen = false;
  static BOOL CALLBACK Close(HWND shown, LPARAM) {
    wchar_t type[16] = {};
    GetClassNameW(shown, type, 16);
    if (!IsWindowVisible(shown) || std::wstring(type) != L"#32770") return TRUE;
    seen = true;
    PostMessageW(shown, WM_COMMAND, IDOK, 0);
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!seen) EnumThreadWindows(GetCurrentThreadId(), Close, 0);
  }
};

TEST_F(Win32Window, AStrokeOnAViewSavesWhatTheBrushGives) {
  for (const int k : {3, 8}) {
    SCOPED_TRACE(std::to_string(k) + " pixels a cell");
    const fs::path path = writeLevel(RandomLevel(40 + static_cast<unsigned>(k)), "STROKE" + std::to_string(k) + ".DAT");
    testing::DropFiles(*window, {path});
    Editor& editor = window->editor();
    while (editor.zoom().cellPixels() < k) editor.ZoomIn();
    while (editor.zoom().cellPixels() > k) editor.ZoomOut();
    editor.BrushRadiusChosen(3);
    testing::Pump(*window);
    EXPECT_EQ(testing::TextOf(GetDlgItem(main(), kRadiusBoxId)), L"3");
    const LevelImage before = editor.level();

    // Lower by its key, then Raise by its toolbar button: pressed while chosen.
    EXPECT_TRUE(testing::PressKey(*window, '3', true));
    EXPECT_EQ(editor.tool(), EditTool::Lower);
    HWND toolbar = control(ControlId(Control::tbToolBar));
    const int raise = CommandId(Command::ToolRaise);
    const int index = static_cast<int>(SendMessageW(toolbar, TB_COMMANDTOINDEX, raise, 0));
    RECT button{};
    SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    const LPARAM middle = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(toolbar, WM_LBUTTONUP, 0, middle);
    testing::Pump(*window);
    EXPECT_EQ(editor.tool(), EditTool::Raise);
    EXPECT_TRUE(SendMessageW(toolbar, TB_ISBUTTONCHECKED, raise, 0));
    EXPECT_FALSE(SendMessageW(toolbar, TB_ISBUTTONCHECKED, CommandId(Command::ToolLower), 0));
    EXPECT_TRUE(menuChecked(raise));

    const ViewPlace place = editor.zoom().place(View::North);
    const auto [from, to] = tellurin::testing::StrokeInSight(place);
    const auto at = [&](MapCell cell) {
      return MAKELPARAM(place.left + k * cell.column + k / 2, place.top + k * (127 - cell.row) + k / 2);
    };
    HWND view = control(ControlId(Control::Picture1));
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, at(to));
    SendMessageW(view, WM_LBUTTONUP, 0, at(to));
    testing::Pump(*window);
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Raise Land");

    const LevelImage expected = tellurin::testing::RaisedByTheCore(editor, before, from, to);
    EXPECT_TRUE(editor.level() == expected);
    EXPECT_FALSE(expected == before);
    // What the changed boxes put together in the view is what showing it all
    // again, the brush still over it, gives.
    const Raster pieced = ReadViewBitmap(view);
    editor.ChooseTool(EditTool::Raise);
    testing::Pump(*window);
    EXPECT_TRUE(ReadViewBitmap(view) == pieced);

    BoxCloser::seen = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, BoxCloser::Tick);
    EXPECT_TRUE(testing::PressKey(*window, 'S', true));
    testing::Pump(*window);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(BoxCloser::seen);
    const std::vector<std::uint8_t> saved = tellurin::testing::ReadAll(path);
    ASSERT_EQ(saved.size(), kLevelSize);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), expected.bytes().begin()));
    EXPECT_TRUE(testing::PressKey(*window, '1', true));
    EXPECT_EQ(editor.tool(), EditTool::Select);
    EXPECT_TRUE(ReadViewBitmap(view) == editor.northPicture());
  }
}

}  // namespace
}  // namespace tellurin::win32
