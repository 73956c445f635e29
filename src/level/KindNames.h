#pragma once

// The names a designer gives the kinds of object (a Type and a Subtype), so
// that the Object panel says "Base" where the table holds 2 and 1. The game
// names none itself: the table starts empty, is kept with the settings, and
// reads a plain text file of lines "type subtype name" ("2 1 Base"; blank
// lines and lines starting with # are skipped).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tellurin {

class KindNames {
 public:
  // The name of a kind; empty where none was given.
  std::string nameOf(std::uint8_t type, std::uint8_t subtype) const;
  // An empty name takes the kind's name away. Line breaks and the
  // separators of the stored form become spaces; spaces at the ends go.
  void name(std::uint8_t type, std::uint8_t subtype, std::string_view name);
  std::size_t size() const { return names_.size(); }

  // The table as lines "type subtype name", in kind order: the text file's
  // form, and the stored form with ";" for the line breaks.
  std::string text(char lineBreak = '\n') const;
  // Reads that text. Nothing for text with a line that is not "type subtype
  // name" with numbers 0..255: `badLine` then says which (from 1).
  static std::optional<KindNames> Parse(std::string_view text, int* badLine = nullptr, char lineBreak = '\n');
  // The names of `other` added, replacing those of the same kinds.
  void add(const KindNames& other);

 private:
  std::map<std::pair<std::uint8_t, std::uint8_t>, std::string> names_;  // by (type, subtype)
};

}  // namespace tellurin
