#pragma once

// The program keeps its texts and file names in UTF-8; Windows takes them as
// UTF-16. Only the Windows parts of the program convert.

#ifdef _WIN32

#include <optional>
#include <string>

namespace tellurin {

// UTF-16 for UTF-8 text; what is not valid UTF-8 becomes U+FFFD.
std::wstring Widen(const std::string& utf8);
// Strict, for file names: nothing for text that is not valid UTF-8 or holds a NUL.
std::optional<std::wstring> WidenName(const std::string& utf8);
// UTF-8 for UTF-16 text.
std::string Narrow(const std::wstring& utf16);

// The system's sentence for an error code, without the final full stop.
std::string SystemErrorText(unsigned long error);

}  // namespace tellurin

#endif
