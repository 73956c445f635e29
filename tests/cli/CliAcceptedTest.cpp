// Findings a pack keeps on purpose: the accepted-findings file beside the
// levels, --accepted and --no-accepted, stale entries and broken files.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Mirrored in mode 2, then a unique centre piece: four raised cells on row
// 64 and an object of its own in the middle.
LevelImage WithCentrePiece() {
  // The order matters: the level is flat and mirrored first, so what is added afterwards is its
  // whole asymmetry. A mirror run at the end would work on the centre piece too.
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, 300);
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 30);
  EXPECT_TRUE(MirrorLevel(level, {.mode = 2}).ok);
  for (int c = 62; c <= 65; ++c) level.setHeight(64, c, 900);
  // Slot 100 is reported as object 101, because findings number the objects from one.
  PutObject(level, 100, 3, 2, kOwnerNeutral, 130, 130);
  return level;
}

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// the program runs. Binary mode keeps "\n" a single byte.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Three fields parted by tabs: the level's file name, the check the entry belongs to, and the
// finding in the words the check prints. A line that starts with # is a remark but still counts as
// a line.
constexpr const char* kAccepted =
    "# the centre piece\n"
    "centre.dat\tmirror 2 RYGB\tcells row 64, columns 62-65\n"
    "centre.dat\tmirror 2 RYGB\tobject 101 at (130, 130), neutral\n";

TEST(CliAccepted, APackWithItsOneAsymmetryAcceptedPasses) {
  TempDir dir;
  WriteLevel(dir.file("centre.dat"), WithCentrePiece());
  // The baseline: with no accepted-findings file the same level fails with 3, so the 0 below comes
  // from the file alone.
  ASSERT_EQ(RunCli({"check", "centre.dat", "--mode", "2"}, dir.path()).exitCode, 3);
  WriteText(dir.file("accepted-findings.txt"), kAccepted);

  // No option names the file here; it is picked up by its name beside the level.
  const CliRun check = RunCli({"check", "centre.dat", "--mode", "2", "--junit", "results.xml"}, dir.path());
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("accepted: 2 findings kept on purpose\n  cells row 64, columns 62-65\n"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("\nsymmetrical (2 accepted)\n"), std::string::npos) << check.out;
  EXPECT_EQ(ReadText(dir.file("results.xml")).find("<failure"), std::string::npos);

  // Detection has no mode to go by, yet the entries for "mirror 2 RYGB" apply once it settles on
  // that family, mode and owner order.
  const CliRun detect = RunCli({"check", "--detect", "centre.dat"}, dir.path());
  EXPECT_EQ(detect.exitCode, 0) << detect.out << detect.err;
  EXPECT_TRUE(detect.out.starts_with("centre.dat: mirror, + Both Axes, owners RYGB (2 accepted) · ")) << detect.out;

  // --no-accepted counts every finding; --accepted names another file.
  EXPECT_EQ(RunCli({"check", "centre.dat", "--mode", "2", "--no-accepted"}, dir.path()).exitCode, 3);
  // This file accepts the cells but not the object, so one stray object is left and the status
  // stays 3. The default file would have accepted both, which shows that --accepted replaces it.
  WriteText(dir.file("other.txt"), "centre.dat\tmirror 2 RYGB\tcells row 64, columns 62-65\n");
  const CliRun other = RunCli({"check", "centre.dat", "--mode", "2", "--accepted", "other.txt", "--json"}, dir.path());
  EXPECT_EQ(other.exitCode, 3);
  const nlohmann::json report = nlohmann::json::parse(other.out)[0];
  EXPECT_EQ(report["accepted"], nlohmann::json::array({"cells row 64, columns 62-65"}));
  EXPECT_EQ(report["counts"]["stray_objects"], 1);
  // Checked as something else, the entries do not apply.
  EXPECT_EQ(RunCli({"check", "centre.dat", "--mode", "0"}, dir.path()).exitCode, 3);
  // Compared after all the runs above, so a write by any of them would show here.
  EXPECT_EQ(ReadText(dir.file("accepted-findings.txt")), kAccepted) << "the command line never writes the file";
}

// The report passes the level too, and its page lists what it accepts apart.
TEST(CliAccepted, TheReportShowsTheAcceptedFindingsApart) {
  TempDir dir;
  WriteLevel(dir.file("centre.dat"), WithCentrePiece());
  WriteText(dir.file("accepted-findings.txt"), kAccepted);
  RunCli({"report", "centre.dat", "-o", "out", "--junit", "results.xml"}, dir.path());
  const std::string page = ReadText(dir.file("out/0001-centre.html"));
  EXPECT_NE(page.find("accepted: 2 findings kept on purpose"), std::string::npos) << page;
  EXPECT_NE(page.find("mirror, + Both Axes, owners RYGB (2 accepted)"), std::string::npos) << page;
  EXPECT_NE(ReadText(dir.file("out/index.html")).find(">symmetrical · "), std::string::npos);
  const std::string junit = ReadText(dir.file("results.xml"));
  EXPECT_EQ(junit.find("not symmetrical"), std::string::npos) << junit;
  // The same level and file, but with both findings counted again the report ends with 3.
  EXPECT_EQ(RunCli({"report", "centre.dat", "-o", "out2", "--no-accepted"}, dir.path()).exitCode, 3);
}

TEST(CliAccepted, AnAcceptedFindingNoLongerFoundWarnsAndFailsNothing) {
  TempDir dir;
  LevelImage level = WithCentrePiece();
  for (int c = 62; c <= 65; ++c) level.setHeight(64, c, 300);  // the raised cells are gone
  WriteLevel(dir.file("centre.dat"), level);
  WriteText(dir.file("accepted-findings.txt"), kAccepted);
  const CliRun run = RunCli({"check", "centre.dat", "--mode", "2"}, dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("warning: accepted-findings.txt line 2: centre.dat: accepted, but no longer found: cells row "
                         "64, columns 62-65"),
            std::string::npos)
      << run.err;
}

TEST(CliAccepted, ABrokenFileSaysWhichLine) {
  struct Case {
    std::string text;
    const char* said;
  };
  // One fault per case: spaces instead of tabs, an unknown mode, a row past the map, a folder in
  // the name, a control byte, and 300000 bytes against the limit of 262144. The second case starts
  // with a remark to show that the reported line number counts it.
  const Case cases[] = {
      {"centre.dat mirror 2 RYGB cells row 64, column 62\n", "line 1: a line is a level's file name"},
      {"# fine\ncentre.dat\tmirror 9 RYGB\tcells row 64, column 62\n", "line 2: \"mirror 9 RYGB\" is not a family"},
      {"centre.dat\tmirror 2 RYGB\tcells row 640, column 62\n", "line 1: \"cells row 640, column 62\" is no run"},
      {"levels/centre.dat\tmirror 2 RYGB\tobject 1\n", "line 1: \"levels/centre.dat\" is no level's file name"},
      {"centre.dat\tmirror 2 RYGB\tobject \x01\n", "line 1: holds a control character"},
      {std::string(300000, 'x') + "\n", "line 1: longer than 262144 bytes"},
  };
  for (const Case& test : cases) {
    TempDir dir;
    WriteLevel(dir.file("centre.dat"), WithCentrePiece());
    WriteText(dir.file("accepted-findings.txt"), test.text);
    const CliRun run = RunCli({"check", "centre.dat", "--mode", "2"}, dir.path());
    // A broken file ends with 1, not with the 3 of a level that is not symmetrical.
    EXPECT_EQ(run.exitCode, 1) << test.said;
    EXPECT_NE(run.err.find("accepted-findings.txt: " + std::string(test.said)), std::string::npos) << run.err;
  }
  TempDir dir;
  WriteLevel(dir.file("centre.dat"), WithCentrePiece());
  // A file named with --accepted has to exist, whereas a level without the default file is simply
  // checked with nothing accepted.
  const CliRun missing = RunCli({"check", "centre.dat", "--mode", "2", "--accepted", "none.txt"}, dir.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.txt: it does not exist"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tellurin::test
