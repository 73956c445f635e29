/*
 * Runs a table of searches over one fixed text and compares the offset found, or nothing, with the
 * one expected. A search down begins at the selection's end and a search up looks before its
 * start, so repeated searches move on from the match just selected. Both go round at the ends of
 * the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "window/TextSearch.h"

namespace tellurin {
namespace {

struct SearchCase {
  const char* name;
  std::size_t start, end;  // the selection
  bool down, matchCase;
  const char16_t* what;
  // Offset of the match's first character in kText; nullopt where there is none.
  std::optional<std::size_t> found;
};

//                         0         1         2         3
//                         0123456789012345678901234567890123456
constexpr char16_t kText[] = u"Mirror the map. MIRROR it again: mirror";

TEST(TextSearch, FindsOnInEitherDirectionAndGoesRound) {
  // With 33 to 39 selected, the search down has no text left and goes round to 0, while the search
  // up finds 16.
  const SearchCase cases[] = {
      {"down from the start", 0, 0, true, false, u"mirror", 0},
      {"down past the selected one", 0, 6, true, false, u"mirror", 16},
      {"down, case matched", 0, 6, true, true, u"mirror", 33},
      {"down from the last, round to the first", 33, 39, true, false, u"mirror", 0},
      {"the only one, selected, is found again", 7, 10, true, false, u"the", 7},
      {"up before the selected one", 33, 39, false, false, u"mirror", 16},
      {"up, case matched, round from the end", 0, 6, false, true, u"MIRROR", 16},
      {"up from the first, round to the last", 0, 6, false, false, u"mirror", 33},
      {"up from the end of the text", 39, 39, false, false, u"map", 11},
      {"the match ending the text", 34, 34, true, false, u"irror", 34},
      {"nowhere", 0, 0, true, false, u"turn", std::nullopt},
      {"nowhere in this case", 0, 0, false, true, u"Again", std::nullopt},
      {"nothing asked", 5, 5, true, false, u"", std::nullopt},
      {"longer than the text", 0, 0, true, false, u"Mirror the map. MIRROR it again: mirror!", std::nullopt},
      {"a selection past the end", 90, 99, true, false, u"Mirror", 0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindInText(kText, c.what, c.start, c.end, c.down, c.matchCase), c.found);
  }
}

}  // namespace
}  // namespace tellurin
