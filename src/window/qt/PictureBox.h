#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <functional>
#include <vector>

#include "preview/Raster.h"
#include "preview/Readout.h"
#include "window/MainLayout.h"
#include "window/Toolkit.h"
#include "window/ViewZoom.h"

namespace tellurin {

// A view of the main window: a picture inside a two-pixel sunken frame,
// drawn where the editor places it (PlaceViews): in the middle of the box
// with a grey margin round it, or, larger than the box, scrolled, with scroll
// bars. It reports what the user does in pixels of the box inside its frame.
class PictureBox : public QAbstractScrollArea {
 public:
  static constexpr int kBorder = kViewBorder;

  explicit PictureBox(QWidget* parent);

  // Copies the raster and repaints.
  void setRaster(const Raster& raster);
  // The same raster, of which only these boxes changed.
  void updateRaster(const Raster& raster, const std::vector<PixelBox>& boxes);
  // The picture shown, as an image of its own.
  QImage image() const { return image_.copy(0, 0, side_, side_); }
  // Where the picture shows in the box; with scroll bars when it is larger.
  void setPlace(const ViewPlace& place);
  const ViewPlace& place() const { return place_; }
  // The side of the box inside its frame, scroll bars included.
  int boxSide() const { return contentsRect().width(); }

  // Text for the tooltip at a pixel of the box, over the picture.
  using TipProvider = std::function<QString(int x, int y)>;
  void setTipProvider(TipProvider provider) { tipProvider_ = std::move(provider); }

  // The left button went down, moved while down, or came up, at a pixel of
  // the box (outside it while the button is held).
  using PointerHandler = std::function<void(Pointer, int x, int y)>;
  void setPointerHandler(PointerHandler handler) { pointerHandler_ = std::move(handler); }
  // Ctrl + wheel: zoom steps (positive in) about a pixel of the box.
  using ZoomHandler = std::function<void(int steps, int x, int y)>;
  void setZoomHandler(ZoomHandler handler) { zoomHandler_ = std::move(handler); }
  // The scroll bars, the wheel or a middle-button drag: the picture pixel wanted at the box's corner.
  using ScrollHandler = std::function<void(int x, int y)>;
  void setScrollHandler(ScrollHandler handler) { scrollHandler_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void report(Pointer pointer, const QMouseEvent* event);
  bool scrolls() const;

  // The picture in the top-left corner of an image as large as the largest
  // picture shown yet: a smaller zoom reuses it without allocating.
  QImage image_;
  int side_ = 0;
  ViewPlace place_;
  bool placing_ = false;  // the scroll bars are being set to the editor's place
  WheelNotches wheel_;    // Ctrl + wheel, counted in notches
  bool panning_ = false;
  QPoint panFrom_;
  QPoint panScroll_;
  TipProvider tipProvider_;
  PointerHandler pointerHandler_;
  ZoomHandler zoomHandler_;
  ScrollHandler scrollHandler_;
};

// The raster as an RGB picture of its size.
QImage RasterToImage(const Raster& raster);

}  // namespace tellurin
