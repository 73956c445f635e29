#include "window/qt/PictureBox.h"

#include <QPainter>

namespace tellurin {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), image_(RasterToImage(Raster())) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorder);
  setFixedSize(kOuterSize, kOuterSize);
}

void PictureBox::setRaster(const Raster& raster) {
  image_ = RasterToImage(raster);
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.drawImage(contentsRect().topLeft(), image_);
}

QImage RasterToImage(const Raster& raster) {
  const auto bytes = raster.bytes();
  // The wrapping image only borrows the bytes; copy() gives it its own.
  const QImage borrowed(bytes.data(), Raster::kSize, Raster::kSize, static_cast<qsizetype>(Raster::kRowBytes),
                        QImage::Format_RGB888);
  return borrowed.copy();
}

}  // namespace tellurin
