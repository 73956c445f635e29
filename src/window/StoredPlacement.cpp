#include "window/StoredPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tellurin {
namespace {

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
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
  return StoredPosition{*x, *y};
}

bool TitleBarOnScreen(const ScreenRect& window, std::span<const ScreenRect> screens) {
  // A point a few pixels into the title bar, halfway across.
  const long x = (static_cast<long>(window.left) + window.right) / 2;
  const long y = static_cast<long>(window.top) + 8;
  for (const ScreenRect& screen : screens) {
    if (x >= screen.left && x < screen.right && y >= screen.top && y < screen.bottom) return true;
  }
  return false;
}

ScreenRect PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& workArea) {
  constexpr int kGap = 8;
  width = std::min(width, workArea.right - workArea.left);
  height = std::min(height, workArea.bottom - workArea.top);
  int left = owner.right + kGap;
  if (left + width > workArea.right) left = owner.left - kGap - width;
  if (left < workArea.left) left = workArea.right - width;
  const int top = std::max(workArea.top, std::min(owner.top, workArea.bottom - height));
  return {left, top, left + width, top + height};
}

}  // namespace tellurin
