// The views' zoom and scrolling: how the pictures show, never what they show.

#include <charconv>

#include "preview/FindingRings.h"
#include "preview/ViewScale.h"
#include "window/Editor.h"

namespace tellurin {

namespace {

// The zoom in the settings: "fit", or the pixels a cell.
constexpr const char* kZoomKey = "Zoom";
constexpr const char* kZoomFit = "fit";

// How far a drag past a box's edge scrolls the view each time the pointer moves.
constexpr int kDragScrollLimit = 32;

}  // namespace

void Editor::ZoomIn() { zoomed(zoom_.zoomIn()); }
void Editor::ZoomOut() { zoomed(zoom_.zoomOut()); }
void Editor::FitViews() { zoomed(zoom_.fit()); }

void Editor::ViewBoxResized(int side, int scrollBar) { zoomed(zoom_.setBoxSide(side, scrollBar)); }

void Editor::ViewZoomed(View view, int steps, int x, int y) { zoomed(zoom_.zoomAbout(view, steps, x, y)); }

void Editor::ViewScrolled(View view, int x, int y) {
  zoom_.scrollTo(view, x, y);
  // Placed even when nothing moved: the shell's scroll bar may stand past the end.
  placeViews();
}

void Editor::zoomed(bool changed) {
  setChecked(Command::FitViews, zoom_.fitting());
  if (changed) {
    drawViews();  // which places the views too; the level is as it was
  } else {
    placeViews();
  }
}

void Editor::placeViews() { toolkit_.PlaceViews(zoom_.place(View::North), zoom_.place(View::South)); }

void Editor::centreFinding() {
  const AsymmetryMarks* marks = shown_.marks();
  if (marks == nullptr || !marks->current) return;
  const std::optional<PixelBox> box = CurrentFindingBounds(*marks->current, ScaleOf(zoom_.cellPixels()));
  if (box && zoom_.centreOn(box->left, box->top, box->right, box->bottom)) placeViews();
}

void Editor::scrollWithDrag(View view, int x, int y) {
  const int box = zoom_.visibleSide();
  const auto past = [box](int v) {
    if (v < 0) return std::max(v, -kDragScrollLimit);
    if (v >= box) return std::min(v - box + 1, kDragScrollLimit);
    return 0;
  };
  if (zoom_.scrollBy(view, past(x), past(y))) placeViews();
}

void Editor::sayInNorthLabel(const std::string& said, const std::string& brief) {
  // Until the next change of the views, which gives the label back its usual text.
  const std::string zoom = ZoomText(zoom_.cellPixels());
  const std::string south = shown_.viewCaptions(zoom).second;
  toolkit_.SetViewCaptions(shown_.northCaptionSaying(zoom, said), south, shown_.northCaptionSaying(zoom, brief));
}

Raster Editor::standardPicture(View view) {
  if (zoom_.cellPixels() == kStandardCellPixels) return view == View::North ? north_ : south_;
  Raster north = ViewRaster(kStandardCellPixels);
  Raster south = ViewRaster(kStandardCellPixels);
  ViewOptions options = marks_;
  options.southView = true;
  tellurin::RefreshViews(shown_.image(), mode_, options, north, south, shown_.marks());
  return view == View::North ? north : south;
}

void Editor::readStoredZoom() {
  const std::optional<std::string> stored = toolkit_.ReadSetting(kAppTitle, kSettingsSection, kZoomKey);
  int cellPixels = 0;
  if (!stored || *stored == kZoomFit) return;
  const char* end = stored->data() + stored->size();
  const auto [stop, error] = std::from_chars(stored->data(), end, cellPixels);
  if (error != std::errc() || stop != end || cellPixels < kMinCellPixels || cellPixels > kMaxCellPixels) return;
  zoom_.setCellPixels(cellPixels);
}

void Editor::storeZoom() {
  toolkit_.StoreSetting(kAppTitle, kSettingsSection, kZoomKey,
                        zoom_.fitting() ? std::string(kZoomFit) : std::to_string(zoom_.cellPixels()));
}

}  // namespace tellurin
