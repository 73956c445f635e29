/*
 * Keeps one zoom for both views and a scroll position for each, and turns them into the spot where
 * a picture stands in its box. Zoom changes all end in zoomTo, which rescales the scroll positions
 * around an anchor in box pixels; zoomAbout swaps in the cursor for one view's middle. Scrolling
 * by the user and centreOn end in scrollTo. Both clamp to the picture, so a picture that fits its
 * box has scroll 0 and place() gives it a margin instead.
 */
#include "window/ViewZoom.h"

#include <algorithm>
#include <string>

#include "preview/ViewScale.h"

namespace tellurin {

namespace {}  // namespace

int ViewZoom::pictureSide() const { return ScaleOf(cell_).side(); }

int ViewZoom::fitCellPixels() const { return std::clamp(box_ / kMapCells, kMinCellPixels, kMaxCellPixels); }

int ViewZoom::visibleAt(int cellPixels) const {
  return ScaleOf(cellPixels).side() > box_ ? std::max(1, box_ - scrollBar_) : box_;
}

int ViewZoom::lastScroll() const { return std::max(0, pictureSide() - visibleSide()); }

bool ViewZoom::setBoxSide(int side, int scrollBar) {
  side = std::max(side, 1);
  if (side == box_ && scrollBar == scrollBar_) return false;
  const auto anchors = middles();
  box_ = side;
  scrollBar_ = std::max(scrollBar, 0);
  // The same zoom in a box of another size keeps the middle in the middle.
  return zoomTo(fitting_ ? fitCellPixels() : cell_, anchors);
}

std::array<std::array<int, 2>, 2> ViewZoom::middles() const {
  const int middle = visibleSide() / 2;
  return {{{middle, middle}, {middle, middle}}};
}

bool ViewZoom::zoomTo(int cellPixels, std::array<std::array<int, 2>, 2> anchors) {
  cellPixels = std::clamp(cellPixels, kMinCellPixels, kMaxCellPixels);
  const int before = cell_;
  for (const View view : {View::North, View::South}) {
    // The map point under the anchor, in cells (as a fraction), stays under it.
    const ViewPlace old = place(view);
    const auto [x, y] = anchors[Index(view)];
    const double cellX = static_cast<double>(x - old.left) / before;
    const double cellY = static_cast<double>(y - old.top) / before;
    const int side = ScaleOf(cellPixels).side();
    // lastScroll() would not do here: it still goes by the old cell_. A picture that fits at the
    // new zoom gives 0, which resets the scroll.
    const int last = std::max(0, side - visibleAt(cellPixels));
    // From 3 to 4 pixels a cell with scroll 100 and anchor 50, the point is cell (50 + 100) / 3 =
    // 50, so the new scroll is 50 * 4 - 50 = 150, if the clamp allows it.
    scroll_[Index(view)] = {std::clamp(static_cast<int>(cellX * cellPixels) - x, 0, last),
                            std::clamp(static_cast<int>(cellY * cellPixels) - y, 0, last)};
  }
  // Set only after the loop, because place() reads cell_ to find where each picture stood before.
  cell_ = cellPixels;
  return cell_ != before;
}

bool ViewZoom::zoomIn() {
  // Fitting ends even when the zoom is at its limit and the call returns false.
  fitting_ = false;
  return zoomTo(cell_ + 1, middles());
}

bool ViewZoom::zoomOut() {
  fitting_ = false;
  return zoomTo(cell_ - 1, middles());
}

bool ViewZoom::fit() {
  fitting_ = true;
  return zoomTo(fitCellPixels(), middles());
}

bool ViewZoom::zoomAbout(View view, int steps, int x, int y) {
  if (steps == 0) return false;
  fitting_ = false;
  auto anchors = middles();
  anchors[Index(view)] = {x, y};
  return zoomTo(cell_ + steps, anchors);
}

bool ViewZoom::setCellPixels(int cellPixels) {
  fitting_ = false;
  return zoomTo(cellPixels, middles());
}

ViewPlace ViewZoom::place(View view) const {
  const int side = pictureSide();
  if (side <= box_) {
    const int margin = (box_ - side) / 2;
    return {cell_, margin, margin};
  }
  const Scroll at = scroll_[Index(view)];
  return {cell_, -at.x, -at.y};
}

bool ViewZoom::scrollTo(View view, int x, int y) {
  const int last = lastScroll();
  const Scroll to{std::clamp(x, 0, last), std::clamp(y, 0, last)};
  Scroll& at = scroll_[Index(view)];
  if (at == to) return false;
  at = to;
  return true;
}

bool ViewZoom::scrollBy(View view, int dx, int dy) {
  const Scroll at = scroll(view);
  return scrollTo(view, at.x + dx, at.y + dy);
}

bool ViewZoom::centreOn(int left, int top, int right, int bottom) {
  const int side = pictureSide();
  if (side <= box_) return false;
  const int visible = visibleSide();
  bool moved = false;
  for (const View view : {View::North, View::South}) {
    // The south picture shows the north one moved by half its side, wrapping.
    const int shift = view == View::South ? side / 2 : 0;
    // The remainder of a negative number is negative in C++, hence the second step: with side 384
    // and no shift, -10 becomes 374.
    const auto wrapped = [side, shift](int v) { return ((v + shift) % side + side) % side; };
    const int width = right - left;
    const int height = bottom - top;
    int x = wrapped(left);
    int y = wrapped(top);
    // A rectangle cut by the picture's edge shows whole on neither side; its larger part is centred.
    if (x + width >= side && side - x < x + width - side + 1) x -= side;
    // With side 384, y 380 and height 20, 4 rows lie before the edge and 17 past it, so y becomes
    // -4 and the middle below is taken of rows 0 to 16.
    if (y + height >= side && side - y < y + height - side + 1) y -= side;
    const int middleX = (std::max(x, 0) + std::min(x + width, side - 1)) / 2;
    const int middleY = (std::max(y, 0) + std::min(y + height, side - 1)) / 2;
    // scrollTo stands before the ||, or a move of the north view would keep the south one from
    // scrolling.
    moved = scrollTo(view, middleX - visible / 2, middleY - visible / 2) || moved;
  }
  return moved;
}

std::string ZoomText(int cellPixels) { return std::to_string(100 * cellPixels) + " %"; }

}  // namespace tellurin
