/*
 * Lets QScrollBar paint itself first and draws the focus mark afterwards, since the bar would
 * otherwise cover it.
 */
#include "window/qt/StepBar.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tellurin {

StepBar::StepBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void StepBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // One pixel in on each side: 100 by 20 becomes 98 by 18.
  focus.rect = rect().adjusted(1, 1, -1, -1);
  focus.backgroundColor = palette().color(QPalette::Window);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace tellurin
