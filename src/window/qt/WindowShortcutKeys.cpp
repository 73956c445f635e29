#include "window/qt/WindowShortcutKeys.h"

#include <QKeyEvent>

namespace tellurin {

WindowShortcutKeys::WindowShortcutKeys(QList<QKeySequence> keys, QObject* parent)
    : QObject(parent), keys_(std::move(keys)) {}

bool WindowShortcutKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QKeySequence pressed(key->keyCombination());
  if (!keys_.contains(pressed)) return QObject::eventFilter(watched, event);
  // A shortcut override left unaccepted lets the shortcut run; a key press
  // that gets this far found its menu item disabled and is dropped here.
  event->setAccepted(event->type() == QEvent::KeyPress);
  return true;
}

}  // namespace tellurin
