#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <functional>
#include <string>

namespace tellurin {

// Watches one file through Qt's file watcher (inotify on Linux): the file
// for writes in place, its folder for a rename over it or a delete, and that
// folder's parent for the folder renamed. The watches are renewed after each
// notification, since a file replaced by a rename is a new file under the
// old name. Whether the file really changed is for the one told to decide.
class FileWatch : public QObject {
 public:
  explicit FileWatch(std::function<void()> changed);

  // The file to watch; empty: none.
  void follow(const std::string& path);
  QStringList watched() const;

 private:
  void renew();
  void notified();

  QFileSystemWatcher watcher_;
  std::function<void()> changed_;
  QString file_;
};

}  // namespace tellurin
