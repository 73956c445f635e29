/*
 * Keeps a sorted table from a type and subtype to a name, and converts it to and from lines of
 * text. Both parsing and direct naming go through the same cleaning step, so a stored name never
 * holds a line break or semicolon. Parsing fills a separate table and returns it only when every
 * line was accepted.
 */
#include "level/KindNames.h"

#include <charconv>

namespace tellurin {

namespace {

// Dropping '\r' as well lets text with Windows line ends parse when split at '\n'.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A number 0..255 at the start of `text`, which then holds what follows it.
std::optional<std::uint8_t> TakeNumber(std::string_view& text) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // 256 and -1 are refused here, before the cast could wrap them to 0 and 255.
  if (error != std::errc() || value < 0 || value > 255 || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  // A number must end at a blank or at the end of the text, so "2x" is refused rather than read as
  // 2.
  if (!text.empty() && text.front() != ' ' && text.front() != '\t') return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string KindNames::nameOf(std::uint8_t type, std::uint8_t subtype) const {
  const auto found = names_.find({type, subtype});
  return found == names_.end() ? std::string() : found->second;
}

void KindNames::name(std::uint8_t type, std::uint8_t subtype, std::string_view name) {
  std::string clean(name);
  for (char& c : clean)
    if (c == '\n' || c == '\r' || c == ';' || c == '\t') c = ' ';
  const std::string_view trimmed = Trimmed(clean);
  if (trimmed.empty()) {
    names_.erase({type, subtype});
  } else {
    names_[{type, subtype}] = std::string(trimmed);
  }
}

std::string KindNames::text(char lineBreak) const {
  std::string text;
  for (const auto& [kind, name] : names_) {
    // Breaks go between entries only, so the text has none at its end and an empty table gives
    // empty text.
    if (!text.empty()) text += lineBreak;
    text += std::to_string(kind.first) + ' ' + std::to_string(kind.second) + ' ' + name;
  }
  return text;
}

std::optional<KindNames> KindNames::Parse(std::string_view text, int* badLine, char lineBreak) {
  KindNames names;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find(lineBreak);
    std::string_view line = Trimmed(text.substr(0, end));
    // The last line may lack a break; then everything left is consumed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::optional<std::uint8_t> type = TakeNumber(line);
    // Each call eats its number: "2 1 Base" leaves " 1 Base", then " Base", which becomes the
    // name.
    const std::optional<std::uint8_t> subtype = type ? TakeNumber(line) : std::nullopt;
    if (!subtype || Trimmed(line).empty()) {
      if (badLine != nullptr) *badLine = number;
      return std::nullopt;
    }
    // When a kind appears twice, the later line wins.
    names.name(*type, *subtype, line);
  }
  return names;
}

void KindNames::add(const KindNames& other) {
  for (const auto& [kind, name] : other.names_) names_[kind] = name;
}

}  // namespace tellurin
