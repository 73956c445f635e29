/*
 * Paints a group box by hand: a dark and a light outline one pixel apart look etched, and the
 * caption goes over a gap in them.
 */
#include "window/qt/ClassicFrame.h"

#include <QPainter>

#include "window/MainLayout.h"

namespace tellurin {

ClassicFrame::ClassicFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void ClassicFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // drawRect reaches one pixel past its rectangle: in a frame 100 wide the dark line ends at pixel
  // 98, the light one at 99.
  const QRect box = rect().adjusted(0, metrics.height() / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(box);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(box.translated(1, 1));

  const QString caption = title();
  if (caption.isEmpty()) return;
  // The layout's place for the caption, with a gap of two pixels each side.
  const QRect label(kFrameCaptionInsets.left - 2, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
  painter.fillRect(label, palette().window());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(label, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

}  // namespace tellurin
