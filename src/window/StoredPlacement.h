#pragma once

#include <optional>
#include <span>
#include <string>

namespace tellurin {

class Toolkit;
struct WindowPlacement;

// Where the settings store keeps the window's placement: the program's
// title as the application, this section, four values in twips.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kPlacementKeys[4] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
// "1" when the window was maximized (the four values are then where it goes back to).
inline constexpr const char* kMaximizedKey = "MainMaximized";

// A rectangle in screen pixels, right and bottom excluded.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The stored left and top edges, in twips, when both read as numbers; the
// outer width and height when they read as numbers too; whether it was maximized.
struct StoredPosition {
  double left = 0;
  double top = 0;
  std::optional<double> width;
  std::optional<double> height;
  bool maximized = false;
};
std::optional<StoredPosition> ParseStoredPosition(const std::string& left, const std::string& top);

// Stores where the window is in the settings, each value a single-precision
// number of twips with at most seven significant digits, and whether it is
// maximized; nothing for a minimized window, which would open out of sight.
void StorePlacement(Toolkit& toolkit, const WindowPlacement& place);
// The stored placement, when the left and top edges are there and read as numbers.
std::optional<StoredPosition> ReadStoredPosition(Toolkit& toolkit);

// A window's size in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};
// The size a window starts at: the stored one when there is one, else the
// layout's; never larger than the work area, never smaller than the controls need.
WindowSize StartSize(WindowSize layout, std::optional<WindowSize> stored, WindowSize workArea, WindowSize least);

// True when a window at this place could be taken and moved: the middle of
// its title bar (the first row of pixels below its top edge) lies on one of the screens.
bool TitleBarOnScreen(const ScreenRect& window, std::span<const ScreenRect> screens);

// Where a window of `width` x `height` (frame included) opens beside `owner`
// within `workArea`, the screen without its task bars: right of the owner
// where it fits, else left of it. Where it fits on neither side, it takes the
// wider room left beside `keepClear` (the owner's views, which it must not
// cover; empty for none), narrowed to that room, where the room is at least
// kLeastRoom wide; else, at the work area's right edge, it takes the taller
// room above or below them, cut short to it, where that is kLeastRoom high;
// else it stands at the right edge (the views fill the screen). Level with
// the owner's top, moved up and cut short as far as the work area asks.
inline constexpr int kLeastRoom = 200;
ScreenRect PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& workArea,
                       const ScreenRect& keepClear = {});

}  // namespace tellurin
