/*
 * Turns a window's place into settings text and back, and works out where windows may open.
 * Storing and reading share the same keys in the same order: left, top, width, height, then the
 * maximized flag. What is read back is checked as it is parsed, so unusable text counts as absent.
 * The geometry functions work on plain numbers and touch no settings.
 */
#include "window/StoredPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "window/MainLayout.h"
#include "window/Toolkit.h"

namespace tellurin {
namespace {

// A length in twips as a single-precision number with at most seven
// significant digits; whole numbers carry no decimal point.
std::string FormatTwips(double value) {
  char text[32];
  // Narrowing to float first drops digits that single precision can't hold. 1234.5 gives "1234.5",
  // while 12345678 needs more than seven digits and gives "1.234568E+07".
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(static_cast<float>(value)));
  return text;
}

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text, so "120px" and " 120" are refused. The finite test is
  // needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  // Screens lie within a few hundred thousand pixels of the origin.
  if (std::fabs(value) > 1e8) return std::nullopt;
  return value;
}

}  // namespace

std::optional<StoredPosition> ParseStoredPosition(const std::string& left, const std::string& top) {
  const auto x = ParseNumber(left);
  const auto y = ParseNumber(top);
  if (!x || !y) return std::nullopt;
  StoredPosition stored;
  stored.left = *x;
  stored.top = *y;
  return stored;
}

bool TitleBarOnScreen(const ScreenRect& window, std::span<const ScreenRect> screens) {
  // A point a few pixels into the title bar, halfway across.
  const long x = (static_cast<long>(window.left) + window.right) / 2;
  const long y = static_cast<long>(window.top) + 8;
  for (const ScreenRect& screen : screens) {
    // Right and bottom edges are exclusive, so a point on the border of two adjoining screens
    // belongs to one of them. A window from 100 to 500 across with its top at 0 is tested at (300,
    // 8).
    if (x >= screen.left && x < screen.right && y >= screen.top && y < screen.bottom) return true;
  }
  return false;
}

// Tries the owner's right side, then its left, then the room beside the kept-clear area, then
// above or below it. If all fail, the window stands at the work area's right edge and may overlap.
// An owner ending at 900 puts a window 300 wide at 908 to 1208, if the work area reaches that far.
ScreenRect PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& workArea,
                       const ScreenRect& keepClear) {
  constexpr int kGap = 8;
  width = std::min(width, workArea.right - workArea.left);
  height = std::min(height, workArea.bottom - workArea.top);
  int left = owner.right + kGap;
  if (left + width > workArea.right) left = owner.left - kGap - width;
  if (left < workArea.left) {
    left = workArea.right - width;
    // No room whole on either side: the wider room beside the views, if there is one.
    const bool views = keepClear.right > keepClear.left;
    const int rightRoom = workArea.right - (keepClear.right + kGap);
    const int leftRoom = keepClear.left - kGap - workArea.left;
    if (views && std::max(rightRoom, leftRoom) >= kLeastRoom) {
      // The window narrows to the room it gets. With a work area from 0 to 1000 and views from 300
      // to 900, the right offers 92 and the left 292; if 292 is enough, a window 400 wide becomes
      // 292 wide at left 0.
      width = std::min(width, std::max(rightRoom, leftRoom));
      left = rightRoom >= leftRoom ? keepClear.right + kGap : keepClear.left - kGap - width;
    } else if (views) {
      // The views are as wide as the screen: above or below them, then.
      const int aboveRoom = keepClear.top - kGap - workArea.top;
      const int belowRoom = workArea.bottom - (keepClear.bottom + kGap);
      if (std::max(aboveRoom, belowRoom) >= kLeastRoom) {
        height = std::min(height, std::max(aboveRoom, belowRoom));
        const int top = aboveRoom >= belowRoom ? keepClear.top - kGap - height : keepClear.bottom + kGap;
        // Returns at once, because the alignment with the owner's top below would undo this
        // vertical place.
        return {left, top, left + width, top + height};
      }
    }
  }
  // Lines up with the owner's top, moved up where the bottom would stick out. The height was
  // already cut to the work area, so both edges fit.
  const int top = std::max(workArea.top, std::min(owner.top, workArea.bottom - height));
  return {left, top, left + width, top + height};
}

void StorePlacement(Toolkit& toolkit, const WindowPlacement& place) {
  // A minimized window writes nothing, so the settings stored earlier remain.
  if (place.minimized) return;
  const double values[4] = {place.left, place.top, place.width, place.height};
  for (std::size_t i = 0; i < 4; ++i)
    toolkit.StoreSetting(kAppTitle, kSettingsSection, kPlacementKeys[i], FormatTwips(values[i]));
  toolkit.StoreSetting(kAppTitle, kSettingsSection, kMaximizedKey, place.maximized ? "1" : "0");
}

std::optional<StoredPosition> ReadStoredPosition(Toolkit& toolkit) {
  const auto left = toolkit.ReadSetting(kAppTitle, kSettingsSection, kPlacementKeys[0]);
  const auto top = toolkit.ReadSetting(kAppTitle, kSettingsSection, kPlacementKeys[1]);
  // Without a usable left and top the whole placement is dropped, whereas a bad width or height is
  // dropped by itself and the position stays.
  if (!left || !top) return std::nullopt;
  std::optional<StoredPosition> stored = ParseStoredPosition(*left, *top);
  if (!stored) return std::nullopt;
  const auto width = toolkit.ReadSetting(kAppTitle, kSettingsSection, kPlacementKeys[2]);
  const auto height = toolkit.ReadSetting(kAppTitle, kSettingsSection, kPlacementKeys[3]);
  // A size too small for anything is no size: the window opens at its first size.
  const auto length = [](const std::optional<std::string>& text) -> std::optional<double> {
    if (!text) return std::nullopt;
    const std::optional<double> value = ParseNumber(*text);
    if (!value || *value < 1) return std::nullopt;
    return value;
  };
  stored->width = length(width);
  stored->height = length(height);
  // A missing setting compares unequal to "1" and so reads as not maximized.
  stored->maximized =
      toolkit.ReadSetting(kAppTitle, kSettingsSection, kMaximizedKey) == std::optional<std::string>("1");
  return stored;
}

WindowSize StartSize(WindowSize layout, std::optional<WindowSize> stored, WindowSize workArea, WindowSize least) {
  const WindowSize wanted = stored.value_or(layout);
  // The least size is applied last and wins over the work area: 1200 wanted, 1000 available and
  // 1100 least gives 1100.
  return {std::max(least.width, std::min(wanted.width, workArea.width)),
          std::max(least.height, std::min(wanted.height, workArea.height))};
}

}  // namespace tellurin
