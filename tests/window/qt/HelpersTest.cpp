#include <gtest/gtest.h>

#include "window/qt/LaunchArguments.h"
#include "window/qt/NameFilters.h"

namespace tellurin {
namespace {

struct LaunchCase {
  QStringList arguments;
  QString levelPath;
  bool usageError;
};

TEST(LaunchArguments, AtMostOneFileAndNoOptions) {
  const LaunchCase cases[] = {
      {{}, {}, false},
      {{"LEVL0001.DAT"}, "LEVL0001.DAT", false},
      {{"/levels/My Level.DAT"}, "/levels/My Level.DAT", false},
      {{"a.DAT", "b.DAT"}, {}, true},
      {{"--help"}, {}, true},
      {{"-x", "a.DAT"}, {}, true},
      {{"a.DAT", "-v"}, {}, true},
      {{"--", "-odd-name.DAT"}, "-odd-name.DAT", false},
      {{"--", "a.DAT", "b.DAT"}, {}, true},
      {{"-"}, "-", false},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const LaunchRequest request = ParseLaunchArguments(c.arguments);
    EXPECT_EQ(request.levelPath.toStdString(), c.levelPath.toStdString());
    EXPECT_EQ(request.usageError, c.usageError);
  }
}

struct FilterCase {
  FileFilter filter;
  QString expected;
};

TEST(NameFilters, DescriptionGetsItsPatternsInBracketsOnce) {
  const FilterCase cases[] = {
      {{"Tellurin Level Files (LEVL*.DAT)", "LEVL*.DAT"}, "Tellurin Level Files (LEVL*.DAT)"},
      {{"TellurinLevelFiles (LEVL*.DAT)", "LEVL*.DAT"}, "TellurinLevelFiles (LEVL*.DAT)"},
      {{"Bitmap (*.BMP)", "*.bmp"}, "Bitmap (*.BMP)"},
      {{"Text files", "*.txt"}, "Text files (*.txt)"},
      {{"Pictures", "*.bmp;*.png"}, "Pictures (*.bmp *.png)"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.filter.description);
    EXPECT_EQ(NameFilters({c.filter}).join(QLatin1Char('|')).toStdString(), c.expected.toStdString());
  }
}

TEST(NameFilters, KeepsTheOrderOfTheEntries) {
  const QStringList filters =
      NameFilters({{"Tellurin Level Files (LEVL*.DAT)", "LEVL*.DAT"}, {"Level Files (*.DAT)", "*.DAT"}});
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], QStringLiteral("Tellurin Level Files (LEVL*.DAT)"));
  EXPECT_EQ(filters[1], QStringLiteral("Level Files (*.DAT)"));
}

}  // namespace
}  // namespace tellurin
