#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "window/MainLayout.h"
#include "window/win32/Dpi.h"

namespace tellurin::win32 {

// The Findings panel beside the views: a sunken frame, the counts at its top
// and a list with a line a finding below. A click or Enter on a line reports
// it to the main window, which tells the editor. Hidden until the View menu
// shows it.
inline constexpr int kFindingsListId = 903;

class FindingsPanel {
 public:
  void create(HWND window);
  bool shown() const { return shown_; }
  void show(bool shown);
  // At its place from LayOutViews (pixels at 96 DPI), in the window's font.
  void place(const PixelRect& panel, const Scale& scale, HFONT font);
  void setList(const std::wstring& heading, const std::vector<std::wstring>& lines, std::optional<std::size_t> current);
  // The line chosen in the list, or nullopt.
  std::optional<std::size_t> chosen() const;
  HWND list() const { return list_; }

 private:
  HWND frame_ = nullptr;
  HWND heading_ = nullptr;
  HWND list_ = nullptr;
  std::vector<std::wstring> lines_;
  bool shown_ = false;
};

}  // namespace tellurin::win32
