#pragma once

#include <optional>

#include "window/Commands.h"
#include "window/MainLayout.h"

// The identifiers the main window's WM_COMMAND messages carry: a control's
// for a control, a command's for a menu item, a shortcut or a toolbar button.
namespace tellurin::win32 {

inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstCommandId = 1000;
// The controls that are no layout row's: between the two.
inline constexpr int kStatusBarId = 900;
inline constexpr int kRadiusBoxId = 901;

constexpr int ControlId(Control control) { return kFirstControlId + static_cast<int>(control); }
constexpr int CommandId(Command command) { return kFirstCommandId + static_cast<int>(command); }

inline std::optional<Control> ControlOfId(int id) {
  if (id <= kFirstControlId || id >= kFirstControlId + kControlCount) return std::nullopt;
  return static_cast<Control>(id - kFirstControlId);
}

inline std::optional<Command> CommandOfId(int id) {
  if (id < kFirstCommandId || id >= kFirstCommandId + kCommandCount) return std::nullopt;
  return static_cast<Command>(id - kFirstCommandId);
}

}  // namespace tellurin::win32
