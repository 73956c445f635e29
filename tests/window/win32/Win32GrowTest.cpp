// The Win32 window that grows, under Wine: resized by the window system,
// zoomed by keys and wheel, dragged on at eight pixels a cell, and its size
// and zoom back at the next start, whole on the work area.

#include <gtest/gtest.h>

#include "Win32WindowFixture.h"
#include "preview/Readout.h"
#include "window/MainLayout.h"
#include "window/win32/ControlIds.h"

namespace tellurin::win32 {
namespace {

using Grow = Win32Window;

// The expected places come from LayOutViews, given the client area the window really got, so the
// test holds whatever size the window system grants for the requested one.
TEST_F(Grow, TheViewsFollowTheWindowsSize) {
  const Scale s = scale();
  SetWindowPos(main(), nullptr, 0, 0, s.pixels(1200), s.pixels(1000), SWP_NOMOVE | SWP_NOZORDER);
  testing::Pump(*window);
  RECT inside{};
  GetClientRect(main(), &inside);
  // LayOutViews works in units of 96 dpi, so real pixels are scaled down before the call and its
  // results scaled up again with s.pixels. At 144 dpi a client width of 1200 becomes 1200 * 96 /
  // 144 = 800.
  const auto at96 = [&](int pixels) { return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(s.dpi())); };
  const ViewsLayout layout = LayOutViews(at96(inside.right), at96(inside.bottom), true);
  const RECT north = testing::PlaceInWindow(main(), control(ControlId(Control::Picture1)));
  EXPECT_EQ(north.right - north.left, s.pixels(layout.north.width));
  const RECT south = testing::PlaceInWindow(main(), control(ControlId(Control::Picture2)));
  EXPECT_EQ(south.left, s.pixels(layout.south.left));
  // Held by reference: the check after the second resize reads the zoom as it is then.
  const ViewZoom& zoom = window->editor().zoom();
  // The border is taken off after scaling, so it counts the same number of pixels on either side
  // at any dpi.
  EXPECT_EQ(zoom.boxSide(), s.pixels(layout.north.width) - 2 * kViewBorder);
  EXPECT_EQ(zoom.cellPixels(), zoom.fitCellPixels());
  EXPECT_GT(zoom.cellPixels(), 3);
  EXPECT_TRUE(ReadViewBitmap(control(ControlId(Control::Picture1))) == window->editor().northPicture());

  // As small as it goes: the controls whole, the views at one pixel a cell.
  SetWindowPos(main(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
  // The window has to refuse the ten by ten pixels by itself, so the client area is read again
  // after the request.
  testing::Pump(*window);
  GetClientRect(main(), &inside);
  EXPECT_GE(inside.right, s.pixels(MinInsideWidth()));
  EXPECT_GE(inside.bottom, s.pixels(MinInsideHeight()));
  EXPECT_EQ(zoom.cellPixels(), 1);
}

TEST_F(Grow, KeysAndTheWheelZoomAndScroll) {
  const ViewZoom& zoom = window->editor().zoom();
  // The zoom at the start depends on the size of the views, so the steps below are counted from it
  // and not from a fixed number.
  const int start = zoom.cellPixels();
  EXPECT_TRUE(testing::PressKey(*window, VK_OEM_PLUS, true));  // Ctrl+=
  testing::Pump(*window);
  EXPECT_EQ(zoom.cellPixels(), start + 1);
  EXPECT_TRUE(testing::PressKey(*window, VK_ADD, true));  // Ctrl and the keypad's +
  testing::Pump(*window);
  EXPECT_EQ(zoom.cellPixels(), start + 2);
  EXPECT_TRUE(testing::PressKey(*window, VK_OEM_MINUS, true));
  testing::Pump(*window);
  EXPECT_EQ(zoom.cellPixels(), start + 1);
  EXPECT_TRUE(testing::PressKey(*window, '0', true));
  testing::Pump(*window);
  EXPECT_EQ(zoom.cellPixels(), start);
  EXPECT_TRUE(menuChecked(CommandId(Command::FitViews)));

  // Ctrl + wheel over the south view: the cell under the cursor stays under it.
  HWND south = control(ControlId(Control::Picture2));
  POINT at{90, 250};
  // Noted before the zoom changes. Afterwards the same pixel is looked up with the new place, and
  // must give the same cell.
  const MapCell under = CellAtPixel(View::South, at.x, at.y, zoom.place(View::South));
  // A wheel message carries screen coordinates, while mouse moves and clicks carry client ones,
  // hence the conversion.
  POINT screen = at;
  ClientToScreen(south, &screen);
  // Two notches in one message must count as two zoom steps.
  SendMessageW(south, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 2 * WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  testing::Pump(*window);
  EXPECT_EQ(zoom.cellPixels(), start + 2);
  EXPECT_EQ(CellAtPixel(View::South, at.x, at.y, zoom.place(View::South)), under);
  EXPECT_FALSE(menuChecked(CommandId(Command::FitViews)));
  EXPECT_NE(GetWindowLongW(south, GWL_STYLE) & WS_VSCROLL, 0);  // scroll bars while it is larger than its box

  // The plain wheel and the scroll bar scroll it.
  window->editor().ViewScrolled(View::South, 0, 50);
  SendMessageW(south, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  testing::Pump(*window);
  EXPECT_GT(zoom.scroll(View::South).y, 50);
  // SB_LINEDOWN has the same value as SB_LINERIGHT, so in a WM_HSCROLL message it means one step
  // to the right.
  SendMessageW(south, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  testing::Pump(*window);
  EXPECT_GT(zoom.scroll(View::South).x, 0);
  SCROLLINFO bar{sizeof bar, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(south, SB_HORZ, &bar);
  EXPECT_EQ(bar.nPos, zoom.scroll(View::South).x);
}

TEST_F(Grow, ADragAtEightPixelsACellSelectsTheCellsUnderThePointer) {
  openInBoth(writeLevel(RandomLevel(12)));
  // ViewZoomed takes a number of steps, not a target: from 3 pixels a cell the difference is 5,
  // which gives 8.
  window->editor().ViewZoomed(View::North, 8 - window->editor().zoom().cellPixels(), 0, 0);
  HWND north = control(ControlId(Control::Picture1));
  SendMessageW(north, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 240), 0);
  testing::Pump(*window);
  // Taken after the scroll, because the cell under a pixel depends on how far the picture has
  // moved.
  const ViewPlace place = window->editor().zoom().place(View::North);
  ASSERT_EQ(place.cellPixels, 8);
  SendMessageW(north, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
  SendMessageW(north, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20 + 8 * 12, 30 + 8 * 6));
  SendMessageW(north, WM_LBUTTONUP, 0, MAKELPARAM(20 + 8 * 12, 30 + 8 * 6));
  testing::Pump(*window);
  const MapCell from = CellAtPixel(View::North, 20, 30, place);
  // The pointer goes 96 pixels right and 48 down, which is 12 columns and 6 rows at 8 pixels a
  // cell. Rows count upwards in the north view, so the row pressed first is the region's last.
  EXPECT_EQ(window->editor().selection(),
            std::optional(MapRegion{from.row - 6, from.column, from.row, from.column + 12}));
}

TEST_F(Grow, SizeMaximizedStateAndZoomComeBackWholeOnTheWorkArea) {
  SetWindowPos(main(), nullptr, 40, 30, 900, 600, SWP_NOZORDER);
  command(CommandId(Command::ZoomIn));
  const int zoomed = window->editor().zoom().cellPixels();
  // Closing stores the size and the zoom, and the next MainWindow reads them back.
  SendMessageW(main(), WM_CLOSE, 0, 0);
  testing::Pump(*window);
  window = std::make_unique<MainWindow>(false);
  window->show(SW_SHOWNORMAL);
  testing::Pump(*window);
  RECT outer{};
  GetWindowRect(main(), &outer);
  EXPECT_EQ(outer.right - outer.left, 900);
  EXPECT_EQ(outer.bottom - outer.top, 600);
  EXPECT_EQ(window->editor().zoom().cellPixels(), zoomed);

  // Stored larger than the screen, it opens on the work area.
  ShowWindow(main(), SW_MAXIMIZE);
  testing::Pump(*window);
  SendMessageW(main(), WM_CLOSE, 0, 0);
  testing::Pump(*window);
  window = std::make_unique<MainWindow>(false);
  window->show(SW_SHOWNORMAL);
  testing::Pump(*window);
  EXPECT_TRUE(IsZoomed(main()));
  ShowWindow(main(), SW_RESTORE);
  testing::Pump(*window);
  GetWindowRect(main(), &outer);
  // The width from before maximizing must have been kept, not the maximized one.
  EXPECT_EQ(outer.right - outer.left, 900);
  // Closed before the settings are written below, as closing stores the placement and would
  // replace them.
  SendMessageW(main(), WM_CLOSE, 0, 0);
  testing::Pump(*window);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT area = monitor.rcWork;
  // Far larger than a screen even when read as twips: at 96 dpi, 400000 / 15 is about 26,666
  // pixels.
  WriteSetting(kAppTitle, kSettingsSection, "MainWidth", "400000");
  WriteSetting(kAppTitle, kSettingsSection, "MainHeight", "400000");
  WriteSetting(kAppTitle, kSettingsSection, "MainMaximized", "0");
  window = std::make_unique<MainWindow>(false);
  window->show(SW_SHOWNORMAL);
  testing::Pump(*window);
  GetWindowRect(main(), &outer);
  EXPECT_LE(outer.right - outer.left, area.right - area.left);
  EXPECT_LE(outer.bottom - outer.top, area.bottom - area.top);
}

}  // namespace
}  // namespace tellurin::win32
