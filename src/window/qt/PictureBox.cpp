#include "window/qt/PictureBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cstring>

namespace tellurin {

PictureBox::PictureBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setRaster(Raster());
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorder);
  // The Tab key passes the views by, as it always has; the mouse and the View menu work them.
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The margin round a smaller picture is the window's grey.
  viewport()->setBackgroundRole(QPalette::Window);
  // Moves with no button held are reported too: the status line and the brush follow them.
  viewport()->setMouseTracking(true);
}

void PictureBox::setRaster(const Raster& raster) {
  side_ = raster.side();
  if (image_.width() < side_) image_ = QImage(side_, side_, QImage::Format_RGB888);
  const auto bytes = raster.bytes();
  for (int y = 0; y < side_; ++y)
    std::memcpy(image_.scanLine(y), bytes.data() + raster.rowBytes() * static_cast<std::size_t>(y), raster.rowBytes());
  viewport()->update();
}

bool PictureBox::scrolls() const { return place_.left < 0 || side_ > boxSide(); }

void PictureBox::setPlace(const ViewPlace& place) {
  place_ = place;
  // Scroll bars only while the picture is larger than the box; they then
  // take their room from the box, which the editor counts on.
  const bool bars = side_ > boxSide();
  placing_ = true;
  setHorizontalScrollBarPolicy(bars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(bars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const int visible = viewport()->width();
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    bar->setRange(0, bars ? std::max(0, side_ - visible) : 0);
    bar->setPageStep(visible);
    bar->setSingleStep(ScrollLinePixels(place.cellPixels));
  }
  horizontalScrollBar()->setValue(std::max(0, -place.left));
  verticalScrollBar()->setValue(std::max(0, -place.top));
  placing_ = false;
  viewport()->update();
}

void PictureBox::scrollContentsBy(int, int) {
  if (placing_ || !scrollHandler_) return;
  scrollHandler_(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PictureBox::paintEvent(QPaintEvent* event) {
  // Only what needs painting: a stroke repaints a few cells many times a second.
  const QRect exposed = event->rect();
  QPainter painter(viewport());
  painter.fillRect(exposed, palette().color(QPalette::Window));
  const QRect picture = QRect(place_.left, place_.top, side_, side_).intersected(exposed);
  if (picture.isEmpty()) return;
  painter.drawImage(picture.topLeft(), image_, picture.translated(-place_.left, -place_.top));
}

void PictureBox::updateRaster(const Raster& raster, const std::vector<PixelBox>& boxes) {
  if (raster.side() != side_) return setRaster(raster);
  const auto bytes = raster.bytes();
  QRect changed;
  for (const PixelBox& box : boxes) {
    const int left = std::max(0, box.left);
    const int right = std::min(side_ - 1, box.right);
    if (left > right) continue;
    const std::size_t width = 3 * static_cast<std::size_t>(right - left + 1);
    for (int y = std::max(0, box.top); y <= std::min(side_ - 1, box.bottom); ++y)
      std::memcpy(image_.scanLine(y) + 3 * left,
                  bytes.data() + raster.rowBytes() * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(left),
                  width);
    changed |= QRect(QPoint(left, box.top), QPoint(right, box.bottom));
  }
  if (!changed.isEmpty()) viewport()->update(changed.translated(place_.left, place_.top));
}

bool PictureBox::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave && pointerHandler_) pointerHandler_(Pointer::Leave, 0, 0);
  if (event->type() != QEvent::ToolTip || !tipProvider_) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QPoint at = help->pos();
  const QRect picture(place_.left, place_.top, side_, side_);
  if (!picture.contains(at) || !viewport()->rect().contains(at)) {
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
  const QPoint at = event->position().toPoint();
  pointerHandler_(pointer, at.x(), at.y());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    panning_ = true;
    panFrom_ = event->position().toPoint();
    panScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->setCursor(Qt::ClosedHandCursor);
    return;
  }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  report(event->modifiers() & Qt::ControlModifier ? Pointer::PressAdding : Pointer::Press, event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (panning_ && (event->buttons() & Qt::MiddleButton)) {
    const QPoint moved = event->position().toPoint() - panFrom_;
    if (scrollHandler_) scrollHandler_(panScroll_.x() - moved.x(), panScroll_.y() - moved.y());
    return;
  }
  // Qt sends moves to the pressed widget until the button comes up, also off it.
  if (event->buttons() == Qt::NoButton) return report(Pointer::Hover, event);
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  report(Pointer::Drag, event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    panning_ = false;
    viewport()->unsetCursor();
    return;
  }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  report(Pointer::Release, event);
}

void PictureBox::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    // The plain wheel scrolls, through the scroll bars.
    if (scrolls()) QAbstractScrollArea::wheelEvent(event);
    return;
  }
  event->accept();
  const int steps = wheel_.add(event->angleDelta().y());
  if (steps != 0 && zoomHandler_) {
    const QPoint at = event->position().toPoint();
    zoomHandler_(steps, at.x(), at.y());
  }
}

QImage RasterToImage(const Raster& raster) {
  const auto bytes = raster.bytes();
  // The wrapping image only borrows the bytes; copy() gives it its own.
  const QImage borrowed(bytes.data(), raster.side(), raster.side(), static_cast<qsizetype>(raster.rowBytes()),
                        QImage::Format_RGB888);
  return borrowed.copy();
}

}  // namespace tellurin
