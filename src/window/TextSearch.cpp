/*
 * Finds a text by trying one start place after another from the selection onward, then round from
 * the other end, so that no place is tried twice.
 */
#include "window/TextSearch.h"

#include <algorithm>
#include <cwctype>

namespace tellurin {
namespace {

bool SameLetter(char16_t a, char16_t b, bool matchCase) {
  return matchCase ? a == b : std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}

bool OccursAt(std::u16string_view text, std::u16string_view what, std::size_t at, bool matchCase) {
  if (at + what.size() > text.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (!SameLetter(text[at + i], what[i], matchCase)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> FindInText(std::u16string_view text, std::u16string_view what, std::size_t start,
                                      std::size_t end, bool down, bool matchCase) {
  // The length test also keeps the unsigned subtraction below from wrapping.
  if (what.empty() || what.size() > text.size()) return std::nullopt;
  const std::size_t last = text.size() - what.size();  // the last place an occurrence can start
  start = std::min(start, text.size());
  end = std::clamp(end, start, text.size());
  if (down) {
    for (std::size_t at = end; at <= last; ++at)
      if (OccursAt(text, what, at, matchCase)) return at;
    // Includes the selection itself, so a sole occurrence that is selected is found again.
    for (std::size_t at = 0; at < std::min(end, last + 1); ++at)
      if (OccursAt(text, what, at, matchCase)) return at;
  } else {
    // The test comes before the decrement, so place 0 is tried and the loop ends there. With start
    // 3 it tries 2, 1, 0.
    for (std::size_t at = std::min(start, last + 1); at-- > 0;)
      if (OccursAt(text, what, at, matchCase)) return at;
    for (std::size_t at = last + 1; at-- > start;)
      if (OccursAt(text, what, at, matchCase)) return at;
  }
  return std::nullopt;
}

}  // namespace tellurin
