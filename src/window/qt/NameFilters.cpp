/*
 * Turns file filters into the strings Qt's file dialogs take: a description, then the patterns in
 * brackets, added only when the description does not end with them.
 */
#include "window/qt/NameFilters.h"

namespace tellurin {

QStringList NameFilters(const std::vector<FileFilter>& filters) {
  QStringList result;
  for (const FileFilter& filter : filters) {
    const QString description = QString::fromStdString(filter.description).trimmed();
    // "*.bmp;*.png;" becomes "*.bmp *.png", as empty parts are dropped.
    const QString patterns = QString::fromStdString(filter.pattern)
                                 .split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                 .join(QLatin1Char(' '))
                                 .trimmed();
    const QString bracketed = QStringLiteral("(%1)").arg(patterns);
    // Patterns match file names without regard to case, so "(*.BMP)" already names "*.bmp".
    if (description.endsWith(bracketed, Qt::CaseInsensitive)) {
      result << description;
    } else {
      // Trimming removes the leading space left by an empty description.
      result << QStringLiteral("%1 %2").arg(description, bracketed).trimmed();
    }
  }
  return result;
}

}  // namespace tellurin
