// report writes only its own files, each as a new entry of its folder: a link
// found under one of its names is replaced, never written through, and a level
// is never replaced, whatever name or link leads to it.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliTestSupport.h"

namespace tellurin::test {
namespace {

namespace fs = std::filesystem;

class CliReportFiles : public testing::Test {
 protected:
  void SetUp() override {
    level = BytesOf(SampleLevel());
    WriteBytes(dir.file("a.DAT"), level);
  }
  std::set<std::string> entriesOf(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / folder))
      names.insert(entry.path().filename().string());
    return names;
  }
  TempDir dir;
  Bytes level;
};

// What a link at an output name led to stays as it was; the name becomes the report's own file.
TEST_F(CliReportFiles, ALinkAtAnOutputNameIsReplacedNotWrittenThrough) {
  const Bytes precious(5000, 0x5A);
  WriteBytes(dir.file("precious.DAT"), precious);
  WriteBytes(dir.file("precious2.DAT"), precious);
  fs::create_directory(dir.path() / "R");
  fs::create_symlink("../precious.DAT", dir.path() / "R" / "report.css");
  fs::create_hard_link(dir.path() / "precious2.DAT", dir.path() / "R" / "0001-a.html");
  fs::create_symlink("../precious.DAT", dir.path() / "R" / "0001-a-north.png");

  const CliRun run = RunCli({"report", "a.DAT", "-o", "R"}, dir.path());
  EXPECT_EQ(run.exitCode, 3) << run.err;  // the sample level is neither symmetrical nor balanced
  EXPECT_EQ(ReadBytes(dir.file("precious.DAT")), precious);
  EXPECT_EQ(ReadBytes(dir.file("precious2.DAT")), precious);
  for (const char* name : {"report.css", "0001-a.html", "0001-a-north.png"}) {
    SCOPED_TRACE(name);
    const fs::path written = dir.path() / "R" / name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
    EXPECT_EQ(fs::hard_link_count(written), 1u);
    EXPECT_NE(ReadBytes(written.string()), precious);
  }
}

// A level whose file is one of the report's files, through a symbolic link, a
// hard link or a linked folder, is refused before anything is written.
TEST_F(CliReportFiles, ALevelReachedThroughALinkIsNeverReplaced) {
  struct Case {
    const char* how;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"symbolic link to the page", {"report", "sym.DAT", "-o", "F"}},
      {"hard link to the page", {"report", "hard.DAT", "-o", "F"}},
      {"the page through a linked folder", {"report", "L/index.html", "-o", "F"}},
      {"a picture of another level through a linked folder", {"report", "a.DAT", "L/0001-a-north.png", "-o", "F"}},
  };
  fs::create_directory(dir.path() / "F");
  fs::create_symlink("F", dir.path() / "L");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WriteBytes(dir.file("F/index.html"), level);
    WriteBytes(dir.file("F/0001-a-north.png"), level);
    fs::remove(dir.path() / "sym.DAT");
    fs::remove(dir.path() / "hard.DAT");
    fs::create_symlink("F/index.html", dir.path() / "sym.DAT");
    fs::create_hard_link(dir.path() / "F" / "index.html", dir.path() / "hard.DAT");
    const std::set<std::string> before = entriesOf("F");

    const CliRun run = RunCli(c.args, dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("it is one of the levels to report"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(dir.file("F/index.html")), level);
    EXPECT_EQ(ReadBytes(dir.file("F/0001-a-north.png")), level);
    EXPECT_EQ(entriesOf("F"), before) << "something was written";
  }
}

// The results file may not be one of the report's own files, by name or by link.
TEST_F(CliReportFiles, JunitIsNeverOneOfTheReportsFiles) {
  fs::create_directory(dir.path() / "R");
  WriteBytes(dir.file("R/report.css"), Bytes(10, 1));
  fs::create_hard_link(dir.path() / "R" / "report.css", dir.path() / "style-link.css");
  fs::create_symlink("R", dir.path() / "RL");
  for (const char* junit : {"R/index.html", "R/../R/0001-a.html", "RL/0001-a-small.png", "style-link.css"}) {
    SCOPED_TRACE(junit);
    const CliRun run = RunCli({"report", "a.DAT", "-o", "R", "--junit", junit}, dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("is one of the report's own files"), std::string::npos) << run.err;
    EXPECT_EQ(entriesOf("R"), std::set<std::string>{"report.css"}) << "something was written";
  }
  // Beside the report it is fine.
  const CliRun run = RunCli({"report", "a.DAT", "-o", "R", "--junit", "R/results.xml"}, dir.path());
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(fs::exists(dir.path() / "R" / "results.xml"));
}

// Every file the program makes takes its own folder entry: a picture, a
// height map or a results file named through a link never lands in the file
// the link leads to.
TEST_F(CliReportFiles, PicturesHeightsAndResultsNeverWriteThroughALink) {
  const Bytes precious(3000, 0x33);
  const std::vector<std::vector<std::string>> commands = {
      {"render", "a.DAT", "-o", "out.png"},
      {"heights", "export", "a.DAT", "-o", "out.png"},
      {"check", "a.DAT", "--detect", "--junit", "out.png"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    WriteBytes(dir.file("precious.DAT"), precious);
    fs::remove(dir.path() / "out.png");
    fs::create_symlink("precious.DAT", dir.path() / "out.png");
    const CliRun run = RunCli(command, dir.path());
    EXPECT_NE(run.exitCode, 1) << run.err;
    EXPECT_EQ(ReadBytes(dir.file("precious.DAT")), precious);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "out.png")));
  }
}

TEST_F(CliReportFiles, AnOutputFolderThatIsADanglingLinkSaysSo) {
  fs::create_symlink("missing/place", dir.path() / "dangling");
  const CliRun run = RunCli({"report", "a.DAT", "-o", "dangling"}, dir.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("'dangling' is a symbolic link to 'missing/place', which does not exist"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace tellurin::test
