/*
 * Creates and runs the controls of a side panel: a sunken frame, a text over it and a row of
 * command buttons, all children of the window passed in. create must come first, since the other
 * methods work on the handles it stores. The controls start hidden and without size; place gives
 * them their rectangles and show makes them visible. Buttons are matched to commands by index.
 */
#include "window/win32/ObjectPanel.h"

#include <algorithm>

#include "window/win32/ControlIds.h"
#include "window/win32/Layout.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {

namespace {

constexpr int kObjectTextId = 902;

}  // namespace

void ObjectPanel::create(HWND window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // A sunken box, and the text inside it a little apart from its edge.
  frame_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, window, nullptr, instance, nullptr);
  text_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kObjectTextId)), instance, nullptr);
  // Pushed in the order of ObjectPanelCommands, which enable relies on to find a button by its
  // index.
  for (const Command command : ObjectPanelCommands()) {
    const CommandRow& row = RowOf(command);
    // The command's identifier is the control's id, so a click reaches the parent as WM_COMMAND
    // with that id. A row that is not enabled starts greyed.
    HWND button =
        CreateWindowExW(0, L"BUTTON", Widen(row.caption).c_str(),
                        WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP | (row.enabled ? 0 : WS_DISABLED), 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(CommandId(command))), instance, nullptr);
    buttons_.push_back(button);
  }
}

void ObjectPanel::show(bool shown) {
  shown_ = shown;
  ShowWindow(frame_, shown ? SW_SHOW : SW_HIDE);
  ShowWindow(text_, shown ? SW_SHOW : SW_HIDE);
  for (HWND button : buttons_) ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
}

void ObjectPanel::place(const PixelRect& panel, const Scale& scale, HFONT font) {
  const auto put = [&scale, font](HWND control, const PixelRect& rect) { PlaceControl(control, rect, scale, font); };
  const ObjectPanelLayout layout = LayOutObjectPanel(panel);
  constexpr int kInset = 5;
  put(frame_, layout.text);
  // A text box 200 wide gives a text 190 wide, 5 in from either side; one only 8 wide would give
  // -2, which max turns into 0.
  put(text_, {layout.text.left + kInset, layout.text.top + kInset, std::max(0, layout.text.width - 2 * kInset),
              std::max(0, layout.text.height - 2 * kInset)});
  for (std::size_t i = 0; i < buttons_.size() && i < layout.buttons.size(); ++i) put(buttons_[i], layout.buttons[i]);
}

void ObjectPanel::setText(const std::wstring& text) {
  // The box shows the text's line breaks as the system's.
  std::wstring shown;
  for (const wchar_t c : text) {
    // Expects bare \n as line ends, so "a\nb" becomes "a\r\nb"; an \r already before the \n would
    // be doubled.
    if (c == L'\n') shown += L'\r';
    shown += c;
  }
  SetWindowTextW(text_, shown.c_str());
}

// A command that has no button in the panel changes nothing.
void ObjectPanel::enable(Command command, bool enabled) {
  const std::span<const Command> commands = ObjectPanelCommands();
  for (std::size_t i = 0; i < commands.size() && i < buttons_.size(); ++i)
    if (commands[i] == command) EnableWindow(buttons_[i], enabled ? TRUE : FALSE);
}

}  // namespace tellurin::win32
