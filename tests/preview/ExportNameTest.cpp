/*
 * Checks how a name typed for a bitmap export turns into the path to write. Each NameCase pairs
 * the two, and the one parameterised test runs BitmapExportPath on every pair. A file name without
 * an extension gains ".bmp", an extension of exactly three characters other than bmp becomes
 * "BMP", and the other names stay as typed.
 */
#include "preview/ExportName.h"

#include <gtest/gtest.h>

namespace tellurin {
namespace {

struct NameCase {
  const char* typed;
  const char* written;
};

class BitmapExportPaths : public ::testing::TestWithParam<NameCase> {};

TEST_P(BitmapExportPaths, KeepTheUsersBmpAndAddOneWhereNoneWasTyped) {
  const NameCase c = GetParam();
  EXPECT_EQ(BitmapExportPath(c.typed), c.written) << "typed " << c.typed;
}

// "west.png" has three characters after its last dot, so it becomes "west.BMP". "west.Bmp" counts
// as bmp whatever the case of its letters and is kept letter for letter. An empty name or a bare
// folder has no file name to extend.
INSTANTIATE_TEST_SUITE_P(
    Names, BitmapExportPaths,
    ::testing::Values(NameCase{"west.bmp", "west.bmp"}, NameCase{"west.png", "west.BMP"},
                      NameCase{"west.BMP", "west.BMP"}, NameCase{"west.Bmp", "west.Bmp"},
                      NameCase{"/home/me/maps/west.bmp", "/home/me/maps/west.bmp"},
                      // No extension: one is added.
                      NameCase{"west", "west.bmp"}, NameCase{"ab", "ab.bmp"}, NameCase{"west.", "west.bmp"},
                      NameCase{"/x.y/west", "/x.y/west.bmp"}, NameCase{"/maps.old/west", "/maps.old/west.bmp"},
                      // A dot in a folder name is no extension.
                      NameCase{"/maps/x.y/z", "/maps/x.y/z.bmp"}, NameCase{"C:\\maps\\x.y\\z", "C:\\maps\\x.y\\z.bmp"},
                      // Extensions of other lengths stay.
                      NameCase{"west.jpeg", "west.jpeg"}, NameCase{"west.bm", "west.bm"}, NameCase{"a.b", "a.b"},
                      NameCase{"", ""}, NameCase{"/maps/", "/maps/"}, NameCase{".bmp", ".bmp"},
                      NameCase{"west..bmp", "west..bmp"}, NameCase{"west.png.txt", "west.png.BMP"},
                      // Characters, not bytes: "é" is two bytes but one character.
                      NameCase{"ouest.\xC3\xA9t\xC3\xA9", "ouest.BMP"}, NameCase{"we.x\xC3\xA9", "we.x\xC3\xA9"},
                      NameCase{"\xC3\xA9t\xC3\xA9.bmp", "\xC3\xA9t\xC3\xA9.bmp"},
                      NameCase{"\xE2\x82\xAC.bmp", "\xE2\x82\xAC.bmp"},
                      NameCase{"\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC.bmp"}));

}  // namespace
}  // namespace tellurin
