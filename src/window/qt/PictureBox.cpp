#include "window/qt/PictureBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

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

bool PictureBox::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip || !tipProvider_) return QFrame::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QPoint at = help->pos() - contentsRect().topLeft();
  if (!QRect(0, 0, Raster::kSize, Raster::kSize).contains(at)) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  // The text changes with the cell, so the tip follows the cursor cell by cell.
  QToolTip::showText(help->globalPos(), tipProvider_(at.x(), at.y()), this);
  return true;
}

void PictureBox::report(Pointer pointer, const QMouseEvent* event) {
  if (!pointerHandler_) return;
  const QPoint at = event->position().toPoint() - contentsRect().topLeft();
  pointerHandler_(pointer, at.x(), at.y());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  report(Pointer::Press, event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  // Qt sends moves to the pressed widget until the button comes up, also off it.
  if (!(event->buttons() & Qt::LeftButton)) return QFrame::mouseMoveEvent(event);
  report(Pointer::Drag, event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
  report(Pointer::Release, event);
}

QImage RasterToImage(const Raster& raster) {
  const auto bytes = raster.bytes();
  // The wrapping image only borrows the bytes; copy() gives it its own.
  const QImage borrowed(bytes.data(), Raster::kSize, Raster::kSize, static_cast<qsizetype>(Raster::kRowBytes),
                        QImage::Format_RGB888);
  return borrowed.copy();
}

}  // namespace tellurin
