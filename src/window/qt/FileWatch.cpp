/*
 * Keeps a set of watched paths round one file and passes each notification on. Both signals end in
 * notified, which rebuilds the set through renew before it calls back.
 */
#include "window/qt/FileWatch.h"

#include <QDir>
#include <QFileInfo>

#include "window/qt/ProgramPath.h"

namespace tellurin {

FileWatch::FileWatch(std::function<void()> changed) : changed_(std::move(changed)) {
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::notified);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::notified);
}

void FileWatch::follow(const std::string& path) {
  file_ = path.empty() ? QString() : PathFrom(path);
  renew();
}

QStringList FileWatch::watched() const { return watcher_.files() + watcher_.directories(); }

void FileWatch::renew() {
  const QStringList old = watched();
  // Qt warns when given an empty list, here and at addPaths.
  if (!old.isEmpty()) watcher_.removePaths(old);
  if (file_.isEmpty()) return;
  const QFileInfo file(file_);
  const QString folder = file.absolutePath();
  QStringList paths{folder};
  if (file.exists()) paths << file.absoluteFilePath();
  const QString parent = QFileInfo(folder).absolutePath();
  // At the root the parent is the folder itself and is not added twice.
  if (parent != folder) paths << parent;
  // A folder gone since is no error: its parent, where it would come back, stays watched.
  QStringList present;
  for (const QString& path : paths)
    if (QFileInfo::exists(path)) present << path;
  if (!present.isEmpty()) watcher_.addPaths(present);
}

void FileWatch::notified() {
  // Renewed first, so a write made while the callback runs is still noticed.
  renew();
  changed_();
}

}  // namespace tellurin
