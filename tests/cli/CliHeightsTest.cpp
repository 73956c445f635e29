// heights export and import as separate runs: exact round trips, folders of
// pictures, and refused pictures that leave every file alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QString>
#include <chrono>
#include <random>

#include "CliTestSupport.h"
#include "preview/HeightPicture.h"

namespace tellurin::test {
namespace {

// A level whose every byte is random, the heights included.
LevelImage RandomLevel(unsigned seed) {
  // The same seed gives the same bytes on any platform, since the standard fixes the output of
  // mt19937. The tests rely on this: they call RandomLevel again with the same seed to get the
  // expected bytes instead of keeping a copy.
  std::mt19937 random(seed);
  LevelImage level;
  // Each draw is a 32-bit number, and the cast keeps its low 8 bits.
  for (std::uint8_t& b : level.bytes()) b = static_cast<std::uint8_t>(random());
  return level;
}

TEST(CliHeights, ExportThenImportGivesTheLevelBackByteForByte) {
  // Three names for two formats: the upper-case one shows that the ending is matched without
  // regard to case.
  for (const char* picture : {"land.png", "land.r16", "LAND.PNG"}) {
    SCOPED_TRACE(picture);
    TempDir dir;
    const LevelImage level = RandomLevel(7);
    WriteLevel(dir.file("level.dat"), level);
    // The same level with other land, and bytes past the level that must stay.
    Bytes other = BytesOf(RandomLevel(8));
    // Everything after the height map is taken from the first level, so the two differ in their
    // heights alone. Importing the first level's heights must then give exactly its bytes; a
    // difference anywhere else would make the final comparison fail.
    std::copy(level.bytes().begin() + kHeightMapSize, level.bytes().end(), other.begin() + kHeightMapSize);
    Bytes withTail = other;
    withTail.insert(withTail.end(), {1, 2, 3, 4, 5});
    WriteBytes(dir.file("other.dat"), withTail);

    CliRun run = RunCli({"heights", "export", "level.dat", "-o", picture}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const bool raw = std::string(picture).ends_with("r16");
    // This checks both directions at once: the .r16 file must have exactly the raw size, and a PNG
    // must not have it, so a format chosen wrongly from the name fails either way.
    EXPECT_EQ(ReadBytes(dir.file(picture)).size() == kRawHeightBytes, raw);

    run = RunCli({"heights", "import", "other.dat", picture, "--in-place"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("imported heights from ") + picture + " (" +
                           (raw ? "raw 16-bit heights" : "16-bit grey PNG") + ")\n");
    // The expected file is the whole first level followed by the untouched tail, so an import that
    // cut the file to the length of a level would be caught.
    Bytes expected = BytesOf(level);
    expected.insert(expected.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(ReadBytes(dir.file("other.dat")), expected);
  }
}

TEST(CliHeights, PictureShowsTheRaisedCornerWhereTheNorthViewDoes) {
  TempDir dir;
  LevelImage level;
  // Pixel x is the column and pixel y is 127 - row, so row 127, column 0 lands on pixel (0, 0).
  level.setHeight(127, 0, 54321);  // top left in the north view
  WriteLevel(dir.file("corner.dat"), level);
  ASSERT_EQ(RunCli({"heights", "export", "corner.dat", "-o", "corner.png"}, dir.path()).exitCode, 0);

  // Qt's PNG reader, not the program's.
  const QImage image(QString::fromStdString(dir.file("corner.png")));
  ASSERT_EQ(image.format(), QImage::Format_Grayscale16);
  ASSERT_EQ(image.size(), QSize(128, 128));
  // The cast to 16-bit samples is valid because the format was asserted to be Grayscale16 above. x
  // then counts pixels, not bytes.
  const auto sample = [&](int x, int y) { return reinterpret_cast<const std::uint16_t*>(image.constScanLine(y))[x]; };
  EXPECT_EQ(sample(0, 0), 54321);
  // The samples are unsigned, so their sum is 0 just when each of them is 0. A picture flipped top
  // to bottom would show the height at (0, 127), and one turned by half at (127, 127).
  EXPECT_EQ(sample(1, 0) + sample(0, 1) + sample(127, 127) + sample(0, 127), 0);
}

TEST(CliHeights, ExportIntoAFolderNamesEachPictureAfterItsLevel) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "out");
  WriteLevel(dir.file("a.dat"), RandomLevel(1));
  WriteLevel(dir.file("b.DAT"), RandomLevel(2));
  // The unreadable level is named between the two good ones, so b.DAT is exported only if the run
  // goes on after a failure. The exit status still reports that failure.
  WriteBytes(dir.file("short.dat"), Bytes(1024, 0));

  const CliRun run =
      RunCli({"heights", "export", "a.dat", "short.dat", "b.DAT", "-o", "out", "--format", "r16"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("error: cannot open short.dat: The file is 1,024 bytes long"), std::string::npos) << run.err;
  // Comparing the whole set also shows that short.dat left no picture behind, not even a partial
  // one.
  EXPECT_EQ(std::set<std::string>({"a.r16", "b.r16"}), [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "out"))
      names.insert(entry.path().filename().string());
    return names;
  }());
  const HeightSamples heights = HeightsOf(RandomLevel(2));
  // The expected bytes are encoded in the test from the second level, so pictures stored under
  // each other's names would fail here.
  EXPECT_EQ(ReadBytes(dir.file("out/b.r16")), EncodeHeights(heights, HeightFormat::Raw));
}

TEST(CliHeights, WrongUsageWritesNothing) {
  struct UsageCase {
    std::vector<std::string> args;
    std::string says;
  };
  // Several cases name files that do not exist, yet status 2 is expected and not the 1 of a
  // missing file: the command line is judged before the files are opened. For the scale, 255 x 257
  // = 65,535 still fits a 16-bit height, while 255 x 258 = 65,790 does not.
  const UsageCase cases[] = {
      {{"heights", "export", "a.dat", "b.dat", "-o", "x.png"}, "must be an existing folder"},
      {{"heights", "export", "a.dat", "-o", "x.bmp"}, "must end in .png or .r16, or be a folder"},
      {{"heights", "export", "a.dat", "-o", "x.png", "--format", "r16"}, "goes with -o FOLDER"},
      {{"heights", "import", "a.dat", "x.png"}, "--in-place"},
      {{"heights", "import", "a.dat", "x.png", "--in-place", "--scale", "258"}, "--scale"},
      {{"heights", "import", "a.dat", "b.dat", "x.png", "--in-place"}, ""},
      {{"heights"}, "subcommand"},
  };
  for (const UsageCase& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    // A new folder for each case keeps a file written by one case from being blamed on the next.
    TempDir dir;
    WriteLevel(dir.file("a.dat"), RandomLevel(3));
    const CliRun run = RunCli(c.args, dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(dir.entries(), Names{"a.dat"});
  }
}

TEST(CliHeights, EightBitPicturesAreScaled) {
  TempDir dir;
  QImage grey(128, 128, QImage::Format_Grayscale8);
  // The sum reaches at most 127 + 127 = 254, so the modulo never wraps and the expected height of
  // a pixel is simply (x + y) x 100.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) grey.scanLine(y)[x] = static_cast<uchar>((x + y) % 256);
  ASSERT_TRUE(grey.save(QString::fromStdString(dir.file("grey.png"))));
  WriteLevel(dir.file("level.dat"), RandomLevel(4));

  const CliRun run =
      RunCli({"heights", "import", "level.dat", "grey.png", "-o", "out.dat", "--scale", "100"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "imported heights from grey.png (8-bit grey PNG, heights = value x 100)\n");
  const LevelImage out = ReadLevel(dir.file("out.dat"));
  EXPECT_EQ(out.height(127, 0), 0);      // top left pixel
  EXPECT_EQ(out.height(0, 127), 25400);  // bottom right: 127 + 127 = 254
  // Pixel (5, 7) holds 5 + 7 = 12, which becomes 1,200, and its row is 127 - 7 = 120.
  EXPECT_EQ(out.height(120, 5), 1200);   // pixel (5, 7)
}

TEST(CliHeights, RefusedPicturesLeaveTheLevelAlone) {
  struct RefusedCase {
    const char* name;
    // Puts the bad picture at the given path. The case of the missing picture leaves the path
    // empty on purpose.
    std::function<void(const std::string&)> make;
    std::string message;
  };
  const RefusedCase cases[] = {
      {"small.png",
       [](const std::string& path) { QImage(64, 32, QImage::Format_Grayscale16).save(QString::fromStdString(path)); },
       "The picture is 64 x 32 pixels; a height picture has 128 x 128. --resize resamples it."},
      {"colour.png",
       [](const std::string& path) {
         QImage image(128, 128, QImage::Format_RGB888);
         image.fill(QColor(10, 20, 30));
         image.save(QString::fromStdString(path));
       },
       "The picture is in colour; a height picture is grey (red, green and blue equal in every pixel)."},
      {"cut.png",
       [](const std::string& path) {
         // A valid PNG of random heights is cut in half. Such heights hardly compress, so the cut
         // falls in the pixel data and the header stays whole: the picture is recognised as a PNG
         // and fails later, while it is decoded.
         Bytes png = EncodeHeights(HeightsOf(RandomLevel(5)), HeightFormat::Png);
         png.resize(png.size() / 2);
         WriteBytes(path, png);
       },
       "The PNG picture is damaged or cut short."},
      {"cut.r16", [](const std::string& path) { WriteBytes(path, Bytes(kRawHeightBytes - 2, 0)); },
       "The file is 32,766 bytes long; a .r16 height file of 128 x 128 heights has 32,768 bytes."},
      {"missing.png", [](const std::string&) {}, "The file does not exist."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteLevel(dir.file("level.dat"), RandomLevel(6));
    c.make(dir.file(c.name));
    // Taken after the picture is made, so that the picture counts as present and anything the two
    // runs add shows up as a difference.
    const Names before = dir.entries();

    CliRun run = RunCli({"heights", "import", "level.dat", c.name, "--in-place"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "error: cannot import " + std::string(c.name) + ": " + c.message + "\n");
    EXPECT_EQ(ReadBytes(dir.file("level.dat")), BytesOf(RandomLevel(6)));
    // The second run covers the other way to save. The first could have harmed level.dat; this one
    // could have left a new.dat, which the comparison of the entries would show.
    run = RunCli({"heights", "import", "level.dat", c.name, "-o", "new.dat"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.entries(), before) << "nothing written";
  }
}

TEST(CliHeights, ResizeResamplesAndSaysSo) {
  TempDir dir;
  QImage big(256, 256, QImage::Format_Grayscale16);
  // A new QImage has uninitialised pixels, so the lower half must be cleared before the upper 128
  // rows are set.
  big.fill(0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) reinterpret_cast<std::uint16_t*>(big.scanLine(y))[x] = 40000;
  ASSERT_TRUE(big.save(QString::fromStdString(dir.file("big.png"))));
  WriteLevel(dir.file("level.dat"), LevelImage());

  const CliRun run = RunCli({"heights", "import", "level.dat", "big.png", "--in-place", "--resize"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "imported heights from big.png (16-bit grey PNG, resampled from 256 x 256)\n");
  const LevelImage level = ReadLevel(dir.file("level.dat"));
  // Both checked rows lie far from the step in the middle of the picture, so the values stay
  // exactly 40000 and 0 even if resampling blends neighbouring pixels.
  EXPECT_EQ(level.height(127, 3), 40000);  // the top of the picture is the top of the north view
  EXPECT_EQ(level.height(0, 3), 0);
}

// Every picture accepted for resampling has sides of at most 4,097, so that a
// thin one (1 x 16,777,216 packs into 32 KB) cannot cost seconds and memory.
TEST(CliHeights, ResizeRefusesASideLongerThanATerrain) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), LevelImage());
  // A failed ASSERT leaves just this lambda, not the test, so the cases below would still run
  // without their picture.
  const auto grey = [&](int width, int height, const char* name) {
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(100);
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file(name))));
  };
  grey(1, 4098, "thin.png");
  grey(4, 4097, "narrow.png");
  // A raw file has no header, so its side has to come from its length: 2 x 4,098 x 4,098 =
  // 33,587,208 bytes means a side of 4,098, one more than allowed. narrow.png has a side of
  // exactly 4,097 and tests the limit from the inside.
  WriteBytes(dir.file("huge.r16"), Bytes(2ull * 4098 * 4098, 0));
  struct Case {
    const char* picture;
    std::string err;
  };
  const Case cases[] = {
      {"thin.png",
       "error: cannot import thin.png: The picture is 1 x 4,098 pixels, more than can be resampled (at most "
       "4,097 x 4,097).\n"},
      {"huge.r16",
       "error: cannot import huge.r16: The picture is 4,098 x 4,098 pixels, more than can be resampled "
       "(at most 4,097 x 4,097).\n"},
      {"narrow.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    // The time covers the whole run of the program, its start included. A steady clock is not
    // moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    const CliRun run = RunCli({"heights", "import", "level.dat", c.picture, "-o", "out.dat", "--resize"}, dir.path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(run.exitCode, c.err.empty() ? 0 : 1);
    EXPECT_EQ(run.err, c.err);
  }
}

// A picture of fewer bits says so: stb_image widens it to 0..255 first.
TEST(CliHeights, OneBitPictureIsDescribedAsOneBit) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), LevelImage());
  QImage mono(128, 128, QImage::Format_Mono);
  mono.fill(1);
  ASSERT_TRUE(mono.save(QString::fromStdString(dir.file("mono.png"))));
  // No --scale is given, so the factor 4 in the expected message is the default.
  const CliRun run = RunCli({"heights", "import", "level.dat", "mono.png", "-o", "out.dat"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Qt writes a palette of black and white.
  EXPECT_EQ(run.out, "imported heights from mono.png (1-bit grey colour PNG with a palette, heights = value x 4)\n");
}

// Names of one file, given twice or by another spelling, are exported once.
TEST(CliHeights, ALevelNamedTwiceIsExportedOnce) {
  TempDir dir;
  WriteLevel(dir.file("L.DAT"), RandomLevel(10));
  std::filesystem::create_directory(dir.path() / "out");
  // Both spellings lead to out/L.png, so without the check the second export would meet the
  // picture of the first.
  const CliRun run = RunCli({"heights", "export", "L.DAT", "./L.DAT", "-o", "out"}, dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("./L.DAT is the same file as L.DAT; it was exported once"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "L.png"));
}

TEST(CliHeights, NeverWritesOverTheLevelOrThePicture) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), RandomLevel(9));
  ASSERT_EQ(RunCli({"heights", "export", "level.dat", "-o", "land.png"}, dir.path()).exitCode, 0);
  const Bytes picture = ReadBytes(dir.file("land.png"));

  // The output is spelled differently from the picture, so comparing the two names as text would
  // not find that they are one file.
  CliRun run = RunCli({"heights", "import", "level.dat", "land.png", "-o", "./land.png"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "error: cannot save ./land.png: it is the picture to import\n");
  EXPECT_EQ(ReadBytes(dir.file("land.png")), picture);

  // The level needs a name ending in .png, because export refuses other endings as wrong usage
  // before it could compare the output with the levels.
  std::filesystem::rename(dir.file("level.dat"), dir.file("level.png"));
  run = RunCli({"heights", "export", "level.png", "-o", "level.png"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "error: cannot write level.png: it is one of the levels to export\n");
  EXPECT_EQ(ReadBytes(dir.file("level.png")), BytesOf(RandomLevel(9)));

  // A file that is a level and a picture by name is not imported over itself.
  run = RunCli({"heights", "import", "level.png", "level.png", "--in-place"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "error: cannot save level.png: it is the picture to import\n");
  EXPECT_EQ(ReadBytes(dir.file("level.png")), BytesOf(RandomLevel(9)));

  // On POSIX, renaming a new file over an old one needs write permission on the folder, not on the
  // file. The read-only mode therefore protects the picture only if the program looks at it.
  ASSERT_EQ(::chmod(dir.file("land.png").c_str(), 0444), 0);
  run = RunCli({"heights", "export", "level.png", "-o", "land.png"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "error: cannot write land.png: the file is read-only\n");
  EXPECT_EQ(ReadBytes(dir.file("land.png")), picture);
}

}  // namespace
}  // namespace tellurin::test
