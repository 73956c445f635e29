/*
 * Converts paths between Qt strings and byte strings; each platform's branch uses the same
 * encoding in both directions, so a path survives the round trip.
 */
#include "window/qt/ProgramPath.h"

#include <QByteArray>
#include <QFile>

namespace tellurin {

QString PathFrom(const std::string& path) {
#ifdef Q_OS_WIN
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
#else
  return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

std::string PathTo(const QString& path) {
#ifdef Q_OS_WIN
  return path.toUtf8().toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace tellurin
