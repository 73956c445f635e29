#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

namespace tellurin {

// Keeps a text box from taking the window's shortcuts for its own editing.
// Installed on the box, it lets the listed key combinations reach the
// window's menu items, and swallows them when those items are disabled, so
// they never edit the box either.
class WindowShortcutKeys : public QObject {
 public:
  WindowShortcutKeys(QList<QKeySequence> keys, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QKeySequence> keys_;
};

}  // namespace tellurin
