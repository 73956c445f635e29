#pragma once

// The sentences the file layer reports, shared by every system's part so the
// user reads the same words everywhere. `detail` is the system's own text for
// an error, without a final full stop.

#include <cstdint>
#include <string>

#include "level/FileResult.h"

namespace tellurin::file_messages {

std::string WithThousands(std::uint64_t n);  // 192137 -> "192,137"

FileResult NoName();
FileResult Missing();
FileResult MissingFolder();
FileResult IsFolder();
FileResult NotRegular();
FileResult ReadOnly();
// The file is writable, but the file system (or disk) it is on takes no writes.
FileResult ReadOnlyFileSystem();
FileResult Locked();
FileResult InvalidName();
FileResult ChangedMeanwhile();
// Added to a write failure when the old bytes could not all be put back.
std::string NotRestored();
FileResult TooShort(std::uint64_t length);
FileResult CannotOpen(const std::string& detail);
FileResult CannotRead(const std::string& detail);
FileResult CannotWrite(const std::string& detail);
FileResult FolderNotWritable(const std::string& detail);

}  // namespace tellurin::file_messages
