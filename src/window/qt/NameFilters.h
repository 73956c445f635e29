#pragma once

#include <QStringList>
#include <vector>

#include "window/Toolkit.h"

namespace tellurin {

// File dialog name filters, one per entry, in the form "Description (patterns)".
// A description that already ends with its patterns in brackets is used as it
// stands; several patterns separated by ';' become a space-separated list.
QStringList NameFilters(const std::vector<FileFilter>& filters);

}  // namespace tellurin
