// report: the page of a pack of levels, its pictures and its results for CI.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

namespace fs = std::filesystem;

// Land raised in one corner, one blue object, made symmetrical in mode 2.
LevelImage Symmetrical() {
  LevelImage level;
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 20; ++c) level.setHeight(r, c, static_cast<std::uint16_t>(10 * r + c));
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 30);
  EXPECT_TRUE(MirrorLevel(level, {.mode = 2}).ok);
  return level;
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Every src and href of a page.
std::vector<std::string> References(const std::string& html) {
  static const std::regex kReference(R"((?:src|href)="([^"]*)\")");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kReference); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

class CliReportPage : public testing::Test {
 protected:
  void SetUp() override {
    WriteLevel(dir.file("both.dat"), Symmetrical());
    LevelImage edited = Symmetrical();
    edited.setHeight(100, 90, 5);  // one cell of shore that has no copy
    WriteLevel(dir.file("edited.dat"), edited);
    WriteLevel(dir.file("<b>x & y.DAT"), Symmetrical());
    WriteBytes(dir.file("short.dat"), Bytes(1000));
  }
  fs::path out() const { return dir.path() / "out"; }

  TempDir dir;
};

TEST_F(CliReportPage, EveryLevelGetsItsCardPicturesAndPage) {
  const CliRun run =
      RunCli({"report", "both.dat", "edited.dat", "<b>x & y.DAT", "short.dat", "-o", "out", "--junit", "results.xml"},
             dir.path());
  EXPECT_EQ(run.exitCode, 1) << run.err;  // a level that cannot be read outweighs one not symmetrical
  EXPECT_EQ(
      run.out,
      "wrote out/index.html: 4 levels: 2 symmetrical and balanced, 1 not symmetrical, 1 not balanced, 1 could not "
      "be read\n");
  EXPECT_NE(run.err.find("short.dat"), std::string::npos) << run.err;

  Names expected{"index.html", "report.css"};
  for (const char* stem : {"0001-both", "0002-edited", "0003-_b_x___y"})
    for (const char* end : {".html", "-north.png", "-south.png", "-small.png"})
      expected.insert(std::string(stem) + end);
  Names written;
  for (const fs::directory_entry& entry : fs::directory_iterator(out()))
    written.insert(entry.path().filename().string());
  EXPECT_EQ(written, expected);

  const std::string index = ReadText(out() / "index.html");
  EXPECT_NE(index.find("not symmetrical; closest: mirror, + Both Axes, owners RYGB: 1 cell, 0 objects"),
            std::string::npos);
  EXPECT_NE(index.find("could not be read: The file is 1,000 bytes long"), std::string::npos);
  // One verdict for symmetry and fairness, then which rows differ.
  EXPECT_NE(index.find(">not symmetrical · not balanced: 2 rows differ</p>"), std::string::npos) << index;
  EXPECT_NE(index.find(">differing rows: land: water (0); land: shore (1-7)</p>"), std::string::npos) << index;

  // A name from a file is text on every page, never markup.
  for (const char* page : {"index.html", "0003-_b_x___y.html"}) {
    const std::string html = ReadText(out() / page);
    EXPECT_EQ(html.find("<b>x"), std::string::npos) << page;
    EXPECT_NE(html.find("&lt;b&gt;x &amp; y.DAT"), std::string::npos) << page;
  }

  // Every reference is a file the report wrote beside the pages; a level
  // links to its neighbours that have a page.
  for (const std::string& page : written) {
    if (!page.ends_with(".html")) continue;
    for (const std::string& reference : References(ReadText(out() / page))) {
      EXPECT_EQ(reference.find_first_of("/\\:?#%"), std::string::npos) << page << ": " << reference;
      EXPECT_TRUE(written.contains(reference)) << page << ": " << reference;
    }
  }
  const std::string edited = ReadText(out() / "0002-edited.html");
  EXPECT_NE(edited.find(R"(<a href="0001-both.html">Previous</a> <a href="0003-_b_x___y.html">Next</a>)"),
            std::string::npos);
  EXPECT_NE(edited.find("land: 1 cell differs from the mirrored land"), std::string::npos);

  const std::string junit = ReadText(dir.path() / "results.xml");
  EXPECT_EQ(Occurrences(junit, "<testcase "), 4u);
  EXPECT_EQ(Occurrences(junit, "<failure "), 1u);
  EXPECT_EQ(Occurrences(junit, "<error "), 1u);
}

// A level of random bytes differs in hundreds of balance rows: its card names
// three and counts the rest, so that the index (and the memory that holds it
// until the end) grows by a line a level; the level's page has every row.
TEST_F(CliReportPage, ACardNamesThreeDifferingRowsAndCountsTheRest) {
  const LevelImage noise = RandomBytesLevel(12345);
  WriteLevel(dir.file("noise.dat"), noise);
  const CliRun run = RunCli({"report", "noise.dat", "-o", "out"}, dir.path());
  EXPECT_EQ(run.exitCode, 3) << run.err;
  const std::string index = ReadText(out() / "index.html");
  static const std::regex kVerdict(
      R"(not balanced: (?:[^();<]+; )*(\d+) rows differ</p>[\s\S]*?differing rows: ([^;()<]+; ){3}and (\d+) more)");
  std::smatch verdict;
  ASSERT_TRUE(std::regex_search(index, verdict, kVerdict)) << index.substr(0, 4000);
  EXPECT_EQ(std::stoi(verdict[1]), std::stoi(verdict[3]) + 3);
  EXPECT_LT(index.size(), 8000u);
  const std::string page = ReadText(out() / "0001-noise.html");
  EXPECT_GE(Occurrences(page, "differs"), static_cast<std::size_t>(std::stoi(verdict[1])));
}

// The pictures are the window's views in the mode found; the thumbnail is the
// north view at half size, each pixel the mean of four.
TEST_F(CliReportPage, PicturesAreTheViewsInTheModeFound) {
  ASSERT_EQ(RunCli({"report", "both.dat", "-o", "out"}, dir.path()).exitCode, 0);
  ASSERT_EQ(RunCli({"render", "both.dat", "--mode", "2", "-o", "north.png"}, dir.path()).exitCode, 0);
  ASSERT_EQ(RunCli({"render", "both.dat", "--mode", "2", "--view", "south", "-o", "south.png"}, dir.path()).exitCode,
            0);

  const QImage north(QString::fromStdString(dir.file("north.png")));
  EXPECT_EQ(QImage(QString::fromStdString((out() / "0001-both-north.png").string())), north);
  EXPECT_EQ(QImage(QString::fromStdString((out() / "0001-both-south.png").string())),
            QImage(QString::fromStdString(dir.file("south.png"))));
  const QImage small =
      QImage(QString::fromStdString((out() / "0001-both-small.png").string())).convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(small.size(), QSize(192, 192));
  const QImage big = north.convertToFormat(QImage::Format_RGB888);
  for (const QPoint at : {QPoint(0, 0), QPoint(10, 181), QPoint(96, 96), QPoint(191, 191), QPoint(5, 150)}) {
    int r = 0;
    int g = 0;
    int b = 0;
    for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
      const QColor pixel = big.pixelColor(2 * at + d);
      r += pixel.red();
      g += pixel.green();
      b += pixel.blue();
    }
    EXPECT_EQ(small.pixelColor(at), QColor((r + 2) / 4, (g + 2) / 4, (b + 2) / 4)) << at.x() << "," << at.y();
  }
}

// A level page's views mark findings as the window does, a ring round each
// group of cells, so that a one-cell finding is seen at a glance; its findings
// list a row's run of cells on one line; its JUnit failure is one short
// sentence with every detail in the element's text.
TEST_F(CliReportPage, FindingsAreRingedGroupedAndBriefInJunit) {
  LevelImage level = Symmetrical();
  for (int c = 90; c <= 97; ++c) level.setHeight(100, c, 5);  // a run of eight cells with no copy
  level.setHeight(70, 120, 7);                                // and one alone
  WriteLevel(dir.file("run.dat"), level);
  ASSERT_EQ(RunCli({"report", "run.dat", "-o", "out", "--junit", "results.xml"}, dir.path()).exitCode, 3);

  const std::string page = ReadText(out() / "0001-run.html");
  EXPECT_NE(page.find("  row 100, columns 90-97\n"), std::string::npos) << page;
  EXPECT_NE(page.find("  row 70 column 120\n"), std::string::npos) << page;

  // Rings are drawn in magenta round each group, beyond the cells' own tint.
  const QImage north =
      QImage(QString::fromStdString((out() / "0001-run-north.png").string())).convertToFormat(QImage::Format_RGB888);
  const auto ringAround = [&](int row, int column) {
    int ring = 0;
    const int x = 3 * column + 1;
    const int y = 3 * (kMapCells - 1 - row) + 1;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        if (std::abs(dx) <= 2 && std::abs(dy) <= 2) continue;  // the cell and its neighbours
        const QColor pixel = north.pixelColor(x + dx, y + dy);
        ring += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() > 200;
      }
    return ring;
  };
  EXPECT_GT(ringAround(70, 120), 8) << "no ring round the single cell";

  const std::string junit = ReadText(dir.path() / "results.xml");
  static const std::regex kMessage(R"re(<failure message="([^"]*)">)re");
  std::smatch message;
  ASSERT_TRUE(std::regex_search(junit, message, kMessage)) << junit;
  EXPECT_LE(message[1].length(), 200);
  EXPECT_EQ(message[1].str().find(" ("), std::string::npos) << "rows named in the message: " << message[1];
  EXPECT_NE(junit.find("not balanced: "), std::string::npos);
}

// Levels are measured on several threads and written in their order: the
// report, its results and what it says are the same byte for byte whatever
// the number of threads.
TEST_F(CliReportPage, TheSameReportWhateverTheNumberOfThreads) {
  const LevelImage noise = RandomBytesLevel(777);
  WriteLevel(dir.file("noise.dat"), noise);
  std::vector<std::string> levels;
  for (int i = 0; i < 6; ++i)
    for (const char* level : {"both.dat", "edited.dat", "short.dat", "noise.dat"}) levels.push_back(level);
  std::map<std::string, std::string> outputs[2];
  std::string said[2];
  for (int run = 0; run < 2; ++run) {
    const std::string folder = run == 0 ? "one" : "four";
    std::vector<std::string> args{"report", "-o", folder, "--jobs", run == 0 ? "1" : "4", "--junit", folder + ".xml"};
    args.insert(args.end(), levels.begin(), levels.end());
    const CliRun result = RunCli(args, dir.path());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    said[run] = std::to_string(result.exitCode) + result.err + result.out.substr(result.out.find(':'));
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path() / folder))
      outputs[run][entry.path().filename().string()] = ReadText(entry.path());
    outputs[run]["results"] = ReadText(dir.path() / (folder + ".xml"));
  }
  EXPECT_EQ(outputs[0].size(), 2 + 4 * 18u + 1);  // index, style sheet, 18 levels' files, results
  EXPECT_TRUE(outputs[0] == outputs[1]);
  EXPECT_EQ(said[0], said[1]);
}

// Wrong usage says so with status 2; a report never writes over a level.
TEST_F(CliReportPage, RefusesWhatItCannotDo) {
  WriteBytes(dir.file("file"), Bytes(3));
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"report", "both.dat"}, 2, "--output is required"},
      {{"report", "both.dat", "-o", "file"}, 2, "is a file, not a folder"},
      {{"report", "both.dat", "-o", "missing/out"}, 1, "cannot make the folder missing/out"},
      {{"report", "both.dat", "-o", "out", "--junit", "both.dat"}, 2, "both.dat"},
      // Pointed at the folder of the levels, a level named as a page stays as it is.
      {{"report", "both.dat", "0001-both.html", "-o", "."}, 1, "0001-both.html: it is one of the levels to report"},
      {{"report", "both.dat", "0001-both-north.png", "-o", "."},
       1,
       "0001-both-north.png: it is one of the levels to report"},
  };
  const Bytes level = BytesOf(Symmetrical());
  const std::string levels[] = {"both.dat", "0001-both.html", "0001-both-north.png"};
  for (const Case& c : cases) {
    for (const std::string& name : levels) WriteBytes(dir.file(name), level);
    const CliRun run = RunCli(c.args, dir.path());
    EXPECT_EQ(run.exitCode, c.status) << c.says << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The levels of the run are as they were.
    for (const std::string& name : levels) {
      if (std::find(c.args.begin(), c.args.end(), name) != c.args.end()) {
        EXPECT_EQ(ReadBytes(dir.file(name)), level) << c.says << ": " << name;
      }
    }
  }
}

// Thirty neutral objects without their copies: the page lists every one,
// folded under its heading, and calls their owner neutral as the card does.
TEST_F(CliReportPage, ALevelsPageListsEveryFindingAndFoldsTheLongLists) {
  LevelImage level = Symmetrical();
  for (int i = 0; i < 30; ++i) PutObject(level, 100 + i, 2, 5, kOwnerNeutral, static_cast<std::uint8_t>(4 * i + 2), 60);
  WriteLevel(dir.file("many.dat"), level);
  ASSERT_EQ(RunCli({"report", "many.dat", "-o", "out"}, dir.path()).exitCode, 3);
  const std::string page = ReadText(out() / "0001-many.html");
  EXPECT_EQ(Occurrences(page, ": no copy "), 3u * 30u) << page;  // three copies each in mode 2
  EXPECT_EQ(page.find("... and"), std::string::npos);
  EXPECT_EQ(Occurrences(page, "<details class=\"findings\"><summary>objects: 90 missing copies (90 lines)"), 1u)
      << page;
  EXPECT_EQ(page.find("owner 255"), std::string::npos);
  EXPECT_NE(page.find("at (2, 60), neutral: no copy 1"), std::string::npos) << page;
  // The short lists stay open: the land is symmetrical.
  EXPECT_NE(page.find("land: symmetrical"), std::string::npos);
}

}  // namespace
}  // namespace tellurin::test
