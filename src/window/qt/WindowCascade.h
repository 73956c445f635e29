#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

class QLockFile;

namespace tellurin {

// Which window of the program this is, among those running now, so that a
// second window opens a little below and right of the first instead of
// exactly over it. Each running program holds the lock of one numbered slot
// for its lifetime and takes the lowest free one; a program that crashed
// leaves a stale lock that the next start takes over.
class WindowCascade {
 public:
  // How far each further window moves down and to the right, in pixels.
  static constexpr int kStepPixels = 32;
  // Past this many windows the cascade starts again at the first place.
  static constexpr int kSlots = 8;

  // Takes the lowest free slot in the folder (the user's runtime or temporary
  // folder when empty).
  explicit WindowCascade(const QString& folder = QString());
  ~WindowCascade();

  // 0 for the first window; the slot whose lock this program holds.
  int slot() const { return slot_; }

  // How far this window stands from where the first one stands.
  QPoint offset() const { return {slot_ * kStepPixels, slot_ * kStepPixels}; }

 private:
  int slot_ = 0;
  std::unique_ptr<QLockFile> lock_;
};

// Where a window whose first place is `place` stands when moved by `offset`:
// moved only as far as the screen still has room beyond the first place, so
// a window never leaves the screen for the cascade's sake.
QRect Cascaded(const QRect& place, QPoint offset, const QRect& screen);

}  // namespace tellurin
