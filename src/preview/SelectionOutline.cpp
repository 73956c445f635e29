#include "preview/SelectionOutline.h"

#include <optional>

namespace tellurin {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kDashBlack{0, 0, 0};
constexpr int kHalf = Raster::kSize / 2;
constexpr int kDash = 3;  // pixels, one cell

// Dashes counted along both edges at once: x + y grows by one a pixel on
// every side, so the dashes run on round the corners. The region's own
// outline is two pixels wide, its inner line the other way round, so that it
// stands apart from its images and shows inside the view at the map's edge.
enum class Line { Region, RegionInside, Image };
std::optional<Rgb> DashColour(int x, int y, Line line) {
  const int dash = (x + y) / kDash;
  if (line == Line::Region) return dash % 2 == 0 ? kWhite : kDashBlack;
  if (line == Line::RegionInside) return dash % 2 == 0 ? kDashBlack : kWhite;
  switch (dash % 3) {
    case 0: return kWhite;
    case 1: return kDashBlack;
    default: return std::nullopt;  // a gap: the land shows
  }
}

void Outline(Raster& north, Raster* south, const MapRegion& rect, Line line, int inset = 0) {
  // A cell is the 3 x 3 block at (3c, 3(127 - r)). A region that wraps runs
  // past the view's right or top edge and comes back on the other side, so
  // its outline is drawn round the edges: each view shows it as one frame
  // where it does not cross that view's edge.
  const int left = 3 * rect.firstColumn + inset;
  const int right = 3 * rect.lastColumn + 2 - inset;
  const int top = 3 * (kMapCells - 1 - rect.lastRow) + inset;
  const int bottom = 3 * (kMapCells - 1 - rect.firstRow) + 2 - inset;
  const auto wrap = [](int v) { return ((v % Raster::kSize) + Raster::kSize) % Raster::kSize; };
  const auto put = [&](int x, int y) {
    // Shifted by three views, which keeps the dashes' phase, so that rows above the top are counted too.
    const std::optional<Rgb> colour = DashColour(x, y + 3 * Raster::kSize, line);
    if (!colour) return;
    north.setPixel(wrap(x), wrap(y), *colour);
    if (south != nullptr) south->setPixel(wrap(x + kHalf), wrap(y + kHalf), *colour);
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
  for (std::size_t i = rects.size(); i-- > 1;) Outline(north, south, rects[i], Line::Image);
  Outline(north, south, rects[0], Line::Region);
  Outline(north, south, rects[0], Line::RegionInside, 1);
}

}  // namespace tellurin
