// Objects in the Win32 window: clicked at two zooms, dragged, duplicated by
// Ctrl+D, deleted with Del and the question about their links, undone; the
// level Save writes is what the core gives; the Object panel beside the views.

#include <gtest/gtest.h>

#include <windows.h>

#include "ObjectExpectation.h"
#include "Win32WindowFixture.h"
#include "window/win32/Dialogs.h"

namespace tellurin::win32 {
namespace {

// Presses a button of the next question or message box the thread shows, from
// a timer inside its modal loop, and notes what the box said.
struct BoxAnswer {
  static inline int button = IDOK;
  static inline bool seen = false;
  static inline std::wstring text;
  static BOOL CALLBACK Text(HWND child, LPARAM) {
    const std::wstring shown = testing::TextOf(child);
    if (shown.size() > text.size()) text = shown;
    return TRUE;
  }
  static BOOL CALLBACK Answer(HWND shown, LPARAM) {
    wchar_t type[16] = {};
    GetClassNameW(shown, type, 16);
    if (!IsWindowVisible(shown) || std::wstring(type) != L"#32770") return TRUE;
    seen = true;
    EnumChildWindows(shown, Text, 0);
    PostMessageW(shown, WM_COMMAND, button, 0);
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!seen) EnumThreadWindows(GetCurrentThreadId(), Answer, 0);
  }
  static UINT_PTR Expect(int pressed) {
    button = pressed;
    seen = false;
    text.clear();
    return SetTimer(nullptr, 0, 50, Tick);
  }
};

TEST_F(Win32Window, ObjectsEditedOnAViewSaveWhatTheCoreGives) {
  for (const int k : {3, 8}) {
    SCOPED_TRACE(std::to_string(k) + " pixels a cell");
    Editor& editor = window->editor();
    while (editor.zoom().cellPixels() < k) editor.ZoomIn();
    while (editor.zoom().cellPixels() > k) editor.ZoomOut();
    testing::Pump(*window);
    const ViewPlace place = editor.zoom().place(View::North);
    const tellurin::testing::ObjectScene scene = tellurin::testing::ObjectSceneFor(place);
    ASSERT_GE(scene.shown, 0);
    const fs::path path = writeLevel(scene.level, "OBJECT" + std::to_string(k) + ".DAT");
    testing::DropFiles(*window, {path});
    ASSERT_TRUE(editor.level() == scene.level);
    ASSERT_EQ(editor.zoom().place(View::North), place);
    const tellurin::testing::ObjectSession session = tellurin::testing::ObjectSessionFor(scene, place);
    HWND view = control(ControlId(Control::Picture1));
    const auto at = [](tellurin::testing::BoxPixel p) { return MAKELPARAM(p.x, p.y); };

    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at(session.press));
    SendMessageW(view, WM_LBUTTONUP, 0, at(session.press));
    testing::Pump(*window);
    EXPECT_EQ(editor.selectedObjects(), std::vector<int>{scene.shown});
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at(session.press));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, at(session.release));
    SendMessageW(view, WM_LBUTTONUP, 0, at(session.release));
    testing::Pump(*window);
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Move Object");
    EXPECT_TRUE(editor.level() == session.afterMove);
    // What the changed cells put together in the view is what showing it all again gives.
    const Raster pieced = ReadViewBitmap(view);
    editor.ChooseTool(EditTool::Select);
    testing::Pump(*window);
    EXPECT_TRUE(ReadViewBitmap(view) == pieced);

    SendMessageW(view, WM_MOUSEMOVE, 0, at(session.placeAt));
    EXPECT_TRUE(testing::PressKey(*window, 'D', true));
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Place Object");
    EXPECT_TRUE(editor.level() == session.afterPlace);

    const tellurin::testing::BoxPixel again = tellurin::testing::MarkPixel(editor.level(), scene.shown, place);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at(again));
    SendMessageW(view, WM_LBUTTONUP, 0, at(again));
    testing::Pump(*window);
    UINT_PTR timer = BoxAnswer::Expect(kDeleteButton);
    EXPECT_TRUE(testing::PressKey(*window, VK_DELETE, false));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(BoxAnswer::seen);
    EXPECT_NE(BoxAnswer::text.find(L"links to object"), std::wstring::npos);
    EXPECT_TRUE(editor.level() == session.afterDelete);
    EXPECT_TRUE(testing::PressKey(*window, 'Z', true));
    EXPECT_TRUE(editor.level() == session.afterPlace);

    timer = BoxAnswer::Expect(IDOK);
    EXPECT_TRUE(testing::PressKey(*window, 'S', true));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(BoxAnswer::seen);
    const std::vector<std::uint8_t> saved = tellurin::testing::ReadAll(path);
    ASSERT_EQ(saved.size(), kLevelSize);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), session.afterPlace.bytes().begin()));
  }
}

TEST_F(Win32Window, TheObjectPanelStandsBesideTheViews) {
  HWND owner = control(CommandId(Command::ObjectOwner));
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(IsWindowVisible(owner));
  command(CommandId(Command::ObjectPanel));
  testing::Pump(*window);
  EXPECT_TRUE(IsWindowVisible(owner));
  EXPECT_TRUE(menuChecked(CommandId(Command::ObjectPanel)));
  EXPECT_FALSE(IsWindowEnabled(owner)) << "nothing selected";
  const RECT south = testing::PlaceInWindow(main(), control(ControlId(Control::Picture2)));
  const RECT button = testing::PlaceInWindow(main(), owner);
  EXPECT_GE(button.left, south.right) << "the panel covers the south view";
  command(CommandId(Command::ObjectPanel));
  testing::Pump(*window);
  EXPECT_FALSE(IsWindowVisible(owner));
}

// The Findings panel beside the views: F7 shows it, its list holds a line a
// finding as the editor words it, and choosing a line makes that finding current.
TEST_F(Win32Window, TheFindingsPanelListsTheFindingsAndAChosenLineBecomesCurrent) {
  openInBoth(writeLevel(RandomLevel(41)));
  EXPECT_TRUE(testing::PressKey(*window, VK_F7, false));
  EXPECT_TRUE(testing::PressKey(*window, 'M', true));
  testing::Pump(*window);
  Editor& editor = window->editor();
  ASSERT_TRUE(editor.findingsPanelShown());
  const HWND list = window->findingsPanel().list();
  ASSERT_TRUE(IsWindowVisible(list));
  ASSERT_GT(editor.findingCount(), 2u);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(editor.findingCount()));
  // Beside the views, over neither.
  RECT box{};
  GetWindowRect(list, &box);
  for (const Control id : {Control::Picture1, Control::Picture2}) {
    RECT view{};
    GetWindowRect(GetDlgItem(window->handle(), ControlId(id)), &view);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &box, &view)) << static_cast<int>(id);
  }
  // A click on the third line, as the list reports it.
  SendMessageW(list, LB_SETCURSEL, 2, 0);
  SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kFindingsListId, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(editor.currentFinding(), std::optional<std::size_t>(2));
  // F8 moves the list with it.
  EXPECT_TRUE(testing::PressKey(*window, VK_F8, false));
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
}

}  // namespace
}  // namespace tellurin::win32
