#pragma once

#include <windows.h>

#include <span>

#include "window/win32/Dpi.h"

namespace tellurin::win32 {

enum class ControlKind { Frame, Radio, CheckBox, Button, Label, CentredLabel, StepBox, ScrollBar, Logo, View };

// One control of the main window: its place in twips, inside the window or
// inside the frame that holds it, as the Linux window lays it out too.
struct ControlPlace {
  int id;
  ControlKind kind;
  const wchar_t* caption;
  int frame;  // the holding frame's id, 0 for the window itself
  int left, top, width, height;
};

// Every control below the toolbar, in the order the Tab key visits them.
std::span<const ControlPlace> MainControlPlaces();

// The window's inside area at 96 DPI, below the menu bar, in pixels.
inline constexpr int kInsideWidth = 805;
inline constexpr int kInsideHeight = 670;
// The toolbar's height and the rule under it, in twips.
inline constexpr int kToolbarHeightTwips = 420;
inline constexpr int kRuleTopTwips = 480;
inline constexpr int kRuleRightTwips = 12120;
// What the classic fixed border adds to the inside width, in twips.
inline constexpr int kBorderTwips = 12165 - 12075;
// The sunken border around a view.
inline constexpr int kViewBorder = 2;

// A control's place in the window's inside area on a monitor of the given scale.
// A view is as large as its picture at the scale's whole factor, centred in its box.
RECT PlaceOf(const ControlPlace& place, const Scale& scale);
const ControlPlace* FindPlace(int id);

// The window's inside width for an outer width in twips, on that monitor.
int InsideWidthFor(int outerWidthTwips, const Scale& scale);

}  // namespace tellurin::win32
