#include "preview/FindingRings.h"

#include <algorithm>
#include <cmath>

#include "level/LevelImage.h"
#include "preview/Views.h"

namespace tellurin {

namespace {

// The box, in pixels with both edges included, of a group of cells or an object mark.
struct Box {
  int left, top, right, bottom;
};

Box BoxOf(const AsymmetryMarks::CellBox& cells, const ViewScale& scale) {
  const int k = scale.cell;
  return {k * cells.lowColumn, k * (kMapCells - 1 - cells.highRow), k * cells.highColumn + k - 1,
          k * (kMapCells - 1 - cells.lowRow) + k - 1};
}

Box BoxOf(const AsymmetryMarks::Object& object, const ViewScale& scale) {
  const MarkCorner corner = ObjectMarkCorner(object.PosX, object.PosY, scale);
  return {corner.x, corner.y, corner.x + scale.mark - 1, corner.y + scale.mark - 1};
}

Box Shifted(const Box& box, int dx, int dy) { return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}; }

// The map wraps around at its edges, and so do its rings: a ring reaching
// past an edge is drawn again a view's width (or height) over, where the part
// past the edge shows. A ring as large as the view in a direction is not.
template <typename Draw>
void Wrapped(const Box& box, int reach, int kSide, Draw draw) {
  const bool acrossX = box.right - box.left + 1 + 2 * reach < kSide;
  const bool acrossY = box.bottom - box.top + 1 + 2 * reach < kSide;
  for (const int dx : {-kSide, 0, kSide}) {
    if (dx != 0 && !acrossX) continue;
    if (box.left - reach + dx >= kSide || box.right + reach + dx < 0) continue;
    for (const int dy : {-kSide, 0, kSide}) {
      if (dy != 0 && !acrossY) continue;
      if (box.top - reach + dy >= kSide || box.bottom + reach + dy < 0) continue;
      draw(Shifted(box, dx, dy));
    }
  }
}

// One line of a square ring `gap` units outside the box.
void RingLine(Raster& surface, const Box& box, int gap, Rgb colour) {
  const int x1 = box.left - gap;
  const int y1 = box.top - gap;
  const int x2 = box.right + gap;
  const int y2 = box.bottom + gap;
  DrawLine(surface, x1, y1, x2, y1, colour);
  DrawLine(surface, x1, y2, x2, y2, colour);
  DrawLine(surface, x1, y1, x1, y2, colour);
  DrawLine(surface, x2, y1, x2, y2, colour);
}

// A square ring `width` units wide from `gap` units outside the box; returns
// the gap just outside it.
int SquareRing(Raster& surface, const Box& box, int gap, int width, Rgb colour) {
  for (int g = gap; g < gap + width; ++g) RingLine(surface, box, g, colour);
  return gap + width;
}

// An oval ring round a box: between the ellipse through the box's corners
// grown by `gap` units and the same grown by `gap` + `width`. Pixels are taken
// by their centres. Returns the gap just outside it.
double OvalRing(Raster& surface, const Box& box, double gap, double width, Rgb colour) {
  constexpr double kCornerScale = 1.4142135623730951;  // the ellipse through the corners of a box
  const double cx = (box.left + box.right + 1) / 2.0;
  const double cy = (box.top + box.bottom + 1) / 2.0;
  const double a = (box.right - box.left + 1) / 2.0 * kCornerScale;
  const double b = (box.bottom - box.top + 1) / 2.0 * kCornerScale;
  const double innerA = a + gap;
  const double innerB = b + gap;
  const double outerA = innerA + width;
  const double outerB = innerB + width;
  const auto inside = [](double dx, double dy, double ea, double eb) {
    return (dx / ea) * (dx / ea) + (dy / eb) * (dy / eb) <= 1.0;
  };
  const int left = std::max(0, static_cast<int>(std::floor(cx - outerA)));
  const int right = std::min(surface.side() - 1, static_cast<int>(std::ceil(cx + outerA)));
  const int top = std::max(0, static_cast<int>(std::floor(cy - outerB)));
  const int bottom = std::min(surface.side() - 1, static_cast<int>(std::ceil(cy + outerB)));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      if (inside(dx, dy, outerA, outerB) && !inside(dx, dy, innerA, innerB)) surface.setPixel(x, y, colour);
    }
  }
  return gap + width;
}

// The widths of the current finding's ring: the ring's colour, then a white
// and a black edge, which stand out on any land and against any other ring.
struct StrongRing {
  int colour, edge;
};
StrongRing StrongRingOf(const ViewScale& scale) { return {scale.ring + scale.line, scale.line}; }

// How far past its box the widest ring of each kind reaches.
int OvalReach(const Box& box, const ViewScale& scale) {
  const int longest = std::max(box.right - box.left, box.bottom - box.top) + 1;
  const StrongRing strong = StrongRingOf(scale);
  // (sqrt 2 - 1) / 2 of the side, the gap, the rings and a pixel's rounding.
  return static_cast<int>(std::ceil(longest * 0.2071067811865476)) + scale.ovalGap + strong.colour + 2 * strong.edge +
         1;
}
int SquareReach(const ViewScale& scale) {
  const StrongRing strong = StrongRingOf(scale);
  return scale.ringGap + strong.colour + 2 * strong.edge;
}

}  // namespace

void RingCellGroups(Raster& surface, const std::vector<AsymmetryMarks::CellBox>& groups) {
  const ViewScale scale = ScaleOf(surface);
  for (const AsymmetryMarks::CellBox& group : groups) {
    const Box box = BoxOf(group, scale);
    Wrapped(box, OvalReach(box, scale), surface.side(),
            [&](const Box& at) { OvalRing(surface, at, scale.ovalGap, scale.ring, kCellRingMagenta); });
  }
}

void MarkCurrentFinding(Raster& surface, const AsymmetryMarks::Current& current) {
  const ViewScale scale = ScaleOf(surface);
  const StrongRing strong = StrongRingOf(scale);
  const int side = surface.side();
  if (current.cells) {
    const Box box = BoxOf(*current.cells, scale);
    Wrapped(box, OvalReach(box, scale), side, [&](const Box& at) {
      double next = OvalRing(surface, at, scale.ovalGap, strong.colour, kCellRingMagenta);
      next = OvalRing(surface, at, next, strong.edge, kEdgeWhite);
      OvalRing(surface, at, next, strong.edge, kBlack);
    });
  }
  if (current.object) {
    Wrapped(BoxOf(*current.object, scale), SquareReach(scale), side, [&](const Box& at) {
      int next = SquareRing(surface, at, scale.ringGap, strong.colour, kMarkRed);
      next = SquareRing(surface, at, next, strong.edge, kEdgeWhite);
      SquareRing(surface, at, next, strong.edge, kBlack);
    });
  }
  if (current.outlined) {
    Wrapped(BoxOf(*current.outlined, scale), SquareReach(scale), side, [&](const Box& at) {
      const int next = SquareRing(surface, at, scale.ringGap, strong.edge, kEdgeWhite);
      SquareRing(surface, at, next, strong.edge, kBlack);
    });
  }
}

std::optional<PixelBox> CurrentFindingBounds(const AsymmetryMarks::Current& current, const ViewScale& scale) {
  std::optional<PixelBox> bounds;
  const auto add = [&](const Box& box, int reach) {
    const PixelBox grown{box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
    if (!bounds) {
      bounds = grown;
      return;
    }
    bounds = PixelBox{std::min(bounds->left, grown.left), std::min(bounds->top, grown.top),
                      std::max(bounds->right, grown.right), std::max(bounds->bottom, grown.bottom)};
  };
  if (current.cells) {
    const Box box = BoxOf(*current.cells, scale);
    add(box, OvalReach(box, scale));
  }
  if (current.object) add(BoxOf(*current.object, scale), SquareReach(scale));
  // The object a copy copies may lie far off; the copy comes first.
  if (current.outlined && !current.object) add(BoxOf(*current.outlined, scale), SquareReach(scale));
  return bounds;
}

}  // namespace tellurin
