// The Balance window of the Windows shell: a real table, with a column for
// each player and the row names first, placed beside the main window and
// never over its views.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "level/SampleLevel.h"
#include "symmetry/Balance.h"
#include "window/StoredPlacement.h"
#include "window/win32/BalanceWindow.h"
#include "window/win32/ControlIds.h"
#include "window/win32/MainWindow.h"

namespace tellurin::win32 {
namespace {

std::wstring HeaderText(HWND list, int column) {
  wchar_t text[128] = {};
  LVCOLUMNW item{};
  item.mask = LVCF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  return text;
}

std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }

std::wstring Trimmed(const std::string& label) { return Wide(label.substr(label.find_first_not_of(' '))); }

class Win32Balance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(MainWindow::RegisterClasses(GetModuleHandleW(nullptr))); }

  void SetUp() override {
    window = std::make_unique<MainWindow>(false);
    ASSERT_TRUE(window->isOpen());
    window->show(SW_SHOWNOACTIVATE);
    testing::Pump(*window);
  }
  void TearDown() override {
    if (HWND balance = FindBalanceWindow(window->handle())) DestroyWindow(balance);
    testing::Pump(*window);
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(Win32Balance, ATableWithAColumnForEachPlayerBesideTheViews) {
  // The sample level: four players and rows that differ.
  const BalanceTable table = MakeBalanceTable(MeasureBalance(MakeSampleLevel()));
  ShowBalanceWindow(window->handle(), table, "LEVL0001.DAT");
  testing::Pump(*window);
  const HWND balance = FindBalanceWindow(window->handle());
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(GetWindow(balance, GW_OWNER), window->handle());  // kept above the main window
  EXPECT_EQ(testing::TextOf(balance), L"Balance - LEVL0001.DAT");
  const HWND list = GetDlgItem(balance, kBalanceListId);
  ASSERT_NE(list, nullptr);

  // The row names, then the players' columns, cell for cell as the table has them.
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 1 + kPlayerCount);
  for (int p = 0; p < kPlayerCount; ++p) EXPECT_EQ(HeaderText(list, 1 + p), Wide(table.columns[p]));
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(table.rows.size()));
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const BalanceTable::Row& row = table.rows[r];
    EXPECT_EQ(testing::ListCellText(list, static_cast<int>(r), 0), Trimmed(row.label)) << r;
    if (row.heading) continue;
    for (int p = 0; p < kPlayerCount; ++p)
      EXPECT_EQ(testing::ListCellText(list, static_cast<int>(r), 1 + p), Wide(row.cells[p])) << r << " " << p;
  }
  EXPECT_EQ(testing::TextOf(GetDlgItem(balance, kBalanceVerdictId)), Wide(table.verdict));

  // Opened at its left: the row names in sight, and every column whole where the screen has the room.
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
  RECT firstCell{LVIR_LABEL, 0, 0, 0};
  SendMessageW(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&firstCell));
  EXPECT_GE(firstCell.left, 0);
  RECT client{};
  GetClientRect(list, &client);
  int columns = 0;
  for (int c = 0; c <= kPlayerCount; ++c) columns += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  RECT placed{};
  GetWindowRect(balance, &placed);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window->handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  // Narrowed to the room beside the views, the list scrolls sideways; else every column shows whole.
  const bool narrowed = placed.right == work.right || placed.left == work.left;
  EXPECT_TRUE(columns <= client.right || narrowed) << "the columns are cut";
  // Each name shows whole in its column.
  for (const BalanceTable::Row& row : table.rows) {
    if (row.heading) continue;
    const std::wstring name = Trimmed(row.label);
    EXPECT_LE(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(name.c_str())),
              SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0))
        << row.label;
  }

  // Within the screen's work area, and over neither view.
  EXPECT_GE(placed.left, work.left);
  EXPECT_LE(placed.right, work.right);
  EXPECT_GE(placed.top, work.top);
  EXPECT_LE(placed.bottom, work.bottom);
  for (const Control id : {Control::Picture1, Control::Picture2}) {
    RECT view{};
    GetWindowRect(GetDlgItem(window->handle(), ControlId(id)), &view);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &placed, &view)) << static_cast<int>(id);
  }

  // Renewed with a table of as many rows, it stays where the user scrolled it; Esc closes it.
  SendMessageW(list, LVM_ENSUREVISIBLE, table.rows.size() - 1, FALSE);
  const LRESULT top = SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
  ShowBalanceWindow(window->handle(), table, "LEVL0001.DAT");
  testing::Pump(*window);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), top);
  EXPECT_TRUE(testing::PressKeyOn(*window, list, VK_ESCAPE, false));
  testing::Pump(*window);
  EXPECT_EQ(FindBalanceWindow(window->handle()), nullptr);
}

}  // namespace
}  // namespace tellurin::win32
