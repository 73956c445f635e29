#include "preview/ExportName.h"

namespace tellurin {

namespace {

bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

bool IsFolderSeparator(char ch) { return ch == '/' || ch == '\\'; }

}  // namespace

std::string BitmapExportPath(const std::string& typed) {
  // Walk back over the last four characters (code points), remembering where
  // the fourth one from the end begins.
  std::size_t start = typed.size();
  for (int characters = 0; characters < 4; ++characters) {
    if (start == 0) return typed;  // fewer than four characters
    --start;
    while (start > 0 && IsContinuationByte(typed[start])) --start;
  }
  if (typed[start] != '.') return typed;
  // A dot three characters before the end that belongs to a folder name
  // ("/a/x.y/z") is no extension; replacing it would write into another folder.
  for (std::size_t i = start + 1; i < typed.size(); ++i)
    if (IsFolderSeparator(typed[i])) return typed;
  return typed.substr(0, start) + ".BMP";
}

}  // namespace tellurin
