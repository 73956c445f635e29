#include "preview/SelectionOutline.h"

#include <optional>

#include "preview/ViewScale.h"

namespace tellurin {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kDashBlack{0, 0, 0};

// Dashes counted along both edges at once: x + y grows by one a pixel on
// every side, so the dashes run on round the corners. The region's own
// outline is two pixels wide, its inner line the other way round, so that it
// stands apart from its images and shows inside the view at the map's edge.
enum class Line { Region, RegionInside, Image };
std::optional<Rgb> DashColour(int x, int y, Line line, int dashLength) {
  const int dash = (x + y) / dashLength;
  if (line == Line::Region) return dash % 2 == 0 ? kWhite : kDashBlack;
  if (line == Line::RegionInside) return dash % 2 == 0 ? kDashBlack : kWhite;
  switch (dash % 3) {
    case 0:
      return kWhite;
    case 1:
      return kDashBlack;
    default:
      return std::nullopt;  // a gap: the land shows
  }
}

void Outline(Raster& north, Raster* south, const MapRegion& rect, Line line, int inset = 0) {
  // A cell is the k x k block at (kc, k(127 - r)); a dash is a cell long. A region that wraps runs
  // past the view's right or top edge and comes back on the other side, so
  // its outline is drawn round the edges: each view shows it as one frame
  // where it does not cross that view's edge.
  const int k = ScaleOf(north).cell;
  const int side = north.side();
  const int half = side / 2;
  const int left = k * rect.firstColumn + inset;
  const int right = k * rect.lastColumn + k - 1 - inset;
  const int top = k * (kMapCells - 1 - rect.lastRow) + inset;
  const int bottom = k * (kMapCells - 1 - rect.firstRow) + k - 1 - inset;
  const auto wrap = [side](int v) { return ((v % side) + side) % side; };
  const auto put = [&](int x, int y) {
    // Shifted by three views, which keeps the dashes' phase, so that rows above the top are counted too.
    const std::optional<Rgb> colour = DashColour(x, y + 3 * side, line, k);
    if (!colour) return;
    north.setPixel(wrap(x), wrap(y), *colour);
    if (south != nullptr) south->setPixel(wrap(x + half), wrap(y + half), *colour);
  };
  for (int x = left; x <= right; ++x) {
    put(x, top);
    put(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    put(left, y);
    put(right, y);
  }
}

}  // namespace

void DrawSelection(Raster& north, Raster* south, const AffectedArea& area) {
  const auto rects = area.rectangles();
  // The images first, so that where they touch the region its own dashes show.
  // Each line as wide as the symmetry lines; the region's own twice that.
  const int width = ScaleOf(north).line;
  for (std::size_t i = rects.size(); i-- > 1;)
    for (int inset = 0; inset < width; ++inset) Outline(north, south, rects[i], Line::Image, inset);
  for (int inset = 0; inset < width; ++inset) {
    Outline(north, south, rects[0], Line::Region, inset);
    Outline(north, south, rects[0], Line::RegionInside, width + inset);
  }
}

}  // namespace tellurin
