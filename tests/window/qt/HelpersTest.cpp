/*
 * Checks the filter strings NameFilters builds from description and pattern pairs, first one entry
 * at a time, then two together for their order.
 */
#include <gtest/gtest.h>

#include "window/qt/NameFilters.h"

namespace tellurin {
namespace {

struct FilterCase {
  FileFilter filter;
  QString expected;
};

TEST(NameFilters, DescriptionGetsItsPatternsInBracketsOnce) {
  // The expected texts keep a description that already ends in its pattern, even in other case
  // (*.BMP for *.bmp); otherwise the pattern is added, with semicolons turned to spaces.
  const FilterCase cases[] = {
      {{"Tellurin Level Files (LEVL*.DAT)", "LEVL*.DAT"}, "Tellurin Level Files (LEVL*.DAT)"},
      {{"TellurinLevelFiles (LEVL*.DAT)", "LEVL*.DAT"}, "TellurinLevelFiles (LEVL*.DAT)"},
      {{"Bitmap (*.BMP)", "*.bmp"}, "Bitmap (*.BMP)"},
      {{"Text files", "*.txt"}, "Text files (*.txt)"},
      {{"Pictures", "*.bmp;*.png"}, "Pictures (*.bmp *.png)"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.filter.description);
    // One entry must give one string, so an extra one would show up as a '|' in the joined text.
    EXPECT_EQ(NameFilters({c.filter}).join(QLatin1Char('|')).toStdString(), c.expected.toStdString());
  }
}

TEST(NameFilters, KeepsTheOrderOfTheEntries) {
  const QStringList filters =
      NameFilters({{"Tellurin Level Files (LEVL*.DAT)", "LEVL*.DAT"}, {"Level Files (*.DAT)", "*.DAT"}});
  // Stops here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], QStringLiteral("Tellurin Level Files (LEVL*.DAT)"));
  EXPECT_EQ(filters[1], QStringLiteral("Level Files (*.DAT)"));
}

}  // namespace
}  // namespace tellurin
