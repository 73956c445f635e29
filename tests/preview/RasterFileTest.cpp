/*
 * Checks that WriteRasterImage puts a 384 x 384 raster on disk as BMP or PNG, and what it leaves
 * behind when it cannot. Pattern supplies the pixels, and ReadPicture decodes the file with Qt or
 * stb_image, so a mistake in the writer is not hidden by a matching one in the reader. The
 * parameterised tests run for both formats; the others cover paths, the bitmap header, permissions
 * and failures. Many also count the folder's entries, to catch stray temporary files.
 */
#include "preview/RasterFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "PreviewTestSupport.h"

#ifdef TELLURIN_TEST_READ_PICTURES_WITH_QT
#include <QColor>
#include <QImage>
#include <QString>
#else
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#include <stb_image.h>
#endif

namespace tellurin {
namespace {

namespace fs = std::filesystem;

// Red follows x, green follows y and blue mixes both, so swapped channels, mirrored rows or
// exchanged axes show up. Values wrap at 256: pixel 300, 10 is red 44, green 10, blue 82.
Raster Pattern() {
  Raster raster;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x)
      raster.setPixel(x, y,
                      Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                          static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF)});
  return raster;
}

std::string FileStart(const fs::path& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string start(count, '\0');
  in.read(start.data(), static_cast<std::streamsize>(count));
  // Cut to what was really read, so a file shorter than `count` gives its whole content and a
  // missing one an empty string.
  start.resize(static_cast<std::size_t>(in.gcount()));
  return start;
}

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
  return entries;
}

// The picture at `path` decoded by a reader other than the writer, or nothing
// when it is not a 384 x 384 picture.
std::optional<Raster> ReadPicture(const fs::path& path) {
  Raster raster;
#ifdef TELLURIN_TEST_READ_PICTURES_WITH_QT
  const QImage image(QString::fromStdString(test::utf8(path)));
  if (image.isNull() || image.width() != Raster::kSize || image.height() != Raster::kSize) return std::nullopt;
  for (int y = 0; y < Raster::kSize; ++y)
    for (int x = 0; x < Raster::kSize; ++x) {
      const QColor c = image.pixelColor(x, y);
      raster.setPixel(x, y,
                      Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                          static_cast<std::uint8_t>(c.blue())});
    }
#else
  const std::vector<std::uint8_t> file = test::readBytes(path);
  int width = 0, height = 0, channels = 0;
  // The final 3 asks for RGB whatever the file holds; `channels` still receives the file's own
  // count.
  stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 3);
  if (pixels == nullptr) return std::nullopt;
  // The size is checked before copying because the raster has a fixed size. The pixels are freed
  // before either return.
  const bool fits = width == Raster::kSize && height == Raster::kSize;
  if (fits) std::copy(pixels, pixels + raster.bytes().size(), raster.bytes().begin());
  stbi_image_free(pixels);
  if (!fits) return std::nullopt;
#endif
  return raster;
}

// A little-endian number in a file's header.
std::uint32_t HeaderField(const std::string& header, std::size_t offset, std::size_t size) {
  // The bytes 80 01 00 00 give 0x80 + (0x01 << 8) = 384. Going through unsigned char keeps bytes
  // from 0x80 up from being sign-extended, and at() throws if the header is too short.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(header.at(offset + i))) << (8 * i);
  return value;
}

class RasterFileTest : public test::ScratchFolder {
 protected:
  void SetUp() override {
    // The base class goes first, so that its folder is ready when dir() is asked for it.
    ScratchFolder::SetUp();
    folder = dir();
  }

  // A failed ASSERT in here ends only this helper, at the first differing pixel; the calling test
  // carries on.
  static void ExpectSamePixels(const fs::path& path, const Raster& raster) {
    const std::optional<Raster> read = ReadPicture(path);
    ASSERT_TRUE(read) << path << " is not a 384 x 384 picture";
    for (int y = 0; y < Raster::kSize; ++y)
      for (int x = 0; x < Raster::kSize; ++x)
        ASSERT_EQ(read->pixel(x, y), raster.pixel(x, y)) << "at " << x << ", " << y;
  }

  fs::path folder;
};

struct FormatCase {
  ImageFormat format;
  const char* name;
  std::string signature;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw bytes.
void PrintTo(const FormatCase& f, std::ostream* os) { *os << f.name; }

class WrittenPictures : public RasterFileTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(WrittenPictures, ReadBackWithTheSamePixels) {
  const FormatCase f = GetParam();
  const fs::path path = folder / f.name;
  const Raster raster = Pattern();
  EXPECT_TRUE(WriteRasterImage(raster, test::utf8(path), f.format).ok);
  EXPECT_EQ(FileStart(path, f.signature.size()), f.signature);
  ExpectSamePixels(path, raster);
  EXPECT_EQ(Entries(folder).size(), 1u) << "a temporary file was left behind";
}

TEST_P(WrittenPictures, ReplaceAnExistingFile) {
  const FormatCase f = GetParam();
  const fs::path path = folder / f.name;
  // The stream is a temporary, closed at the end of the statement, so the old file is complete
  // before the writer starts. 500,000 bytes exceed the bitmap's 384 * 384 * 3 + 54 = 442,422, so
  // leftovers would be noticed.
  std::ofstream(path) << std::string(500000, 'x');
  const Raster raster = Pattern();
  EXPECT_TRUE(WriteRasterImage(raster, test::utf8(path), f.format).ok);
  ExpectSamePixels(path, raster);
  EXPECT_EQ(fs::file_size(path), EncodeRasterImage(raster, f.format).size()) << "the old file's end stayed";
  EXPECT_EQ(Entries(folder).size(), 1u) << "a temporary file was left behind";
}

// The last argument names the test instances. GoogleTest needs these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, WrittenPictures,
                         ::testing::Values(FormatCase{ImageFormat::Bmp, "west.BMP", "BM"},
                                           FormatCase{ImageFormat::Png, "west.png", "\x89PNG"}),
                         [](const auto& info) { return info.param.format == ImageFormat::Bmp ? "Bmp" : "Png"; });

TEST_F(RasterFileTest, WritesTheNameAsGivenWhateverItsEnding) {
  const fs::path path = folder / "west";
  EXPECT_TRUE(WriteRasterImage(Pattern(), test::utf8(path), ImageFormat::Bmp).ok);
  EXPECT_EQ(FileStart(path, 2), "BM");
}

TEST_F(RasterFileTest, WritesAPathWithNonAsciiCharacters) {
  const fs::path path = folder / test::fromUtf8("\xC3\xA9t\xC3\xA9.BMP");
  EXPECT_TRUE(WriteRasterImage(Pattern(), test::utf8(path), ImageFormat::Bmp).ok);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(RasterFileTest, FailsIntoAMissingFolderLeavingNothing) {
  const fs::path path = folder / "missing" / "west.BMP";
  EXPECT_FALSE(WriteRasterImage(Pattern(), test::utf8(path), ImageFormat::Bmp).ok);
  // An empty folder also shows that the writer did not create "missing" on its own.
  EXPECT_TRUE(Entries(folder).empty());
}

TEST_F(RasterFileTest, FailsWhenTheFolderIsAFile) {
  const fs::path notFolder = folder / "plain.txt";
  std::ofstream(notFolder) << "text";
  EXPECT_FALSE(WriteRasterImage(Pattern(), test::utf8(notFolder / "west.BMP"), ImageFormat::Png).ok);
  // The one entry is plain.txt itself.
  EXPECT_EQ(Entries(folder).size(), 1u);
}

TEST_F(RasterFileTest, FailsForAnEmptyPath) { EXPECT_FALSE(WriteRasterImage(Pattern(), "", ImageFormat::Bmp).ok); }

TEST_F(RasterFileTest, IsA384By384TwentyFourBitWindowsBitmap) {
  const fs::path path = folder / "west.BMP";
  ASSERT_TRUE(WriteRasterImage(Pattern(), test::utf8(path), ImageFormat::Bmp).ok);
  // 14 bytes of file header and 40 of BITMAPINFOHEADER. The offsets below count from the start of
  // the file, so the second header begins at 14.
  const std::string header = FileStart(path, 54);
  ASSERT_EQ(header.size(), 54u);
  EXPECT_EQ(header.substr(0, 2), "BM");
  EXPECT_EQ(HeaderField(header, 2, 4), fs::file_size(path));
  EXPECT_EQ(HeaderField(header, 14, 4), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(HeaderField(header, 18, 4), 384u);
  EXPECT_EQ(HeaderField(header, 22, 4), 384u) << "rows stored bottom up";
  EXPECT_EQ(HeaderField(header, 28, 2), 24u);
  EXPECT_EQ(HeaderField(header, 30, 4), 0u) << "uncompressed";
}

TEST_F(RasterFileTest, FailsIntoAReadOnlyFolderLeavingNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder's read-only attribute does not stop new files on Windows";
#else
  if (test::runningAsRoot()) GTEST_SKIP() << "folder permissions do not bind the superuser";
  // Without write permission on the folder no file can be created in it. The permissions are given
  // back before the entries are counted, and EXPECT rather than ASSERT makes sure that this line
  // is reached after a failure.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteRasterImage(Pattern(), test::utf8(folder / "west.BMP"), ImageFormat::Bmp).ok);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(Entries(folder).empty());
#endif
}

// Whoever runs the program, the superuser included: a picture its owner may
// not write stays as it was.
TEST_F(RasterFileTest, RefusesAReadOnlyPictureAndLeavesItAsItWas) {
  const fs::path path = folder / "west.BMP";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const FileResult result = WriteRasterImage(Pattern(), test::utf8(path), ImageFormat::Bmp);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.kind, FileFailure::ReadOnly);
  EXPECT_EQ(result.reason, "The file is read-only.");
  // Asks for more than three bytes, so that anything appended to "old" would show too.
  EXPECT_EQ(FileStart(path, 10), "old");
  // The writer must not have made the file writable along the way either.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(Entries(folder).size(), 1u);
}

TEST_F(RasterFileTest, RefusesAFolderOrSpecialFileInThePicturesPlace) {
  fs::create_directory(folder / "west.BMP");
  EXPECT_EQ(WriteRasterImage(Pattern(), test::utf8(folder / "west.BMP"), ImageFormat::Bmp).reason,
            "It is a folder, not a file.");
#ifndef _WIN32
  // A device would accept the bytes and lose them, so success here would be a picture that exists
  // nowhere.
  EXPECT_EQ(WriteRasterImage(Pattern(), "/dev/null", ImageFormat::Png).reason, "It is not a regular file.");
#endif
}

TEST_F(RasterFileTest, AReplacedPictureKeepsItsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits are POSIX; the Windows file layer tests cover attributes";
#else
  for (const mode_t mode : {0600, 0640, 0664}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    const fs::path path = folder / "west.png";
    std::ofstream(path) << "old";
    // Set explicitly, because the umask limits the mode of a newly created file. With a umask of
    // 022 a plain new file would get 0644, so 0664 shows that the old mode is carried over.
    fs::permissions(path, static_cast<fs::perms>(mode));
    ASSERT_TRUE(WriteRasterImage(Pattern(), test::utf8(path), ImageFormat::Png).ok);
    EXPECT_EQ(test::permissionBits(path), mode);
    ExpectSamePixels(path, Pattern());
    fs::remove(path);
  }
#endif
}

TEST_F(RasterFileTest, WritesAnExistingPictureInPlaceWhenTheFolderTakesNoNewFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX folder permissions and a second user";
#else
  const fs::path path = folder / "west.BMP";
  std::ofstream(path) << std::string(500000, 'x');
  ASSERT_EQ(::chown(path.c_str(), test::unprivilegedUid(), test::unprivilegedGid()), 0);
  // Everyone may list and enter the folder but nobody may add to it, so a temporary file beside
  // the picture is impossible and only writing into the existing file can work.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const Raster raster = Pattern();
  // GoogleTest failures recorded in a child process do not reach the parent, so the exit code
  // carries the result: 10 when dropping privileges failed, 11 when writing did, 0 for success.
  const int code = test::runInChild([&] {
    if (!test::dropPrivileges()) return 10;
    const FileResult result = WriteRasterImage(raster, test::utf8(path), ImageFormat::Bmp);
    if (!result.ok) {
      std::fprintf(stderr, "reason: %s\n", result.reason.c_str());
      return 11;
    }
    return 0;
  });
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(code, 0);
  ExpectSamePixels(path, raster);
  // Writing in place has to shorten the file as well, here from 500,000 to 442,422 bytes.
  EXPECT_EQ(fs::file_size(path), EncodeRasterImage(raster, ImageFormat::Bmp).size()) << "the old file's end stayed";
  EXPECT_EQ(Entries(folder).size(), 1u);
#endif
}

}  // namespace
}  // namespace tellurin
