#include "preview/ExportName.h"

namespace tellurin {

namespace {

bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

bool IsFolderSeparator(char ch) { return ch == '/' || ch == '\\'; }

bool IsBmp(const std::string& extension) {
  if (extension.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if ((extension[i] | 0x20) != "bmp"[i]) return false;
  return true;
}

}  // namespace

std::string BitmapExportPath(const std::string& typed) {
  if (typed.empty() || IsFolderSeparator(typed.back())) return typed;
  // The file name's extension: what follows its last dot, a dot in a folder
  // name ("/a/x.y/z") being none.
  std::size_t nameStart = typed.size();
  while (nameStart > 0 && !IsFolderSeparator(typed[nameStart - 1])) --nameStart;
  const std::size_t dot = typed.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return typed + ".bmp";
  const std::string extension = typed.substr(dot + 1);
  if (extension.empty()) return typed + "bmp";
  if (IsBmp(extension)) return typed;  // as the user spelt it
  // Another extension of three characters (code points) is replaced: west.png
  // would be a bitmap that says it is something else.
  std::size_t characters = 0;
  for (const char ch : extension) characters += IsContinuationByte(ch) ? 0 : 1;
  return characters == 3 ? typed.substr(0, dot) + ".BMP" : typed;
}

}  // namespace tellurin
