/*
 * Turns each file error into a FileResult whose reason is a full sentence for the user. Most
 * results keep the default kind Other; a few set their own kind so that callers can tell them
 * apart without reading the text.
 */
#include "level/FileMessages.h"

#include "level/LevelImage.h"

namespace tellurin::file_messages {

std::string WithThousands(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  // The test on i keeps a comma from leading the number: 192137 has six digits left at i = 0, also
  // a multiple of three, and gets its one comma at i = 3.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma before every group of three digits counted from the right.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

FileResult NoName() { return FileResult::failure("No file name was given."); }
FileResult Missing() { return FileResult::failure("The file does not exist."); }
FileResult MissingFolder() { return FileResult::failure("The folder does not exist."); }
FileResult IsFolder() { return FileResult::failure("It is a folder, not a file."); }
FileResult NotRegular() { return FileResult::failure("It is not a regular file."); }
FileResult ReadOnly() { return FileResult::failure("The file is read-only.", FileFailure::ReadOnly); }
FileResult ReadOnlyFileSystem() { return FileResult::failure("The file system it is on is read-only."); }
FileResult Locked() { return FileResult::failure("The file is in use by another program."); }
FileResult InvalidName() { return FileResult::failure("The file name is not valid."); }
FileResult ChangedMeanwhile() {
  return FileResult::failure("The file was changed by another program while being edited.",
                             FileFailure::ChangedMeanwhile);
}
// Starts with a space because it is appended to a finished sentence.
std::string NotRestored() { return " Its old contents could not all be put back."; }

// The length is not compared with kLevelSize here, so the caller must already know that the file
// is short. Empty files get their own sentence, and a length of 1 takes the singular unit.
FileResult TooShort(std::uint64_t length) {
  const std::string levelSize = WithThousands(kLevelSize);
  if (length == 0) return FileResult::failure("The file is empty; a level file has " + levelSize + " bytes.");
  const std::string unit = length == 1 ? " byte" : " bytes";
  return FileResult::failure("The file is " + WithThousands(length) + unit + " long; a level file has " + levelSize +
                             " bytes.");
}

// The system's text goes into the sentence and also, bare, into the result's detail, so that a
// caller can put it after wording of its own.
FileResult CannotOpen(const std::string& detail) {
  return FileResult::failure("The file cannot be opened: " + detail + ".", FileFailure::CannotOpen, detail);
}
FileResult CannotRead(const std::string& detail) {
  return FileResult::failure("The file cannot be read: " + detail + ".");
}
FileResult CannotWrite(const std::string& detail) {
  return FileResult::failure("The file cannot be written: " + detail + ".");
}
FileResult FolderNotWritable(const std::string& detail) {
  // Not ReadOnly: that names the file, and here there may be none yet.
  return FileResult::failure("The folder cannot be written: " + detail + ".");
}

}  // namespace tellurin::file_messages
