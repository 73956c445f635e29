#pragma once

#include <array>

#include "preview/Readout.h"

namespace tellurin {

// How the two views show their pictures: the pixels a map cell takes, the
// same in both, and where each view is scrolled to. The shell reports the
// side of the views' boxes (inside their borders; both are alike); the
// pictures are drawn at the zoom, in the middle of the box with a margin
// round them when they are smaller, scrolled when they are larger. While the
// views fit, the zoom follows the box: the largest whole number of pixels a
// cell whose picture fits. Zooming in or out leaves that until Fit Views.
// Scrolling stops at the map's edges. Nothing here changes the level.
class ViewZoom {
 public:
  // The box's side in pixels, and how much of it scroll bars take while the
  // picture is larger than the box. True when the pictures must be drawn anew.
  bool setBoxSide(int side, int scrollBar = 0);
  int boxSide() const { return box_; }
  // How much of the picture a box shows across: the box, less a scroll bar
  // while the picture is larger.
  int visibleSide() const { return visibleAt(cell_); }

  int cellPixels() const { return cell_; }
  int pictureSide() const;
  bool fitting() const { return fitting_; }
  // The largest zoom whose picture fits the box (1 in a box too small for any).
  int fitCellPixels() const;

  // Each is true when the zoom changed. Zoom In and Out keep the cell in the
  // middle of each view where it is; a wheel step keeps the point at box
  // pixel (x, y) of `view` under the cursor (the other view keeps its middle).
  bool zoomIn();
  bool zoomOut();
  bool fit();
  bool zoomAbout(View view, int steps, int x, int y);
  // A zoom read back from the settings: a number of pixels a cell, or fitting.
  bool setCellPixels(int cellPixels);

  // Where a view's picture shows in its box, for CellAtPixel and the shells.
  ViewPlace place(View view) const;
  // The picture pixel at the box's top-left corner (0, 0 when it does not scroll).
  struct Scroll {
    int x = 0;
    int y = 0;
    bool operator==(const Scroll&) const = default;
  };
  Scroll scroll(View view) const { return scroll_[Index(view)]; }
  // Each is true when the view moved.
  bool scrollTo(View view, int x, int y);
  bool scrollBy(View view, int dx, int dy);
  // Scrolls each view so that the middle of the north picture's pixels
  // left..right, top..bottom (a rectangle that may reach past the picture's
  // edges, the map wrapping round) stands in the middle of the box, as far as
  // the picture goes.
  bool centreOn(int left, int top, int right, int bottom);

 private:
  static std::size_t Index(View view) { return view == View::North ? 0 : 1; }
  // Sets the zoom, keeping the map point shown at box pixel (x, y) of each view there.
  bool zoomTo(int cellPixels, std::array<std::array<int, 2>, 2> anchors);
  std::array<std::array<int, 2>, 2> middles() const;
  int lastScroll() const;
  int visibleAt(int cellPixels) const;

  int box_ = 384;
  int scrollBar_ = 0;
  int cell_ = 3;
  bool fitting_ = true;
  std::array<Scroll, 2> scroll_{};
};

// The zoom as the views' captions say it: "300 %" at three pixels a cell.
std::string ZoomText(int cellPixels);

// How far a view scrolls for one step of its scroll bars' arrows: four
// cells, at any zoom. The wheel scrolls kWheelScrollLines such steps a notch.
inline constexpr int kScrollLineCells = 4;
inline constexpr int kWheelScrollLines = 3;
constexpr int ScrollLinePixels(int cellPixels) {
  return cellPixels < 1 ? kScrollLineCells : cellPixels * kScrollLineCells;
}

// Ctrl + wheel counted in whole notches: a fine-grained wheel reports a notch
// (120 units) in several small turns, which add up here.
inline constexpr int kWheelNotch = 120;
class WheelNotches {
 public:
  // The whole notches turned with this report, positive away from the user.
  int add(int delta) {
    turned_ += delta;
    const int notches = turned_ / kWheelNotch;
    turned_ -= notches * kWheelNotch;
    return notches;
  }

 private:
  int turned_ = 0;
};

}  // namespace tellurin
