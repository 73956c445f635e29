/*
 * Checks the path a bitmap export is written to against a table of typed names. An extension of
 * exactly three characters becomes BMP in capitals, whatever it was, and every other name in the
 * table comes back as typed.
 */
#include "preview/ExportName.h"

#include <gtest/gtest.h>

namespace tellurin {
namespace {

// Both strings are UTF-8; the second is the whole path expected, not only its extension.
struct NameCase {
  const char* typed;
  const char* written;
};

class BitmapExportPaths : public ::testing::TestWithParam<NameCase> {};

TEST_P(BitmapExportPaths, ReplaceOnlyAThreeCharacterExtension) {
  const NameCase c = GetParam();
  EXPECT_EQ(BitmapExportPath(c.typed), c.written) << "typed " << c.typed;
}

// Only the last dot counts, so "west..bmp" keeps its first one. A name that is nothing but an
// extension is changed too, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Names, BitmapExportPaths,
    ::testing::Values(NameCase{"west.bmp", "west.BMP"}, NameCase{"west.png", "west.BMP"},
                      NameCase{"west.BMP", "west.BMP"}, NameCase{"/home/me/maps/west.bmp", "/home/me/maps/west.BMP"},
                      NameCase{"west", "west"}, NameCase{"west.jpeg", "west.jpeg"}, NameCase{"west.bm", "west.bm"},
                      NameCase{"west.", "west."}, NameCase{"a.b", "a.b"}, NameCase{"ab", "ab"}, NameCase{"", ""},
                      NameCase{".bmp", ".BMP"}, NameCase{"west..bmp", "west..BMP"},
                      NameCase{"/x.y/west", "/x.y/west"}, NameCase{"/maps.old/west", "/maps.old/west"},
                      // A dot in a folder name three characters from the end is no extension.
                      NameCase{"/maps/x.y/z", "/maps/x.y/z"}, NameCase{"C:\\maps\\x.y\\z", "C:\\maps\\x.y\\z"},
                      // Characters, not bytes: "é" is two bytes but one character.
                      NameCase{"ouest.\xC3\xA9t\xC3\xA9", "ouest.BMP"},
                      NameCase{"we.x\xC3\xA9", "we.x\xC3\xA9"},
                      NameCase{"\xC3\xA9t\xC3\xA9.bmp", "\xC3\xA9t\xC3\xA9.BMP"},
                      NameCase{"\xE2\x82\xAC.bmp", "\xE2\x82\xAC.BMP"}, NameCase{"\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"}));

}  // namespace
}  // namespace tellurin
