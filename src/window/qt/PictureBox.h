#pragma once

#include <QFrame>
#include <QImage>
#include <functional>

#include "preview/Raster.h"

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

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QImage image_;
  TipProvider tipProvider_;
};

// The raster as a 384 x 384 RGB picture.
QImage RasterToImage(const Raster& raster);

}  // namespace tellurin
