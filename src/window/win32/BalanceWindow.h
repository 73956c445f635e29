#pragma once

#include <windows.h>

#include <string>

#include "symmetry/BalanceTable.h"

namespace tellurin::win32 {

// The modeless window "Balance": the balance table of the level the views
// show as a list with a column for each player and the row names first, rows
// that differ standing out, section titles across the row; under it the
// verdict and a button that copies the table as plain text. It opens beside
// the main window, which owns it and so never covers it, as large as the
// table where the screen has the room and never over the views.

// Posted to the owner when the user closes the window, so that the editor
// stops renewing it.
inline constexpr UINT kBalanceClosedMessage = WM_APP + 1;

// The list's and the Copy button's ids in the window.
inline constexpr int kBalanceListId = 101;
inline constexpr int kBalanceCopyId = 102;  // apart from IDOK and IDCANCEL, which Enter and Esc send
inline constexpr int kBalanceVerdictId = 103;

// Shows the table in the owner's Balance window, opening it when there is
// none; an open one keeps its place, grows when the table grows wider, and
// keeps the focus where it was.
void ShowBalanceWindow(HWND owner, const BalanceTable& table, const std::string& levelName);

// The owner's Balance window, or nullptr.
HWND FindBalanceWindow(HWND owner);

// The Balance window's keys, for the program's message loop: Tab between the
// list and the button, Esc closes it. True when the message was handled.
bool PreTranslateBalanceMessage(MSG& message);

}  // namespace tellurin::win32
