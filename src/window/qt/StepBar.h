#pragma once

#include <QScrollBar>

namespace tellurin {

// The step selector: a level scroll bar that, unlike the style's own, shows
// when it has the keyboard focus (a dotted mark round it), so that Tab and
// the arrow keys can be followed to it.
class StepBar : public QScrollBar {
 public:
  explicit StepBar(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tellurin
