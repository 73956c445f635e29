#include "preview/RasterFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PreviewTestSupport.h"

namespace tellurin {
namespace {

namespace fs = std::filesystem;

Raster Pattern() {
  Raster raster;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x)
      raster.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF)});
  return raster;
}

std::string FileStart(const fs::path& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string start(count, '\0');
  in.read(start.data(), static_cast<std::streamsize>(count));
  start.resize(static_cast<std::size_t>(in.gcount()));
  return start;
}

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
  return entries;
}

class RasterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tellurin_raster_file_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }

  static void ExpectSamePixels(const fs::path& path, const Raster& raster) {
    const QImage image(QString::fromStdString(path.string()));
    ASSERT_FALSE(image.isNull()) << path;
    ASSERT_EQ(image.width(), Raster::kSize);
    ASSERT_EQ(image.height(), Raster::kSize);
    for (int y = 0; y < Raster::kSize; ++y)
      for (int x = 0; x < Raster::kSize; ++x) {
        const QColor c = image.pixelColor(x, y);
        ASSERT_EQ((Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue())}),
                  raster.pixel(x, y))
            << "at " << x << ", " << y;
      }
  }

  fs::path folder;
};

struct FormatCase {
  ImageFormat format;
  const char* name;
  std::string signature;
};

void PrintTo(const FormatCase& f, std::ostream* os) { *os << f.name; }

class WrittenPictures : public RasterFileTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(WrittenPictures, ReadBackWithTheSamePixels) {
  const FormatCase f = GetParam();
  const fs::path path = folder / f.name;
  const Raster raster = Pattern();
  EXPECT_TRUE(WriteRasterImage(raster, path.string(), f.format).ok);
  EXPECT_EQ(FileStart(path, f.signature.size()), f.signature);
  ExpectSamePixels(path, raster);
  EXPECT_EQ(Entries(folder).size(), 1u) << "a temporary file was left behind";
}

TEST_P(WrittenPictures, ReplaceAnExistingFile) {
  const FormatCase f = GetParam();
  const fs::path path = folder / f.name;
  std::ofstream(path) << std::string(500000, 'x');
  const Raster raster = Pattern();
  EXPECT_TRUE(WriteRasterImage(raster, path.string(), f.format).ok);
  ExpectSamePixels(path, raster);
}

INSTANTIATE_TEST_SUITE_P(Formats, WrittenPictures,
                         ::testing::Values(FormatCase{ImageFormat::Bmp, "west.BMP", "BM"},
                                           FormatCase{ImageFormat::Png, "west.png", "\x89PNG"}),
                         [](const auto& info) { return info.param.format == ImageFormat::Bmp ? "Bmp" : "Png"; });

TEST_F(RasterFileTest, WritesTheNameAsGivenWhateverItsEnding) {
  const fs::path path = folder / "west";
  EXPECT_TRUE(WriteRasterImage(Pattern(), path.string(), ImageFormat::Bmp).ok);
  EXPECT_EQ(FileStart(path, 2), "BM");
}

TEST_F(RasterFileTest, WritesAPathWithNonAsciiCharacters) {
  const fs::path path = folder / "\xC3\xA9t\xC3\xA9.BMP";
  EXPECT_TRUE(WriteRasterImage(Pattern(), path.string(), ImageFormat::Bmp).ok);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(RasterFileTest, FailsIntoAMissingFolderLeavingNothing) {
  const fs::path path = folder / "missing" / "west.BMP";
  EXPECT_FALSE(WriteRasterImage(Pattern(), path.string(), ImageFormat::Bmp).ok);
  EXPECT_TRUE(Entries(folder).empty());
}

TEST_F(RasterFileTest, FailsWhenTheFolderIsAFile) {
  const fs::path notFolder = folder / "plain.txt";
  std::ofstream(notFolder) << "text";
  EXPECT_FALSE(WriteRasterImage(Pattern(), (notFolder / "west.BMP").string(), ImageFormat::Png).ok);
  EXPECT_EQ(Entries(folder).size(), 1u);
}

TEST_F(RasterFileTest, FailsForAnEmptyPath) {
  EXPECT_FALSE(WriteRasterImage(Pattern(), "", ImageFormat::Bmp).ok);
}

TEST_F(RasterFileTest, FailsIntoAReadOnlyFolderLeavingNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteRasterImage(Pattern(), (folder / "west.BMP").string(), ImageFormat::Bmp).ok);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(Entries(folder).empty());
}

TEST_F(RasterFileTest, LeavesAReadOnlyFileAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  const fs::path path = folder / "west.BMP";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_FALSE(WriteRasterImage(Pattern(), path.string(), ImageFormat::Bmp).ok);
  EXPECT_EQ(FileStart(path, 10), "old");
  EXPECT_EQ(Entries(folder).size(), 1u);
}

}  // namespace
}  // namespace tellurin
