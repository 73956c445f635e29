#pragma once

#include <QString>
#include <string>

namespace tellurin {

// Paths cross from Qt to the rest of the program as the bytes the file layer
// expects: UTF-8 on Windows, where the file layer converts to UTF-16 at the
// system call, and the file system's own encoding elsewhere.
QString PathFrom(const std::string& path);
std::string PathTo(const QString& path);

}  // namespace tellurin
