#pragma once

#include <QGroupBox>

namespace tellurin {

// A frame drawn the classic way: an etched border whose top line runs through
// the middle of the caption. The controls inside are placed from the frame's
// top edge, so they stay clear of the line just under the caption.
class ClassicFrame : public QGroupBox {
 public:
  ClassicFrame(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tellurin
