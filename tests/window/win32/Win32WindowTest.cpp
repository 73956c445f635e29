/*
 * Drives the real main window with messages, key presses and menu commands, and gives most of the
 * same steps to a second editor, reference, by direct calls. A step usually has three parts: the
 * input to the window, the matching call on the reference, then expectSameAsReference, which
 * compares the levels, both view bitmaps and the title. The two editors share no state, so a step
 * given to one alone makes later comparisons differ unless the other catches up first. Layout,
 * caption and placement checks compare the window with the layout tables, the stored settings or
 * the screen instead, and the accelerator test needs no window.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CommandEffects.h"
#include "EditorFixture.h"
#include "FakeToolkit.h"
#include "WindowTestSupport.h"
#include "level/Utf16.h"
#include "window/Editor.h"
#include "window/StoredPlacement.h"
#include "window/win32/BalanceWindow.h"
#include "window/win32/CaptionFit.h"
#include "window/win32/ControlIds.h"
#include "symmetry/BalanceTable.h"
#include "window/win32/Layout.h"
#include "window/win32/Menus.h"
#include "window/win32/MainWindow.h"
#include "window/win32/Settings.h"
#include "window/win32/ViewBox.h"
#include "Win32WindowFixture.h"

namespace tellurin::win32 {
namespace {

using tellurin::testing::CrowdedLevel;

// The layout's numbers are unscaled, so expected values pass through the window's own Scale and
// the test does not depend on the DPI the window opens at.
TEST_F(Win32Window, StartsAtItsSizeWithEveryControlInPlace) {
  const Scale s = scale();
  RECT inside{};
  GetClientRect(main(), &inside);
  EXPECT_EQ(inside.right, s.pixels(kInsideWidth));
  // The status line under it all.
  HWND status = GetDlgItem(main(), kStatusBarId);
  // Asserted, not expected, because the next lines measure this handle.
  ASSERT_NE(status, nullptr);
  RECT statusBar = testing::PlaceInWindow(main(), status);
  EXPECT_EQ(statusBar.bottom, inside.bottom);
  // The client area is the layout's height plus the status bar's own height: the bar is added
  // below the controls and takes no room from them.
  EXPECT_EQ(inside.bottom, s.pixels(kInsideHeight) + (statusBar.bottom - statusBar.top));
  EXPECT_EQ(testing::TextOf(main()), L"Tellurin Symmetry Tool");
  // The mask keeps just these three bits, so the comparison asks that all of them are set and
  // ignores the other style bits.
  EXPECT_EQ(GetWindowLongPtrW(main(), GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_MINIMIZEBOX),
            WS_MAXIMIZEBOX | WS_THICKFRAME | WS_MINIMIZEBOX);

  const RECT toolbar = testing::PlaceInWindow(main(), control(ControlId(Control::tbToolBar)));
  EXPECT_EQ(toolbar.left, 0);
  EXPECT_EQ(toolbar.top, 0);
  // The control table gives the toolbar's height in twips while the window and view layout is in
  // unscaled pixels, hence twips() here and pixels() around it.
  EXPECT_EQ(toolbar.bottom, s.twips(RowOf(Control::tbToolBar).place.height));
  // Open and Save, a gap, Duplicate Object, a gap, and the six tools.
  EXPECT_EQ(SendMessageW(control(ControlId(Control::tbToolBar)), TB_BUTTONCOUNT, 0, 0), 11);

  // Laid out for the start size in unscaled units; each edge and length is scaled later, when it
  // is compared.
  const ViewsLayout views = LayOutViews(kInsideWidth, kInsideHeight, true);
  for (const ControlRow& place : MainControlRows()) {
    // The toolbar was measured above, and rules are not compared.
    if (place.kind == ControlKind::Toolbar || place.kind == ControlKind::Rule) continue;
    SCOPED_TRACE(place.name);
    if (place.kind == ControlKind::View || place.kind == ControlKind::CentredLabel) {
      // Where the window's growth puts them.
      const PixelRect& rect = place.id == Control::Picture1   ? views.north
                              : place.id == Control::Picture2 ? views.south
                              : place.id == Control::Label2   ? views.northLabel
                                                              : views.southLabel;
      // Left, top, width and height are scaled one by one, so the lengths are compared and not the
      // right and bottom edges. At a fractional scale, a rounded sum can be a pixel away from the
      // sum of the rounded parts.
      const RECT actual = testing::PlaceInWindow(main(), control(ControlId(place.id)));
      EXPECT_EQ(actual.left, s.pixels(rect.left));
      EXPECT_EQ(actual.top, s.pixels(rect.top));
      EXPECT_EQ(actual.right - actual.left, s.pixels(rect.width));
      EXPECT_EQ(actual.bottom - actual.top, s.pixels(rect.height));
      continue;
    }
    HWND handle = control(ControlId(place.id));
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(IsWindowVisible(handle));
    const RECT expected = PlaceOf(place, s);
    const RECT actual = testing::PlaceInWindow(main(), handle);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.bottom, expected.bottom);
    // Option buttons and check boxes may grow to show their whole caption.
    if (place.kind == ControlKind::Radio || place.kind == ControlKind::CheckBox) {
      EXPECT_GE(actual.right, expected.right);
    } else {
      EXPECT_EQ(actual.right, expected.right);
    }
    if (place.kind != ControlKind::StepBox && place.kind != ControlKind::View && place.kind != ControlKind::Logo &&
        place.kind != ControlKind::ScrollBar) {
      EXPECT_EQ(testing::TextOf(handle), Widen(place.caption));
    }
  }
  // Each view shows its picture at the largest whole zoom inside a two-pixel border.
  RECT view{};
  GetClientRect(control(ControlId(Control::Picture1)), &view);
  // The border comes off after scaling and is itself not scaled, once for each side.
  EXPECT_EQ(view.right, s.pixels(views.north.width) - 2 * kViewBorder);
  // The map is 128 cells wide and the division drops the remainder: a client width of 400 gives 3
  // pixels a cell, with 16 pixels left over. A width of 100 would give 0, which the clamp raises
  // to 1.
  EXPECT_EQ(window->editor().zoom().cellPixels(), std::clamp(static_cast<int>(view.right) / 128, 1, 16));

  // The start state.
  EXPECT_EQ(IsDlgButtonChecked(main(), ControlId(AxisButton(2))), BST_CHECKED);
  // The button checked in each group is one past the group's own number, wrapping at the end:
  // group 0 has button 1 checked, group 2 has button 3, and group 3 has button 0. The inner loop
  // also checks that the other three are clear.
  for (int group = 0; group < 4; ++group) {
    const int selected = (group + 1) % 4;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(IsDlgButtonChecked(main(), ControlId(OwnerButton(group, i))) == BST_CHECKED, i == selected);
  }
  EXPECT_EQ(IsDlgButtonChecked(main(), ControlId(Control::chkMirrorLand)), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(main(), ControlId(Control::chkMirrorObjects)), BST_CHECKED);
  // Scroll position 4 goes with the text 1/8 below it. A later test steps left from this 4 and
  // expects 3, so a new start position changes that test too.
  EXPECT_EQ(GetScrollPos(control(ControlId(Control::HScroll1)), SB_CTL), 4);
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::txtRotate))), L"1/8");
  for (int id :
       {CommandId(Command::Save), CommandId(Command::SaveAs), CommandId(Command::Undo), CommandId(Command::Redo)})
    EXPECT_FALSE(menuEnabled(id)) << id;
  for (int id : {CommandId(Command::Open), CommandId(Command::SaveNorth), CommandId(Command::SaveSouth),
                 CommandId(Command::Exit), CommandId(Command::Help), CommandId(Command::About)})
    EXPECT_TRUE(menuEnabled(id)) << id;
  for (int id : {CommandId(Command::ShowLines), CommandId(Command::ShowObjects), CommandId(Command::ShowSouthPole),
                 CommandId(Command::Shading)})
    EXPECT_TRUE(menuChecked(id)) << id;
  for (int id : {CommandId(Command::Turn), CommandId(Command::Preview), CommandId(Command::MarkAsymmetry)})
    EXPECT_FALSE(menuChecked(id)) << id;
  // The pictures can match only because SetUp gave the reference the window's box side; without
  // that it would draw its views for another size.
  expectSameAsReference("start");
}

// The layout was drawn for a narrow face; the system's message font is wider
// (Tahoma here, Segoe UI on Windows), and the window narrows it until every
// caption shows whole, at every scale.
TEST_F(Win32Window, EveryCaptionShowsWholeAtEveryScale) {
  // The list ends on 96 again, so the way back down is tried as well: a font narrowed for a larger
  // scale must not leave captions cut at the first one.
  for (const UINT dpi : {96u, 144u, 192u, 96u}) {
    SCOPED_TRACE(dpi);
    RECT place{};
    GetWindowRect(main(), &place);
    // Both halves of wParam carry the DPI, one for each axis, and lParam must point to a
    // rectangle, the place suggested for the window. Passing the present place asks for the new
    // scale without a move.
    SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
    testing::Pump(*window);
    const std::vector<std::wstring> clipped = ClippedCaptions(main());
    EXPECT_TRUE(clipped.empty()) << testing::Narrow(clipped);
  }
}

// The check itself: a caption too wide for its control, one running under
// its neighbour and one reaching past its frame are each named first.
TEST_F(Win32Window, ClippedCaptionsNamesEveryKindOfCut) {
  // The loop reads the first entry of the list. A caption already cut at the start could take that
  // place and hide the cut made on purpose.
  ASSERT_TRUE(ClippedCaptions(main()).empty());
  const RECT mirrorButton = testing::PlaceInWindow(main(), control(ControlId(Control::cmdSymmetry)));
  const RECT symmetryFrame = testing::PlaceInWindow(main(), control(ControlId(Control::fraSymmetry)));
  struct Cut {
    int id;
    const wchar_t* caption;
    int growTo;  // the control's new right edge, 0 to keep it
    const wchar_t* reason;
  };
  // One row for each reason the check can give. The second and third rows take their new right
  // edge from rectangles measured just now, so the check box really reaches across the button, and
  // the option button past the frame, at whatever scale the window has.
  const Cut cuts[] = {
      {ControlId(Control::fraRed), L"Replicate red objects as the owner of every colour", 0, L"more than the room"},
      {ControlId(Control::chkMirrorLand), L"Mirror / Rotate Land and the Hills on it", mirrorButton.right,
       L"runs under control"},
      {ControlId(AxisButton(5)), L"X Both Diagonals, all four", symmetryFrame.right + 40, L"reaches past its frame"},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.id);
    // The caption and place are kept so that the end of each round can put them back; a cut left
    // behind could be listed first in the next round.
    const std::wstring caption = testing::TextOf(control(cut.id));
    const RECT place = testing::PlaceInWindow(main(), control(cut.id));
    SetWindowTextW(control(cut.id), cut.caption);
    if (cut.growTo != 0) {
      // SetWindowPos wants a width, while growTo is an edge in the main window's coordinates, as
      // place is. With the left edge at 20 and growTo 200, the width is 180. SWP_NOMOVE makes the
      // two zeros count for nothing.
      SetWindowPos(control(cut.id), nullptr, 0, 0, cut.growTo - place.left, place.bottom - place.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    }
    const std::vector<std::wstring> clipped = ClippedCaptions(main());
    ASSERT_FALSE(clipped.empty());
    EXPECT_TRUE(clipped.front().starts_with(cut.caption)) << testing::Narrow(clipped);
    EXPECT_NE(clipped.front().find(cut.reason), std::wstring::npos) << testing::Narrow(clipped);
    SetWindowTextW(control(cut.id), caption.c_str());
    SetWindowPos(control(cut.id), nullptr, 0, 0, place.right - place.left, place.bottom - place.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  // Shows that each round restored its control: a cut that outlived its round would turn up here.
  EXPECT_TRUE(ClippedCaptions(main()).empty());
}

TEST_F(Win32Window, ACutViewCaptionShowsWholeInItsTooltip) {
  // Reads a control's tooltip text. The tip finds its tool by the pair of owner window and id, and
  // the id here is the control's window handle. The buffer starts as zeros and is cut at the first
  // one, so a tool with no text comes back as an empty string.
  const auto tip = [&](int id) {
    std::wstring text(1024, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = main();
    tool.uId = reinterpret_cast<UINT_PTR>(control(id));
    tool.lpszText = text.data();
    SendMessageW(window->captionTips(), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    return text;
  };
  // The prefix has 27 characters, so the caption has 147: meant to be too wide for the label, yet
  // well inside the 1024 characters that tip can read.
  const std::wstring longCaption = L"South Pole View (preview): " + std::wstring(120, L'x');
  window->setViewCaption(Control::Label1, longCaption);
  EXPECT_EQ(tip(ControlId(Control::Label1)), longCaption);
  EXPECT_EQ(tip(ControlId(Control::Label2)), L"");
  window->setViewCaption(Control::Label1, L"South Pole View");
  // The short caption must also take the old tip away, or the tip would go on showing the long
  // text.
  EXPECT_EQ(tip(ControlId(Control::Label1)), L"");

  // A brief form takes the place of a caption that does not fit, and stays
  // chosen when the views take their places anew (the window's size or scale
  // changed); one that fits is shown whole.
  const std::wstring brief = L"Finding 1 of 9: 1 cell at row 3, column 4";
  window->setViewCaption(Control::Label2, longCaption, brief);
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::Label2))), brief);
  EXPECT_EQ(tip(ControlId(Control::Label2)), longCaption);
  RECT client{};
  GetClientRect(main(), &client);
  // Sends the size the window already has, which makes it lay out its views again without changing
  // anything else that could alter the caption.
  SendMessageW(main(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  testing::Pump(*window);
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::Label2))), brief);
  // The brief form is passed again, but this caption fits, so the label shows the full text and
  // the tip is empty.
  window->setViewCaption(Control::Label2, L"North Pole View: Finding 1 of 9", brief);
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::Label2))), L"North Pole View: Finding 1 of 9");
  EXPECT_EQ(tip(ControlId(Control::Label2)), L"");
}

// The steps build on one another: each comparison also covers what the earlier steps left behind,
// so the first step named in a failure is the one to look at.
TEST_F(Win32Window, ClicksChangeTheLevelAndTheViewsAsTheEditorDoes) {
  openInBoth(writeLevel(RandomLevel(11)));
  expectSameAsReference("open");

  click(ControlId(AxisButton(0)));
  reference.ModeChosen(0);
  expectSameAsReference("mode 0");
  EXPECT_EQ(window->editor().symmetryType(), 0);

  click(ControlId(OwnerButton(0, 3)));  // blue objects become green
  reference.OwnerChosen(OwnerGroup::Blue, 3);
  expectSameAsReference("owner");

  click(ControlId(Control::cmdSymmetry));
  reference.Mirror();
  expectSameAsReference("mirror");

  click(ControlId(Control::cmdRotate));
  reference.Rotate();
  expectSameAsReference("rotate");

  click(ControlId(Control::MoveUp));
  reference.Move(MoveDirection::Up);
  click(ControlId(Control::MoveRight));
  reference.Move(MoveDirection::Right);
  expectSameAsReference("move");

  // A scroll bar control reports to its parent, so the message goes to the main window with the
  // bar's handle in lParam. One line left takes the position from 4 to 3, which is why the
  // reference is given 3.
  SendMessageW(main(), WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0),
               reinterpret_cast<LPARAM>(control(ControlId(Control::HScroll1))));
  testing::Pump(*window);
  reference.StepChosen(3);
  EXPECT_EQ(GetScrollPos(control(ControlId(Control::HScroll1)), SB_CTL), 3);
  // The expected text is what the reference wrote to its own toolkit, so no fraction is spelled
  // out here.
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::txtRotate))), Widen(kit.text(Control::txtRotate)));
  click(ControlId(Control::MoveLeft));
  reference.Move(MoveDirection::Left);
  expectSameAsReference("move by the new step");

  click(ControlId(Control::chkMirrorObjects));  // unticked: Turn copies the land only
  reference.CheckBoxChanged(CheckBox::MirrorObjects, false);
  EXPECT_EQ(IsDlgButtonChecked(main(), ControlId(Control::chkMirrorObjects)), BST_UNCHECKED);
  // Turn is a mode and not an action: Ctrl+T renames the Mirror button, and the press below still
  // goes to cmdSymmetry. That is why the reference runs Turn first and then Mirror.
  EXPECT_TRUE(testing::PressKey(*window, 'T', true));
  reference.Run(Command::Turn);
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::cmdSymmetry))), L"&Turn");
  click(ControlId(Control::cmdSymmetry));
  reference.Mirror();
  expectSameAsReference("turn");
}

// Alt with a button's underlined letter presses it, as the help text lists them.
TEST_F(Win32Window, AltWithTheUnderlinedLetterPressesTheButton) {
  openInBoth(writeLevel(RandomLevel(13)));
  // Hands the message straight to preTranslate, the step a message loop takes before dispatching,
  // and expects it to be consumed there. In lParam, the low 1 is the repeat count and bit 29 says
  // that Alt is held.
  const auto alt = [&](wchar_t letter) {
    MSG message{};
    message.hwnd = main();
    message.message = WM_SYSCHAR;
    message.wParam = letter;
    message.lParam = 1 | (1 << 29);  // the Alt key is down
    EXPECT_TRUE(window->preTranslate(message));
    testing::Pump(*window);
  };
  // Letters are paired with the call the reference needs. Right answers to g, since r belongs to
  // Rotate.
  const std::pair<wchar_t, std::function<void()>> keys[] = {
      {L'm', [&] { reference.Mirror(); }},
      {L'r', [&] { reference.Rotate(); }},
      {L'u', [&] { reference.Move(MoveDirection::Up); }},
      {L'l', [&] { reference.Move(MoveDirection::Left); }},
      {L'g', [&] { reference.Move(MoveDirection::Right); }},
      {L'd', [&] { reference.Move(MoveDirection::Down); }},
  };
  for (const auto& [letter, command] : keys) {
    alt(letter);
    command();
    expectSameAsReference(std::string("Alt+") + static_cast<char>(letter));
  }
  // With Turn on, the same button answers to t, and the call on the reference remains Mirror.
  testing::PressKey(*window, 'T', true);
  reference.Run(Command::Turn);
  alt(L't');
  reference.Mirror();
  expectSameAsReference("Alt+T turns");
}

TEST_F(Win32Window, MenusAndShortcutsFollowTheCommands) {
  const LevelImage start = RandomLevel(12);
  openInBoth(writeLevel(start));
  EXPECT_TRUE(menuEnabled(CommandId(Command::Save)));
  EXPECT_TRUE(menuEnabled(CommandId(Command::SaveAs)));

  // Ctrl+Z does nothing while Undo is disabled... after Open, Undo is enabled: undo to the empty level.
  click(ControlId(Control::cmdRotate));
  reference.Rotate();
  EXPECT_TRUE(menuEnabled(CommandId(Command::Undo)));
  EXPECT_FALSE(menuEnabled(CommandId(Command::Redo)));
  EXPECT_EQ(testing::TextOf(main()), L"LEVL0001.DAT* - Tellurin Symmetry Tool");

  EXPECT_TRUE(testing::PressKey(*window, 'Z', true));
  reference.Undo();
  EXPECT_TRUE(menuEnabled(CommandId(Command::Redo)));
  expectSameAsReference("undo");
  EXPECT_TRUE(testing::PressKey(*window, 'Y', true));
  reference.Redo();
  expectSameAsReference("redo");
  EXPECT_FALSE(menuEnabled(CommandId(Command::Redo)));
  // Ctrl+Y with Redo disabled changes nothing.
  testing::PressKey(*window, 'Y', true);
  // The reference got no call for the last key press, so equality shows that the key changed
  // nothing in the window's editor either.
  expectSameAsReference("disabled redo");

  // The window takes all three keys first and the reference catches up afterwards, so the two are
  // compared once, with the three options on together. The checks inside the loop look at the
  // window's menu alone.
  for (auto [key, id] : {std::pair{'P', CommandId(Command::Preview)}, std::pair{'M', CommandId(Command::MarkAsymmetry)},
                         std::pair{'T', CommandId(Command::Turn)}}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(testing::PressKey(*window, static_cast<UINT>(key), true));
    EXPECT_TRUE(menuChecked(id));
  }
  for (Command item : {Command::Preview, Command::MarkAsymmetry, Command::Turn}) reference.Run(item);
  expectSameAsReference("preview and marks");
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::Label2))), Widen(kit.northLabel));
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::Label1))), Widen(kit.southLabel));

  // These items start checked, so one command each must clear them.
  for (int id : {CommandId(Command::ShowLines), CommandId(Command::ShowObjects), CommandId(Command::Shading)}) {
    command(id);
    EXPECT_FALSE(menuChecked(id)) << id;
  }
  for (Command item : {Command::ShowLines, Command::ShowObjects, Command::Shading}) reference.Run(item);
  expectSameAsReference("display options");

  // Hiding the south pole view hides it; the north view would take its
  // place in a window tall enough, and the window keeps its size.
  RECT wide{};
  // Measured before the view is hidden, since the width has to be compared with the one after it.
  GetWindowRect(main(), &wide);
  command(CommandId(Command::ShowSouthPole));
  EXPECT_FALSE(menuChecked(CommandId(Command::ShowSouthPole)));
  EXPECT_FALSE(IsWindowVisible(control(ControlId(Control::Picture2))));
  RECT narrow{};
  GetWindowRect(main(), &narrow);
  EXPECT_EQ(narrow.right - narrow.left, wide.right - wide.left);
  command(CommandId(Command::ShowSouthPole));
  EXPECT_TRUE(IsWindowVisible(control(ControlId(Control::Picture2))));
}

// A modal box or dialog shown while a command runs: its title is noted and it
// is cancelled, from a timer that runs inside the box's own message loop.
struct ModalCloser {
  // Static because the timer and window callbacks are plain functions with no object to write to.
  // Both values outlive a test, so whoever starts the timer must reset them first.
  static inline std::wstring title;
  static inline bool seen = false;
  // Returns TRUE to go on to the next window and FALSE to stop at the first match. The class name
  // #32770 is the system's dialog class, which message boxes have too. The title is read before
  // the cancel goes out, while the window still exists, and the cancel is posted so that the box
  // handles it in its own loop after this callback has returned.
  static BOOL CALLBACK Close(HWND shown, LPARAM) {
    wchar_t type[16] = {};
    GetClassNameW(shown, type, 16);
    if (!IsWindowVisible(shown) || std::wstring(type) != L"#32770") return TRUE;
    title = testing::TextOf(shown);
    seen = true;
    PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
    return FALSE;
  }
  // Ticks go on until the timer is killed, but after the first box they do nothing. A command
  // tried this way may therefore show one box at most for each reset of seen.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!seen) EnumThreadWindows(GetCurrentThreadId(), Close, 0);
  }
};

// Every command of the table reaches the editor: from its shortcut where it
// has one, else its menu item, else its button; File > Exit last.
TEST_F(Win32Window, EveryCommandReachesTheEditor) {
  std::vector<Command> order;
  for (const CommandRow& row : CommandRows())
    if (row.id != Command::Exit) order.push_back(row.id);
  // The other commands need the window that Exit closes, so it can have no round after it.
  order.push_back(Command::Exit);
  for (const Command id : order) {
    const Command command = id;
    const CommandRow& row = RowOf(id);
    SCOPED_TRACE(row.name);
    // The window as it starts, without the windows the last command opened.
    window->editor().Load();
    // Closes what the last round left open. The callback has no captures, since it must convert to
    // a plain function pointer, so the main window's handle travels through the LPARAM. WM_CLOSE
    // is sent, not posted, so each window has handled it before the search goes on.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND other, LPARAM mainWindow) -> BOOL {
          if (other != reinterpret_cast<HWND>(mainWindow) && IsWindowVisible(other))
            SendMessageW(other, WM_CLOSE, 0, 0);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(main()));
    testing::Pump(*window);
    // The expected text is the caption, a tab and the shortcut, or the caption alone where the
    // shortcut is empty. Items whose caption comes from the editor are left out, because their
    // text is not the table's.
    if (row.menu != Menu::None && !row.captionFromEditor) {
      wchar_t caption[128] = {};
      ASSERT_GT(GetMenuStringW(GetMenu(main()), CommandId(command), caption, 128, MF_BYCOMMAND), 0);
      std::string expected = row.caption;
      if (*row.shortcut != '\0') expected += std::string("\t") + row.shortcut;
      EXPECT_EQ(std::wstring(caption), Widen(expected));
    }
    // An unchanged level with a file: no question comes before a command's own dialog.
    LevelImage level = RandomLevel(3);
    if (command == Command::ObjectFacing) level.slot(0).bytes()[field::Type] = 2;  // a kind with a facing
    // Each command gets a file of its own name, so what one round writes to its file is not what
    // the next round opens.
    const fs::path path = writeLevel(level, std::string(row.name) + ".DAT");
    testing::DropFiles(*window, {path});
    Editor& editor = window->editor();
    ASSERT_TRUE(tellurin::testing::PrepareFor(command, editor));
    const std::optional<std::string> modal = tellurin::testing::ModalTitle(command);
    auto ran = tellurin::testing::Effects(editor, path.string());
    ran[Command::Exit] = [&] { return !window->isOpen(); };
    // The help window, or the message that the help text is missing.
    ran[Command::Help] = [] { return ModalCloser::seen || FindWindowW(nullptr, L"Tellurin Symmetry Tool Help"); };

    // Reset before the timer starts; a value left from the round before would stop the ticks from
    // closing anything.
    ModalCloser::seen = false;
    ModalCloser::title.clear();
    // A timer without a window is served by whichever message loop the thread is running, a
    // message box's own loop included. That lets the box be closed while the call that opened it
    // has not yet returned.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ModalCloser::Tick);
    const KeyChord key = ParseShortcut(row.shortcut);
    if (key.letter != 0 || key.function != 0) {
      // A letter's virtual key code is its capital's character code, so it is passed as it is.
      // Function keys count from F1: F8 gives VK_F1 + 8 - 1, which is VK_F8.
      EXPECT_TRUE(
          testing::PressKey(*window, key.letter != 0 ? key.letter : VK_F1 + key.function - 1, key.ctrl, key.shift));
    } else if (key.named != NamedKey::None) {
      const std::map<NamedKey, UINT> keys{{NamedKey::Delete, VK_DELETE},
                                          {NamedKey::Left, VK_LEFT},
                                          {NamedKey::Right, VK_RIGHT},
                                          {NamedKey::Up, VK_UP},
                                          {NamedKey::Down, VK_DOWN}};
      EXPECT_TRUE(testing::PressKey(*window, keys.at(key.named), key.ctrl, key.shift));
    } else if (row.menu != Menu::None) {
      // The local variable command hides the fixture's method of that name, hence this->.
      this->command(CommandId(id));
    } else {
      bool clicked = false;
      for (const ControlRow& control : MainControlRows())
        if (control.command == command) {
          click(ControlId(control.id));
          clicked = true;
        }
      if (!clicked) click(CommandId(command));  // a button of the Object panel
    }
    // Pumped while the timer still runs, so that a box which opens only now is closed too.
    testing::Pump(*window);
    KillTimer(nullptr, timer);
    // A command with a dialog is judged by the dialog's title alone, and the others by their
    // effect on the editor or window.
    if (modal) {
      EXPECT_TRUE(ModalCloser::seen);
      EXPECT_EQ(ModalCloser::title, Widen(*modal));
    } else {
      // A command with neither a dialog nor an entry in the table of effects fails here, so a
      // newly added command cannot pass untested.
      ASSERT_EQ(ran.count(command), 1u);
      EXPECT_TRUE(ran.at(command)());
    }
  }
}

// Every shortcut a menu item shows is a key of the accelerator table that
// reaches that item's command, and every key of the table is shown in a menu
// (or is the second key of a command that has one).
TEST(Win32Menus, EveryShownShortcutIsAKeyThatReachesItsItem) {
  HACCEL table = BuildAccelerators();
  // Called without a buffer, the function returns the number of keys, which sizes the vector for
  // the second call. The keys are copies, so the table can be destroyed before they are compared.
  std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
  CopyAcceleratorTableW(table, keys.data(), static_cast<int>(keys.size()));
  DestroyAcceleratorTable(table);
  // Turns a shortcut's text into the table entries that should stand for it, still without a
  // command; the caller fills in cmd. Some symbols give two entries, one for the keypad and one
  // for the main keys.
  const auto keyOf = [](const std::wstring& shortcut) {
    ACCEL key{FVIRTKEY, 0, 0};
    std::wstring rest = shortcut;
    // The prefixes are taken off in this order, so Ctrl+Shift+X gives both flags and leaves X.
    // Written the other way round, Ctrl+ would stay in the text and match no key below.
    for (auto [prefix, flag] : {std::pair{L"Ctrl+", FCONTROL}, std::pair{L"Shift+", FSHIFT}}) {
      if (rest.starts_with(prefix)) {
        key.fVirt |= flag;
        rest.erase(0, wcslen(prefix));
      }
    }
    // A symbol is typed on the main keys and on the keypad; + needs Shift on the main keys.
    const auto withShift = [](ACCEL typed) {
      typed.fVirt |= FSHIFT;
      return typed;
    };
    std::vector<ACCEL> typed;
    // Works on a copy of key, so each entry carries the Ctrl and Shift flags found above.
    const auto on = [&](WORD virtualKey) {
      ACCEL one = key;
      one.key = virtualKey;
      return one;
    };
    if (rest == L"Esc") {
      typed = {on(VK_ESCAPE)};
    } else if (rest == L"+") {
      typed = {on(VK_ADD), withShift(on(VK_OEM_PLUS))};
    } else if (rest == L"=") {
      typed = {on(VK_OEM_PLUS)};
    } else if (rest == L"-") {
      typed = {on(VK_SUBTRACT), on(VK_OEM_MINUS)};
    } else if (rest == L"[") {
      typed = {on(VK_OEM_4)};
    } else if (rest == L"]") {
      typed = {on(VK_OEM_6)};
    } else if (rest == L"Del") {
      typed = {on(VK_DELETE)};
    } else if (rest == L"Left" || rest == L"Right" || rest == L"Up" || rest == L"Down") {
      typed = {on(rest == L"Left" ? VK_LEFT : rest == L"Right" ? VK_RIGHT : rest == L"Up" ? VK_UP : VK_DOWN)};
    } else {
      // A single character is its own virtual key code. What remains is read as F and a number: F8
      // gives VK_F1 - 1 + 8, which is VK_F8. Any other word makes std::stoi throw and fails the
      // test.
      typed = {
          on(rest.size() == 1 ? static_cast<WORD>(rest[0]) : static_cast<WORD>(VK_F1 - 1 + std::stoi(rest.substr(1))))};
    }
    return typed;
  };

  std::vector<ACCEL> shown;
  // A std::function, because the lambda must call itself for submenus. GetSubMenu gives null for a
  // plain item, which is then read by its position in its own menu.
  std::function<void(HMENU)> visit = [&](HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (HMENU sub = GetSubMenu(menu, i)) {
        visit(sub);
        continue;
      }
      wchar_t caption[128] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), caption, 128, MF_BYPOSITION);
      const std::wstring text = caption;
      const std::size_t tab = text.find(L'\t');
      // Separators and items without a shortcut have no tab in their text.
      if (tab == std::wstring::npos) continue;
      for (ACCEL key : keyOf(text.substr(tab + 1))) {
        key.cmd = static_cast<WORD>(GetMenuItemID(menu, i));
        shown.push_back(key);
      }
    }
  };
  HMENU bar = BuildMainMenu();
  visit(bar);
  DestroyMenu(bar);
  // A command's second key is not shown in its menu, but reaches it too.
  for (const CommandRow& row : CommandRows()) {
    if (*row.alsoShortcut == '\0') continue;
    const std::string also = row.alsoShortcut;
    for (ACCEL key : keyOf(std::wstring(also.begin(), also.end()))) {
      key.cmd = static_cast<WORD>(CommandId(row.id));
      shown.push_back(key);
    }
  }

  // The command is compared along with the key and its flags, so the right key on the wrong
  // command does not count as a match.
  const auto same = [](const ACCEL& a, const ACCEL& b) {
    return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
  };
  for (const ACCEL& key : shown) {
    SCOPED_TRACE(key.cmd);
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const ACCEL& k) { return same(k, key); }));
  }
  for (const ACCEL& key : keys) {
    SCOPED_TRACE(key.cmd);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const ACCEL& k) { return same(k, key); }));
  }
  // The two loops above cannot see duplicates: with one key shown twice and present once in the
  // table, both pass, but the counts are 2 and 1.
  EXPECT_EQ(shown.size(), keys.size());
}

TEST_F(Win32Window, FindingsStepWithF8AndTheBalanceFollowsEveryEdit) {
  openInBoth(writeLevel(RandomLevel(41)));
  EXPECT_FALSE(menuEnabled(CommandId(Command::NextFinding)));
  EXPECT_FALSE(menuEnabled(CommandId(Command::PreviousFinding)));
  EXPECT_TRUE(testing::PressKey(*window, 'M', true));
  reference.Run(Command::MarkAsymmetry);
  EXPECT_TRUE(menuEnabled(CommandId(Command::NextFinding)));
  EXPECT_TRUE(menuEnabled(CommandId(Command::PreviousFinding)));

  EXPECT_TRUE(testing::PressKey(*window, VK_F8, false));
  reference.NextFinding();
  EXPECT_TRUE(testing::PressKey(*window, VK_F8, false));
  reference.NextFinding();
  // Without this, two editors that both had no finding would compare equal and the test would
  // prove nothing.
  ASSERT_TRUE(reference.currentFinding().has_value());
  EXPECT_EQ(window->editor().currentFinding(), reference.currentFinding());
  expectSameAsReference("two findings on");
  // The last argument is Shift. Two steps on and one back let both directions be compared at a
  // finding in the list.
  EXPECT_TRUE(testing::PressKey(*window, VK_F8, false, true));
  reference.PreviousFinding();
  EXPECT_EQ(window->editor().currentFinding(), reference.currentFinding());
  expectSameAsReference("one finding back");

  // The balance opens in a window of its own, a table, and is renewed after an edit.
  const auto balanceWindow = [] {
    // Searches afresh at each call, by the start of the title, so it follows the window as it
    // opens and closes. Visibility is not asked for: a null result means that the window is gone,
    // not merely hidden.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM result) {
          if (testing::TextOf(candidate).starts_with(L"Balance - ")) *reinterpret_cast<HWND*>(result) = candidate;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  };
  // The list's cells, a row a line, parted by tabs.
  const auto shownTable = [&] {
    const HWND list = GetDlgItem(balanceWindow(), kBalanceListId);
    std::wstring text;
    for (int r = 0; r < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++r) {
      // Column 0 holds the row's label, and one column for each player follows it.
      for (int c = 0; c <= kPlayerCount; ++c)
        text += std::wstring(c == 0 ? L"" : L"\t") + testing::ListCellText(list, r, c);
      text += L'\n';
    }
    return text;
  };
  const auto expectedTable = [&] {
    std::string text;
    // Takes the last table the reference gave its toolkit, so it may be called only after the
    // reference has shown its balance. Leading spaces are dropped from the labels. Heading rows
    // keep their tabs but have empty cells, so their column count still matches the list's.
    for (const BalanceTable::Row& row : kit.balanceTables.back().rows) {
      text += row.label.substr(row.label.find_first_not_of(' '));
      for (const std::string& cell : row.cells) text += "\t" + (row.heading ? std::string() : cell);
      text += '\n';
    }
    return std::wstring(text.begin(), text.end());
  };
  command(CommandId(Command::Balance));
  reference.ShowBalance();
  ASSERT_NE(balanceWindow(), nullptr);
  EXPECT_EQ(testing::TextOf(balanceWindow()), L"Balance - LEVL0001.DAT");
  EXPECT_EQ(shownTable(), expectedTable());
  click(ControlId(Control::cmdSymmetry));
  reference.Mirror();
  EXPECT_EQ(shownTable(), expectedTable());
  expectSameAsReference("mirrored with the balance open");

  // Closed, it stays closed: the next edit does not bring it back.
  SendMessageW(balanceWindow(), WM_CLOSE, 0, 0);
  testing::Pump(*window);
  // The reference has no window to close, so it must be told, or it would go on treating its
  // balance as open.
  reference.BalanceClosed();
  EXPECT_EQ(balanceWindow(), nullptr);
  click(ControlId(Control::cmdRotate));
  reference.Rotate();
  EXPECT_EQ(balanceWindow(), nullptr);
  expectSameAsReference("rotated with the balance closed");
}

// The two refused drops come first, while no level is open, so the bare title shows that nothing
// was opened. The single file at the end shows that dropping does work.
TEST_F(Win32Window, ADroppedLevelOpensAndAFolderDoesNot) {
  testing::DropFiles(*window, {dir});
  EXPECT_EQ(testing::TextOf(main()), L"Tellurin Symmetry Tool");
  const fs::path two[] = {writeLevel(RandomLevel(1), "LEVL0001.DAT"), writeLevel(RandomLevel(2), "LEVL0002.DAT")};
  testing::DropFiles(*window, {two[0], two[1]});
  EXPECT_EQ(testing::TextOf(main()), L"Tellurin Symmetry Tool");

  openInBoth(writeLevel(CrowdedLevel(3), "LEVL0003.DAT"));
  EXPECT_EQ(testing::TextOf(main()), L"LEVL0003.DAT - Tellurin Symmetry Tool");
  expectSameAsReference("dropped");
}

TEST_F(Win32Window, PlacementSurvivesACloseAndANewStart) {
  SetWindowPos(main(), nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(window->isOpen());
  // A twip is 1/1440 of an inch, and the place is stored in twips. At 96 DPI a pixel is 15 twips,
  // so 123 is stored as 1845 and 77 as 1155.
  const double twipsPerPixel = 1440.0 / GetDpiForSystem();
  EXPECT_EQ(ReadSetting(kAppTitle, kSettingsSection, "MainLeft"), std::to_string(std::lround(123 * twipsPerPixel)));
  EXPECT_EQ(ReadSetting(kAppTitle, kSettingsSection, "MainTop"), std::to_string(std::lround(77 * twipsPerPixel)));
  ASSERT_TRUE(ReadSetting(kAppTitle, kSettingsSection, "MainWidth").has_value());
  ASSERT_TRUE(ReadSetting(kAppTitle, kSettingsSection, "MainHeight").has_value());

  // The new window is built before the old object is released, so it can find the place only
  // because WM_CLOSE had already stored it.
  window = std::make_unique<MainWindow>(false);
  window->show(SW_SHOWNOACTIVATE);
  RECT place{};
  GetWindowRect(main(), &place);
  EXPECT_EQ(place.left, 123);
  EXPECT_EQ(place.top, 77);

  // A place on no present screen: the window starts in the middle of its screen.
  WriteSetting(kAppTitle, kSettingsSection, "MainLeft", "-3000000");
  window = std::make_unique<MainWindow>(false);
  window->show(SW_SHOWNOACTIVATE);
  GetWindowRect(main(), &place);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(main(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The centre is that of the work area, which leaves out the taskbar. Halving odd sums drops a
  // half, so the two middles may differ by one.
  EXPECT_NEAR((place.left + place.right) / 2, (monitor.rcWork.left + monitor.rcWork.right) / 2, 1);
  EXPECT_NEAR((place.top + place.bottom) / 2, (monitor.rcWork.top + monitor.rcWork.bottom) / 2, 1);
}

// SetUp clears the stored placement, so a missing MainLeft at the end means that this close wrote
// none. No timer stands ready to cancel a box here, because none should appear.
TEST_F(Win32Window, ClosingUnchangedLevelAsksNothingAndMinimizedStoresNothing) {
  openInBoth(writeLevel(RandomLevel(21)));
  ShowWindow(main(), SW_MINIMIZE);
  testing::Pump(*window);
  SendMessageW(main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(ReadSetting(kAppTitle, kSettingsSection, "MainLeft").has_value());
}

// A drag with the left button selects a region, which both views dash and
// the button names; Esc clears it; Mirror Region changes the region and its
// images only, and Undo takes it back.
TEST_F(Win32Window, ADragSelectsARegionThatMirrorRegionWorksIn) {
  const LevelImage level = RandomLevel(12);
  openInBoth(writeLevel(level));
  const HWND view = control(ControlId(Control::Picture1));
  // Pixels of the box inside its border; the picture in it where the editor placed it.
  const ViewPlace place = window->editor().zoom().place(View::North);
  // Takes pixels counted from the picture's corner and gives pixels in the view's box, which is
  // what the mouse messages carry.
  const auto at = [&](int x, int y) { return MAKELPARAM(place.left + x, place.top + y); };
  const auto dragFromCornerCell = [&] {
    // At 3 pixels a cell the picture is 384 pixels high and rows count up from the bottom. The
    // press at 1, 382 is column 0 and row 127 - 127 = 0. The release at 28, 355 is column 28 / 3 =
    // 9 and row 127 - 118 = 9. Hence the region 0, 0 to 9, 9 expected below.
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at(1, 382));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, at(15, 370));
    SendMessageW(view, WM_LBUTTONUP, 0, at(28, 355));
    testing::Pump(*window);
  };
  // Compares with the pictures the reference handed to its toolkit, which carry the dashed
  // outline; northPicture is the picture without it.
  const auto showsAsReference = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(ReadViewBitmap(view) == kit.shownNorth);
    EXPECT_TRUE(ReadViewBitmap(control(ControlId(Control::Picture2))) == kit.shownSouth);
  };
  dragFromCornerCell();
  // The reference gets no move between press and release: the region depends on the two ends
  // alone.
  reference.ViewPressed(View::North, place.left + 1, place.top + 382);
  reference.ViewReleased(View::North, place.left + 28, place.top + 355);
  EXPECT_EQ(window->editor().selection(), std::optional(MapRegion{0, 0, 9, 9}));
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::cmdSymmetry))), L"&Mirror Region");
  EXPECT_TRUE(menuEnabled(CommandId(Command::SelectNone)));
  showsAsReference("selected");
  const Raster shown = ReadViewBitmap(view);
  EXPECT_EQ(shown.pixel(0, 354), (Rgb{255, 255, 255}));
  EXPECT_EQ(shown.pixel(3, 354), (Rgb{0, 0, 0}));
  EXPECT_EQ(shown.pixel(357, 354), (Rgb{255, 255, 255}));

  EXPECT_TRUE(testing::PressKey(*window, VK_ESCAPE, false));
  testing::Pump(*window);
  EXPECT_FALSE(window->editor().selection());
  EXPECT_EQ(testing::TextOf(control(ControlId(Control::cmdSymmetry))), L"&Mirror");
  EXPECT_TRUE(ReadViewBitmap(view) == window->editor().northPicture());

  EXPECT_TRUE(testing::PressKey(*window, 'A', true));
  testing::Pump(*window);
  EXPECT_EQ(window->editor().selection(), std::optional(MapRegion{}));
  // A click without a drag clears it.
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at(100, 100));
  SendMessageW(view, WM_LBUTTONUP, 0, at(100, 100));
  testing::Pump(*window);
  EXPECT_FALSE(window->editor().selection());

  // The reference took no part in the Esc, Ctrl+A and click steps and still has its first
  // selection. The same drag gives the window that region again, so both mirror within the same
  // cells.
  dragFromCornerCell();
  click(ControlId(Control::cmdSymmetry));
  reference.Mirror();
  EXPECT_TRUE(window->editor().level() == reference.level());
  // Guards against a mirror that did nothing in either editor, which the line above would let
  // pass.
  EXPECT_FALSE(window->editor().level() == level);
  EXPECT_EQ(window->editor().checkpoints().lastCheckpointType(), "Symmetry in Region");
  showsAsReference("mirrored in the region");
  command(CommandId(Command::Undo));
  EXPECT_TRUE(window->editor().level() == level);
}

TEST_F(Win32Window, ReadoutFollowsTheCursorOverAView) {
  openInBoth(writeLevel(RandomLevel(31)));
  const int x = 100;
  const int y = 200;
  // No button is held in wParam, so this is a plain hover and not a drag. The point is in the
  // box's own pixels, and the reference is asked about the same point.
  SendMessageW(control(ControlId(Control::Picture1)), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  const std::string expected = reference.ReadoutAt(View::North, x, y);
  EXPECT_EQ(testing::TextOf(main()).empty(), false);
  EXPECT_EQ(ViewReadoutText(control(ControlId(Control::Picture1))), std::wstring(expected.begin(), expected.end()));
  // Sent by hand, since Windows gives this message only to a window that has asked to track the
  // mouse, and here no real cursor leaves the view.
  SendMessageW(control(ControlId(Control::Picture1)), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(ViewReadoutText(control(ControlId(Control::Picture1))).empty());
}

}  // namespace
}  // namespace tellurin::win32
