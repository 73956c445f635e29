#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"

namespace tellurin::win32 {

// The Object panel beside the views: a sunken box of text that says what is
// selected, and under it the panel's buttons, which report their commands
// to the main window as menu items do. Hidden until the View menu shows it.
class ObjectPanel {
 public:
  void create(HWND window);
  bool shown() const { return shown_; }
  void show(bool shown);
  // At its place from LayOutViews (pixels at 96 DPI), in the window's font.
  void place(const PixelRect& panel, const Scale& scale, HFONT font);
  void setText(const std::wstring& text);
  void enable(Command command, bool enabled);

 private:
  HWND frame_ = nullptr;
  HWND text_ = nullptr;
  std::vector<HWND> buttons_;  // in the order of ObjectPanelCommands
  bool shown_ = false;
};

}  // namespace tellurin::win32
