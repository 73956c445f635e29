#include "window/qt/WindowCascade.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>

namespace tellurin {
namespace {

QString LockFolder(const QString& folder) {
  if (!folder.isEmpty()) return folder;
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

WindowCascade::WindowCascade(const QString& folder) {
  const QDir dir(LockFolder(folder));
  for (int slot = 0; slot < kSlots; ++slot) {
    auto lock =
        std::make_unique<QLockFile>(dir.filePath(QStringLiteral("tellurin-symmetry-tool-window-%1.lock").arg(slot)));
    // Only a lock whose program has ended counts as stale, never one that is merely old.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      slot_ = slot;
      lock_ = std::move(lock);
      return;
    }
  }
  slot_ = 0;  // every slot taken, or no folder to keep locks in: the first place
}

WindowCascade::~WindowCascade() = default;

QRect Cascaded(const QRect& place, QPoint offset, const QRect& screen) {
  const int dx = std::clamp(offset.x(), 0, std::max(0, screen.right() - place.right()));
  const int dy = std::clamp(offset.y(), 0, std::max(0, screen.bottom() - place.bottom()));
  return place.translated(dx, dy);
}

}  // namespace tellurin
