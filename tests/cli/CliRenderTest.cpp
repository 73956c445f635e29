// render writes the view pixel for pixel as the window paints it.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include "CliTestSupport.h"
#include "preview/ViewScale.h"
#include "preview/Views.h"

namespace tellurin::test {
namespace {

// Both picture kinds are brought to one pixel format, so the checks do not depend on how Qt loads
// a PNG or a BMP. A picture that fails to load gives a null image of size 0 x 0, which the size
// checks of the callers catch.
QImage Load(const std::string& path) {
  QImage image(QString::fromStdString(path));
  return image.convertToFormat(QImage::Format_RGB888);
}

Rgb PixelOf(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// Position of the first pixel where the picture and the surface differ, or "" when none does.
std::string FirstDifference(const QImage& image, const Raster& expected) {
  // Sizes are compared first, because the loop reads both pictures up to the side of the expected
  // one. A wrong size returns text as well, so the caller's comparison fails either way.
  if (image.width() != expected.side() || image.height() != expected.side())
    return "size " + std::to_string(image.width()) + " x " + std::to_string(image.height());
  for (int y = 0; y < expected.side(); ++y)
    for (int x = 0; x < expected.side(); ++x)
      if (!(PixelOf(image, x, y) == expected.pixel(x, y)))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

// Written as numbers rather than worked out from kWater, so it has to be changed by hand when the
// highlight's tint changes.
constexpr Rgb kHighlightedWater{185, 206, 255};

TEST(CliRender, EmptyLevelShowsWaterTheSourceQuarterAndTheLinesOfModeTwo) {
  // Both picture kinds; the extension may be in any case and the name is kept as given.
  for (const char* name : {"north.bmp", "north.png", "NORTH.BMP", "North.Png"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteLevel(dir.file("empty.dat"), LevelImage());

    const CliRun run = RunCli({"render", "empty.dat", "-o", name}, dir.path());

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir.entries(), (Names{"empty.dat", name}));
    const QImage image = Load(dir.file(name));
    // 128 cells at the default of 3 pixels each give a side of 384.
    ASSERT_EQ(image.size(), QSize(384, 384));
    EXPECT_EQ(PixelOf(image, 300, 60), kWater);             // top right
    EXPECT_EQ(PixelOf(image, 300, 300), kWater);            // bottom right
    EXPECT_EQ(PixelOf(image, 60, 60), kWater);              // top left
    EXPECT_EQ(PixelOf(image, 60, 300), kHighlightedWater);  // bottom left, the source quarter
    // The left half is 64 cells, pixels 0 to 191, so the middle line lies on its last pixel column
    // and 192 is water again. The other coordinate, 100, is clear of the crossing lines.
    for (const int at : {0, 191, 383}) {
      EXPECT_EQ(PixelOf(image, at, 100), kBlack) << "vertical line at x " << at;
      EXPECT_EQ(PixelOf(image, 100, at), kBlack) << "horizontal line at y " << at;
    }
    EXPECT_EQ(PixelOf(image, 192, 100), kWater);
  }
}

TEST(CliRender, PictureEqualsTheViewPaintedInProcess) {
  struct RenderCase {
    std::vector<std::string> options;
    bool south;
    int mode;
    ViewOptions view;
    int cellPixels = 3;
  };
  const ViewOptions all;
  // The flags of view go by position: --no-lines clears the first, --no-objects the second and
  // --no-highlight the fourth, while the third stays true in the cases that list them.
  const RenderCase cases[] = {
      {{}, false, 2, all},
      {{"--view", "south"}, true, 2, all},
      {{"--view", "SOUTH", "--mode", "3"}, true, 3, all},
      {{"--mode", "0", "--no-lines"}, false, 0, {false, true, true, true}},
      {{"--mode", "slash", "--no-objects"}, false, 4, {true, false, true, true}},
      {{"--mode", "5", "--no-highlight", "--view", "south"}, true, 5, {true, true, true, false}},
      {{"--mode", "1", "--no-lines", "--no-objects", "--no-highlight"}, false, 1, {false, false, true, false}},
      // At another zoom, as the window draws it then.
      {{"--cell-pixels", "1"}, false, 2, all, 1},
      {{"--cell-pixels", "8", "--view", "south", "--mode", "5"}, true, 5, all, 8},
  };
  const LevelImage sample = SampleLevel();
  for (const RenderCase& c : cases) {
    Raster north = ViewRaster(c.cellPixels);
    Raster south = ViewRaster(c.cellPixels);
    // One call paints both views, so both surfaces need the zoom of the case even though only one
    // is compared.
    RefreshViews(sample, c.mode, c.view, north, south);
    const Raster& expected = c.south ? south : north;
    for (const char* name : {"view.png", "view.bmp"}) {
      std::string trace = name;
      for (const auto& option : c.options) trace += " " + option;
      SCOPED_TRACE(trace);
      TempDir dir;
      WriteLevel(dir.file("level.dat"), sample);
      std::vector<std::string> args{"render", "level.dat", "-o", name};
      args.insert(args.end(), c.options.begin(), c.options.end());

      const CliRun run = RunCli(args, dir.path());

      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(FirstDifference(Load(dir.file(name)), expected), "");
    }
  }
}

TEST(CliRender, CellPixelsOutsideOneToSixteenIsAUsageError) {
  // 0 and 17 are the nearest values outside the range, x is no number, and -3 begins like an
  // option but must still give an error that names --cell-pixels.
  for (const char* k : {"0", "17", "x", "-3"}) {
    TempDir dir;
    WriteLevel(dir.file("level.dat"), SampleLevel());
    const CliRun run = RunCli({"render", "level.dat", "-o", "view.png", "--cell-pixels", k}, dir.path());
    EXPECT_EQ(run.exitCode, 2) << k;
    EXPECT_NE(run.err.find("--cell-pixels"), std::string::npos) << run.err;
    EXPECT_EQ(dir.entries(), (Names{"level.dat"}));
  }
}

TEST(CliRender, UnwritablePictureFailsWithoutAFile) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), SampleLevel());
  const CliRun run = RunCli({"render", "level.dat", "-o", "missing/view.png"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  // rfind with position 0 matches only at the start of the text. The reason after the colon is
  // left open, but the next check holds the message to one line.
  EXPECT_EQ(run.err.rfind("error: cannot write missing/view.png: ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(dir.entries(), (Names{"level.dat"}));
}

}  // namespace
}  // namespace tellurin::test
