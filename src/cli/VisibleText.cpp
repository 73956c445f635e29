/*
 * Turns text that could garble a terminal or a page into text that shows what it holds.
 * VisibleText walks through UTF-8 one character at a time: Utf8Length checks the sequence,
 * CodePoint decodes it, and ShownAsEscape decides whether it is written as an escape. ShownName
 * works on single names instead and puts quotes around those it has to change.
 */
#include "cli/VisibleText.h"

#include <cstdio>

namespace tellurin::cli {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // Bytes 0x80 to 0xC1 and those above 0xF4 cannot start a well-formed sequence and leave the
  // length at 0.
  if (lead < 0x80)
    length = 1;
  else if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // No overlong forms, surrogates or values past U+10FFFF.
  if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
      (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F))
    return 0;
  return length;
}

// Checks nothing itself, so it may only be given a sequence that Utf8Length accepted. E2 82 AC
// gives 0x2000 + 0x80 + 0x2C = U+20AC.
char32_t CodePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
  switch (sequence.size()) {
    case 1:
      return byte(0);
    case 2:
      return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
      return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
      return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  }
}

// Newline and tab pass, so text of several lines keeps its layout; a carriage return does not.
bool ShownAsEscape(char32_t c) {
  if (c == U'\n' || c == U'\t') return false;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;                // C0 controls, DEL, C1 controls
  if (c == 0xFFFE || c == 0xFFFF) return true;                          // not characters in XML
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);  // bidirectional controls
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Nothing above U+FFFF is escaped, so the longest escape is a backslash, 'u' and four digits.
  char escape[12];
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    // Only one byte is given up before trying again, so the good text after it survives: 61 FF 62
    // becomes "a\xFFb".
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[i]));
      out += escape;
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    if (const char32_t c = CodePoint(sequence); ShownAsEscape(c)) {
      std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += sequence;
    }
    i += length;
  }
  return out;
}

std::string ShownName(const std::string& path) {
  const auto isControl = [](unsigned char ch) { return ch < 0x20 || ch == 0x7F; };
  // U+0080..U+009F, the 8-bit controls, are C2 80..C2 9F in UTF-8.
  const auto isC1 = [&](std::size_t i) {
    return static_cast<unsigned char>(path[i]) == 0xC2 && i + 1 < path.size() &&
           static_cast<unsigned char>(path[i + 1]) >= 0x80 && static_cast<unsigned char>(path[i + 1]) <= 0x9F;
  };
  // Only control characters call for quoting. A name with just a quote or a backslash comes back
  // unchanged; those are escaped only once the name is quoted anyway.
  bool plain = true;
  for (std::size_t i = 0; i < path.size() && plain; ++i)
    plain = !isControl(static_cast<unsigned char>(path[i])) && !isC1(i);
  if (plain) return path;

  std::string shown = "\"";
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto ch = static_cast<unsigned char>(path[i]);
    char hex[8];
    switch (ch) {
      case '\n':
        shown += "\\n";
        break;
      case '\t':
        shown += "\\t";
        break;
      case '\r':
        shown += "\\r";
        break;
      case '"':
        shown += "\\\"";
        break;
      case '\\':
        shown += "\\\\";
        break;
      default:
        if (isControl(ch)) {
          std::snprintf(hex, sizeof hex, "\\x%02X", ch);
          shown += hex;
        } else if (isC1(i)) {
          std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned char>(path[++i]));
          shown += hex;
        } else {
          shown += static_cast<char>(ch);
        }
    }
  }
  return shown + '"';
}

}  // namespace tellurin::cli
