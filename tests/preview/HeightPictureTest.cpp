/*
 * Checks that level heights survive the trip out to a 16-bit grey PNG or a raw file and back, and
 * that unsuitable input is refused with an exact message. Most tests build a file in memory with
 * EncodeHeights, EncodeGreyPng16 or stb_image_write and pass it to Decoded or Refusal, which wrap
 * DecodeHeightPicture for the two outcomes. The fixture tests at the end go through real files in
 * a scratch folder. Samples run row by row from the top of the picture, so the height at x, y is
 * at index y * kSize + x.
 */
#include "preview/HeightPicture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "preview/GreyPng.h"

#ifdef TELLURIN_TEST_READ_PICTURES_WITH_QT
#include <QImage>
#include <QString>
#endif

namespace tellurin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kSize = kHeightPictureSize;

// Callback for stb_image_write, which may hand over its output in several pieces. It therefore
// appends to the vector behind `context` and does not overwrite it.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// An 8-bit PNG through stb_image_write: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA.
Bytes EightBitPng(const Bytes& pixels, int width, int height, int channels) {
  Bytes out;
  // The last argument is the row stride in bytes: rows are packed without padding. EXPECT is used
  // here because ASSERT cannot stand in a function that returns a value.
  EXPECT_NE(stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels), 0);
  return out;
}

// For files that must be accepted. A refusal is recorded as a failure with its reason, but the
// caller still gets the samples and goes on.
HeightSamples Decoded(const Bytes& file, HeightFormat format, HeightImportOptions options = {}) {
  HeightSamples out{};
  const FileResult result = DecodeHeightPicture(file, format, options, out);
  EXPECT_TRUE(result.ok) << result.reason;
  return out;
}

// For files that must be refused. The 7s are a sentinel: a decoder that wrote some heights before
// finding the fault would disturb them. An accepted file gives the text "accepted", so that the
// comparison with the expected reason fails readably.
std::string Refusal(const Bytes& file, HeightFormat format, HeightImportOptions options = {}) {
  HeightSamples out{};
  out.fill(7);
  const FileResult result = DecodeHeightPicture(file, format, options, out);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint16_t h) { return h == 7; }))
      << "a refused picture changed the heights";
  return result.ok ? "accepted" : result.reason;
}

TEST(HeightPicture, RoundTripGivesTheHeightsBackExactly) {
  for (const HeightFormat format : {HeightFormat::Png, HeightFormat::Raw}) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(seed);
      const LevelImage level = test::patternImage(seed);
      // Starts from other heights than `level`, so the comparison cannot pass if SetHeights
      // changes nothing.
      LevelImage imported = test::patternImage(seed + 100);
      const Bytes file = EncodeHeights(HeightsOf(level), format);
      SetHeights(imported, Decoded(file, format));
      EXPECT_TRUE(std::equal(level.heightMap().begin(), level.heightMap().end(), imported.heightMap().begin()));
    }
  }
}

TEST(HeightPicture, ExtremeHeightsSurviveBothFormats) {
  LevelImage level;
  // A chequerboard puts 0 next to 65535 in both directions, the largest step two neighbouring
  // samples can have.
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, (r + c) % 2 == 0 ? 0 : 65535);
  for (const HeightFormat format : {HeightFormat::Png, HeightFormat::Raw})
    EXPECT_EQ(Decoded(EncodeHeights(HeightsOf(level), format), format), HeightsOf(level));
}

TEST(HeightPicture, PictureShowsTheMapAsTheNorthViewDoes) {
  // One raised cell in each corner of the map, each with its own height.
  struct Corner {
    // Row 0 is the bottom of the map, but y 0 is the top of the picture, so y is 127 - row while x
    // equals the column. The cell at row 0, column 127 therefore lands at 127, 127.
    int row, column;
    std::uint16_t height;
    int x, y;  // where it must be in the picture
  };
  const Corner corners[] = {
      {0, 0, 1000, 0, 127}, {0, 127, 2000, 127, 127}, {127, 0, 3000, 0, 0}, {127, 127, 4000, 127, 0}};
  for (const Corner& corner : corners) {
    SCOPED_TRACE(corner.height);
    LevelImage level;
    level.setHeight(corner.row, corner.column, corner.height);
    const std::size_t at = static_cast<std::size_t>(corner.y) * kSize + static_cast<std::size_t>(corner.x);

    const Bytes raw = EncodeHeights(HeightsOf(level), HeightFormat::Raw);
    ASSERT_EQ(raw.size(), kRawHeightBytes);
    // Each sample takes two bytes, so sample `at` starts at byte 2 * at. 1000 is 0x03E8 and is
    // stored as E8 03.
    EXPECT_EQ(raw[2 * at] | (raw[2 * at + 1] << 8), corner.height) << "low byte first";
    // None of the four heights has a zero byte, so exactly two bytes of the file may be non-zero.
    // This shows that the height went nowhere else.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), 0), static_cast<long>(kRawHeightBytes - 2));

    const HeightSamples png = Decoded(EncodeHeights(HeightsOf(level), HeightFormat::Png), HeightFormat::Png);
    EXPECT_EQ(png[at], corner.height);
  }
}

#ifdef TELLURIN_TEST_READ_PICTURES_WITH_QT
TEST(HeightPicture, QtReadsTheSixteenBitPngWithTheSameSamples) {
  const LevelImage level = test::patternImage(9);
  const Bytes png = EncodeHeights(HeightsOf(level), HeightFormat::Png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  ASSERT_EQ(image.format(), QImage::Format_Grayscale16);
  ASSERT_EQ(image.size(), QSize(kSize, kSize));
  for (int y = 0; y < kSize; ++y) {
    // Fetched anew for each row, because QImage may pad its rows. Qt gives Grayscale16 samples in
    // the machine's own byte order, so they compare directly with the heights.
    const auto* line = reinterpret_cast<const std::uint16_t*>(image.constScanLine(y));
    for (int x = 0; x < kSize; ++x)
      ASSERT_EQ(line[x], level.height(kMapCells - 1 - y, x)) << "pixel " << x << ", " << y;
  }
}
#endif

TEST(HeightPicture, SixteenBitWriterHandlesOtherSizesAndEveryFilter) {
  // Rows that favour each filter: flat, ramps across and down, noise.
  const int width = 37, height = 5;
  std::vector<std::uint16_t> samples(static_cast<std::size_t>(width * height));
  const Bytes noise = test::patternBytes(samples.size() * 2, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * width + x);
      // One formula for each of the five rows, picked by y below, so `height` must not exceed the
      // number of entries. No ramp wraps: the steepest ends at 36 * 1700 = 61200.
      const std::uint16_t values[] = {40000, static_cast<std::uint16_t>(x * 1700),
                                      static_cast<std::uint16_t>(y * 9000 + x),
                                      static_cast<std::uint16_t>(noise[2 * i] | (noise[2 * i + 1] << 8)),
                                      static_cast<std::uint16_t>(65535 - x * y)};
      samples[i] = values[y];
    }
  const Bytes png = EncodeGreyPng16(samples, width, height);
  HeightSamples unused{};
  HeightSource source;
  // A picture of another size is refused by its size, which proves the header read back.
  const FileResult refused = DecodeHeightPicture(png, HeightFormat::Png, {}, unused, &source);
  EXPECT_EQ(refused.reason, "The picture is 37 x 5 pixels; a height picture has 128 x 128.");
#ifdef TELLURIN_TEST_READ_PICTURES_WITH_QT
  // Here the samples themselves are compared, with a decoder independent of the project's own. The
  // check above sees only the size.
  QImage image;
  ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  ASSERT_EQ(image.size(), QSize(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(reinterpret_cast<const std::uint16_t*>(image.constScanLine(y))[x],
                samples[static_cast<std::size_t>(y * width + x)]);
#endif
  // 37 x 6 needs 222 samples and only 185 are there. The writer answers with an empty result and
  // does not read past the end.
  EXPECT_TRUE(EncodeGreyPng16(samples, width, height + 1).empty()) << "too few samples for the size";
}

TEST(HeightPicture, EightBitGreyIsScaled) {
  Bytes pixels(kSize * kSize);
  // The values count up across two rows of 128 and then start again, so index 255 holds 255 and
  // index 256 + 3 holds 3.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 256);
  const Bytes png = EightBitPng(pixels, kSize, kSize, 1);
  struct ScaleCase {
    int scale;
    std::uint16_t top;  // height of 255
  };
  for (const ScaleCase& c : {ScaleCase{4, 1020}, ScaleCase{1, 255}, ScaleCase{257, 65535}}) {
    SCOPED_TRACE(c.scale);
    HeightImportOptions options;
    options.scale = c.scale;
    HeightSamples out{};
    HeightSource source;
    ASSERT_TRUE(DecodeHeightPicture(png, HeightFormat::Png, options, out, &source).ok);
    EXPECT_EQ(out[255], c.top);
    EXPECT_EQ(out[256 + 3], 3 * c.scale);
    EXPECT_EQ(source.bits, 8);
    EXPECT_EQ(DescribeHeightSource(source, HeightFormat::Png, c.scale),
              "8-bit grey PNG, heights = value x " + std::to_string(c.scale));
  }
  // Just outside both ends of the range. 255 * 257 is exactly 65535, whereas 255 * 258 = 65790
  // would no longer fit in 16 bits.
  for (const int scale : {0, 258}) {
    HeightImportOptions options;
    options.scale = scale;
    EXPECT_EQ(Refusal(png, HeightFormat::Png, options), "The scale must be 1 to 257.");
  }
}

TEST(HeightPicture, ColourWithEqualChannelsIsGreyAndOpaqueAlphaIsIgnored) {
  Bytes grey(kSize * kSize);
  // 7 is odd, so the sequence runs through all 256 grey values before it repeats.
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>((i * 7) % 256);
  for (const int channels : {2, 3, 4}) {
    SCOPED_TRACE(channels);
    Bytes pixels;
    for (const std::uint8_t v : grey) {
      const int colours = channels >= 3 ? 3 : 1;
      for (int k = 0; k < colours; ++k) pixels.push_back(v);
      // The layouts with an even channel count, 2 and 4, are the ones with alpha. 255 is fully
      // opaque.
      if (channels % 2 == 0) pixels.push_back(255);
    }
    // No options are passed, so this also pins the default scale of 4 used in the comparison
    // below.
    const HeightSamples out = Decoded(EightBitPng(pixels, kSize, kSize, channels), HeightFormat::Png);
    for (std::size_t i = 0; i < grey.size(); ++i) ASSERT_EQ(out[i], grey[i] * 4) << i;
  }
}

TEST(HeightPicture, RefusesPicturesThatAreNoHeightPictures) {
  Bytes colour(kSize * kSize * 3, 90);
  // Byte 3 * 500 + 1 is the green of pixel 500, at x 116, y 3. A difference of one step in one
  // pixel is enough for a refusal.
  colour[3 * 500 + 1] = 91;  // one pixel a little green
  Bytes transparent(kSize * kSize * 2, 255);
  // The alpha of pixel 77, one step below opaque.
  transparent[2 * 77 + 1] = 254;
  const Bytes png = EncodeHeights(HeightsOf(test::patternImage(5)), HeightFormat::Png);

  struct Case {
    const char* what;
    Bytes file;
    HeightFormat format;
    std::string reason;
  };
  // A raw file has no header, so its size can only be worked out from its length. 2 * 257 * 257
  // bytes make a square and are reported as 257 x 257. 1,000 bytes would be 500 heights, which is
  // no square, and 32,767 is odd, so those two are reported by length.
  const Case cases[] = {
      {"colour", EightBitPng(colour, kSize, kSize, 3), HeightFormat::Png,
       "The picture is in colour; a height picture is grey (red, green and blue equal in every pixel)."},
      {"transparent", EightBitPng(transparent, kSize, kSize, 2), HeightFormat::Png,
       "The picture has transparent pixels; a height picture is opaque."},
      {"64 x 64", EightBitPng(Bytes(64 * 64, 1), 64, 64, 1), HeightFormat::Png,
       "The picture is 64 x 64 pixels; a height picture has 128 x 128."},
      {"128 x 129", EncodeGreyPng16(std::vector<std::uint16_t>(128 * 129, 5), 128, 129), HeightFormat::Png,
       "The picture is 128 x 129 pixels; a height picture has 128 x 128."},
      {"a bitmap", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0}, HeightFormat::Png, "The file is not a PNG picture."},
      {"empty", Bytes{}, HeightFormat::Png, "The file is not a PNG picture."},
      {"raw of 1,000 bytes", Bytes(1000, 1), HeightFormat::Raw,
       "The file is 1,000 bytes long; a .r16 height file of 128 x 128 heights has 32,768 bytes."},
      {"raw one byte short", Bytes(kRawHeightBytes - 1, 1), HeightFormat::Raw,
       "The file is 32,767 bytes long; a .r16 height file of 128 x 128 heights has 32,768 bytes."},
      {"raw of 257 x 257", Bytes(2 * 257 * 257, 1), HeightFormat::Raw,
       "The picture is 257 x 257 heights; a height picture has 128 x 128."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal(c.file, c.format), c.reason);
  }
  // Cut short anywhere, from the header to the last chunk.
  for (const std::size_t length :
       {std::size_t{8}, std::size_t{20}, std::size_t{33}, std::size_t{60}, png.size() / 2, png.size() - 13}) {
    // 8 bytes are the signature alone, 20 end inside IHDR and 33 right after it. Leaving off 13
    // bytes removes the 12 bytes of IEND and the last byte of the CRC before it.
    SCOPED_TRACE(length);
    EXPECT_EQ(Refusal(Bytes(png.begin(), png.begin() + static_cast<long>(length)), HeightFormat::Png),
              "The PNG picture is damaged or cut short.");
  }
}

// stb_image skips the chunk CRCs and zlib's check value: without checking
// them, one flipped bit in the image data is taken as other heights.
TEST(HeightPicture, RefusesAPictureWithAnyBitFlipped) {
  const Bytes png = EncodeHeights(HeightsOf(test::patternImage(6)), HeightFormat::Png);
  // Starts after the 8-byte signature, since a file without one is refused with a different
  // message. Steps of 5 taken modulo 8 go through 0, 5, 2, 7, 4, 1, 6, 3, so all eight bit
  // positions get their turn.
  for (std::size_t at = 8; at < png.size(); at += 5) {
    Bytes damaged = png;
    damaged[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
    SCOPED_TRACE(at);
    ASSERT_EQ(Refusal(damaged, HeightFormat::Png), "The PNG picture is damaged or cut short.");
  }
  // A chunk whose CRC was made to match again: zlib's own check value still tells.
  Bytes recrc = png;
  const std::size_t idat = 33;  // after the signature and IHDR
  ASSERT_EQ(std::string(recrc.begin() + idat + 4, recrc.begin() + idat + 8), "IDAT");
  // PNG stores the chunk length big-endian and counts only the data, not the type or the CRC.
  const std::size_t length = (std::size_t{recrc[idat]} << 24) | (std::size_t{recrc[idat + 1]} << 16) |
                             (std::size_t{recrc[idat + 2]} << 8) | recrc[idat + 3];
  // The data starts 8 bytes into the chunk, after its length and type, so this hits the middle of
  // the compressed stream.
  recrc[idat + 8 + length / 2] ^= 0x10;
  // The CRC covers the type and the data but not the length field, hence the start at idat + 4 and
  // the 4 + length bytes. It is written back high byte first, right after the data.
  const auto crc = static_cast<std::uint32_t>(crc32(0L, recrc.data() + idat + 4, static_cast<uInt>(4 + length)));
  for (int i = 0; i < 4; ++i)
    recrc[idat + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  EXPECT_EQ(Refusal(recrc, HeightFormat::Png), "The PNG picture is damaged or cut short.");
}

TEST(HeightPicture, ResizeResamplesOtherSizesKeepingTheOrientation) {
  // The top half high, the bottom half low, in a 256 x 256 picture and a 257 x 257 raw file.
  const int side = 256;
  std::vector<std::uint16_t> big(static_cast<std::size_t>(side * side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) big[static_cast<std::size_t>(y * side + x)] = y < side / 2 ? 50000 : 1000;
  Bytes raw;
  for (int y = 0; y < 257; ++y)
    for (int x = 0; x < 257; ++x) {
      // 257 rows have no exact half: 128 rows are high and 129 low. The edge still falls near the
      // middle row of the result.
      const std::uint16_t h = y < 128 ? 50000 : 1000;
      raw.push_back(static_cast<std::uint8_t>(h & 0xFF));
      raw.push_back(static_cast<std::uint8_t>(h >> 8));
    }
  // Resizing has to be asked for. With default options the same 257 x 257 size is refused, as
  // tested above.
  HeightImportOptions resize;
  resize.resize = true;
  struct Case {
    Bytes file;
    HeightFormat format;
    const char* description;
  };
  const Case cases[] = {
      {EncodeGreyPng16(big, side, side), HeightFormat::Png, "16-bit grey PNG, resampled from 256 x 256"},
      {raw, HeightFormat::Raw, "raw 16-bit heights, resampled from 257 x 257"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    HeightSamples out{};
    HeightSource source;
    ASSERT_TRUE(DecodeHeightPicture(c.file, c.format, resize, out, &source).ok);
    EXPECT_EQ(DescribeHeightSource(source, c.format, 4), c.description);
    EXPECT_EQ(out[0], 50000);                 // top left
    EXPECT_EQ(out[127 * kSize + 127], 1000);  // bottom right
    // Rows 10 and 117 are well away from the edge near row 64, where resampling may blend the two
    // heights. A picture turned upside down would swap the expected values.
    EXPECT_EQ(out[10 * kSize + 64], 50000);
    EXPECT_EQ(out[117 * kSize + 64], 1000);
  }
}

class HeightPictureFileTest : public test::ScratchFolder {};

TEST_F(HeightPictureFileTest, WrittenFilesReadBackAndReplaceOlderLongerOnes) {
  const LevelImage level = test::patternImage(11);
  for (const char* name : {"land.png", "LAND.R16"}) {
    SCOPED_TRACE(name);
    const fs::path path = at(name);
    // Longer than either format needs (the raw file has 32,768 bytes), so any remains of the old
    // file would show in the byte comparison below.
    test::writeBytes(path, Bytes(100000, 0xAB));  // an older, longer file
    const HeightFormat format = *HeightFormatForPath(name);
    const FileResult written = WriteHeightPicture(level, test::utf8(path), format);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_EQ(test::readBytes(path), EncodeHeights(HeightsOf(level), format));
    HeightSamples read{};
    // Only the path is passed, so the reader has to take the format from the name, including the
    // upper-case ".R16".
    ASSERT_TRUE(ReadHeightPicture(test::utf8(path), {}, read).ok);
    EXPECT_EQ(read, HeightsOf(level));
  }
  // Exactly the two pictures: no temporary file stays beside them.
  EXPECT_EQ(test::entriesOf(dir()), (std::vector<std::string>{"LAND.R16", "land.png"}));
}

TEST_F(HeightPictureFileTest, NamesSayTheFormat) {
  EXPECT_EQ(HeightFormatForPath("a.PNG"), HeightFormat::Png);
  // The dot in the folder name must not matter; below, a bare "png" without a dot is no extension.
  EXPECT_EQ(HeightFormatForPath("dir.r16/a.r16"), HeightFormat::Raw);
  EXPECT_EQ(HeightFormatForPath("a.raw"), std::nullopt);
  EXPECT_EQ(HeightFormatForPath("png"), std::nullopt);
}

TEST_F(HeightPictureFileTest, ReadingAMissingFileSaysSo) {
  HeightSamples read{};
  const FileResult result = ReadHeightPicture(test::utf8(at("none.png")), {}, read);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
}

TEST(HeightPicture, SettingHeightsChangesTheHeightMapOnly) {
  const LevelImage before = test::patternImage(21);
  LevelImage after = before;
  HeightSamples samples{};
  samples.fill(12345);
  SetHeights(after, samples);
  // The height map comes first in the level's bytes. Everything from kHeightMapSize on must be the
  // same as before.
  EXPECT_TRUE(std::equal(before.bytes().begin() + kHeightMapSize, before.bytes().end(),
                         after.bytes().begin() + kHeightMapSize));
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) ASSERT_EQ(after.height(r, c), 12345);
}

}  // namespace
}  // namespace tellurin
