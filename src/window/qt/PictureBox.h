#pragma once

#include <QFrame>
#include <QImage>
#include <functional>

#include "preview/Raster.h"
#include "window/Toolkit.h"

namespace tellurin {

// A picture surface of the main window: a 384 x 384 raster shown at one pixel
// per view unit inside a two-pixel sunken frame.
class PictureBox : public QFrame {
 public:
  static constexpr int kBorder = 2;
  static constexpr int kOuterSize = Raster::kSize + 2 * kBorder;

  explicit PictureBox(QWidget* parent);

  // Copies the raster and repaints.
  void setRaster(const Raster& raster);
  const QImage& image() const { return image_; }

  // Text for the tooltip at a pixel of the picture (0..383 on both axes).
  using TipProvider = std::function<QString(int x, int y)>;
  void setTipProvider(TipProvider provider) { tipProvider_ = std::move(provider); }

  // The left button went down, moved while down, or came up, at a pixel of
  // the picture (outside it while the button is held: beyond 0..383).
  using PointerHandler = std::function<void(Pointer, int x, int y)>;
  void setPointerHandler(PointerHandler handler) { pointerHandler_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void report(Pointer pointer, const QMouseEvent* event);

  QImage image_;
  TipProvider tipProvider_;
  PointerHandler pointerHandler_;
};

// The raster as a 384 x 384 RGB picture.
QImage RasterToImage(const Raster& raster);

}  // namespace tellurin
