// check --watch and balance --watch, run as a separate process: lines as
// files change, a level dropped into a folder named, and the end by Ctrl+C.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "CliTestSupport.h"
#include "ProgramStart.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

namespace fs = std::filesystem;

// The program watching, its output read as it comes.
class Watching {
 public:
  Watching(const std::vector<std::string>& args, const fs::path& dir)
      : out_(dir / ".watch-stdout"), err_(dir / ".watch-stderr") {
    pid_ = StartProgram(TELLURIN_CLI_PATH, args, {.out = out_.string(), .err = err_.string(), .workDir = dir.string()});
  }
  ~Watching() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      WaitForProgram(pid_);
    }
  }
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;

  // The whole lines printed so far.
  std::vector<std::string> lines() const {
    std::ifstream in(out_);
    std::vector<std::string> lines;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);)
      if (!split.eof() || text.ends_with('\n')) lines.push_back(line);
    return lines;
  }
  // Waits up to ten seconds for `count` lines.
  bool waitForLines(std::size_t count) const {
    for (int tick = 0; tick < 1000; ++tick) {
      if (lines().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Ctrl+C: the program's exit status.
  int interrupt() {
    ::kill(pid_, SIGINT);
    const int status = WaitForProgram(pid_);
    pid_ = -1;
    return status;
  }
  std::string err() const {
    std::ifstream in(err_);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  fs::path out_;
  fs::path err_;
  pid_t pid_ = -1;
};

// The line without its time, once the time was checked.
std::string Untimed(const std::string& line) {
  static const std::regex time(R"(^\d\d:\d\d:\d\d )");
  EXPECT_TRUE(std::regex_search(line, time)) << line;
  return line.size() > 9 ? line.substr(9) : line;
}

LevelImage Symmetrical() {
  LevelImage level = SampleLevel();
  EXPECT_TRUE(MirrorLevel(level, {.mode = 2}).ok);
  return level;
}

// What another program does: a new file renamed over the old one.
void SaveThroughTemporary(const fs::path& path, const LevelImage& level) {
  const fs::path temp = path.parent_path() / ("~" + path.filename().string() + ".tmp");
  WriteLevel(temp.string(), level);
  fs::rename(temp, path);
}

TEST(CliWatch, ReportsEachChangeAndNewLevelsInAFolderUntilCtrlC) {
  TempDir dir;
  WriteLevel(dir.file("LEVL0001.DAT"), SampleLevel());
  fs::create_directory(dir.path() / "pack");
  WriteLevel((dir.path() / "pack" / "LEVL0002.DAT").string(), Symmetrical());
  WriteBytes((dir.path() / "pack" / "NOTES.TXT").string(), {1, 2, 3});

  Watching watch({"check", "--watch", "--mode", "both", "LEVL0001.DAT", "pack"}, dir.path());
  ASSERT_TRUE(watch.waitForLines(2)) << watch.err();
  const std::string notSymmetrical = Untimed(watch.lines()[0]);
  EXPECT_TRUE(notSymmetrical.starts_with("LEVL0001.DAT: not symmetrical: ")) << notSymmetrical;
  EXPECT_EQ(Untimed(watch.lines()[1]), "pack/LEVL0002.DAT: symmetrical");

  WriteLevel(dir.file("LEVL0001.DAT"), Symmetrical());  // in place
  ASSERT_TRUE(watch.waitForLines(3));
  EXPECT_EQ(Untimed(watch.lines()[2]), "LEVL0001.DAT: symmetrical");

  // A touch is no change; the next rewrite is.
  fs::last_write_time(dir.file("LEVL0001.DAT"), fs::file_time_type::clock::now());
  SaveThroughTemporary(dir.path() / "LEVL0001.DAT", SampleLevel());
  ASSERT_TRUE(watch.waitForLines(4));
  EXPECT_EQ(Untimed(watch.lines()[3]), notSymmetrical);

  SaveThroughTemporary(dir.path() / "pack" / "LEVL0003.DAT", SampleLevel());
  ASSERT_TRUE(watch.waitForLines(5));
  EXPECT_EQ(Untimed(watch.lines()[4]), "pack/LEVL0003.DAT" + notSymmetrical.substr(notSymmetrical.find(':')));

  EXPECT_EQ(watch.interrupt(), 0);
  EXPECT_EQ(watch.lines().size(), 5u);
  EXPECT_EQ(watch.err(), "");
}

// One JSON object a line, the report's own with the time first; a short and a
// deleted file are reported as errors, and the watch goes on.
TEST(CliWatch, JsonLinesWithTheTimeFirst) {
  TempDir dir;
  WriteLevel(dir.file("LEVL0001.DAT"), SampleLevel());
  Watching watch({"balance", "--watch", "--json", "LEVL0001.DAT"}, dir.path());
  ASSERT_TRUE(watch.waitForLines(1)) << watch.err();

  WriteBytes(dir.file("LEVL0001.DAT"), Bytes(1024, 7));
  ASSERT_TRUE(watch.waitForLines(2));
  fs::remove(dir.file("LEVL0001.DAT"));
  ASSERT_TRUE(watch.waitForLines(3));
  WriteLevel(dir.file("LEVL0001.DAT"), SampleLevel());
  ASSERT_TRUE(watch.waitForLines(4));
  EXPECT_EQ(watch.interrupt(), 0);

  std::vector<nlohmann::ordered_json> lines;
  for (const std::string& line : watch.lines()) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.begin().key(), "time");
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), std::regex(R"(\d\d:\d\d:\d\d)")));
    EXPECT_EQ(line["path"], "LEVL0001.DAT");
  }
  EXPECT_TRUE(lines[0].contains("balanced"));
  EXPECT_EQ(lines[1]["error"], "The file is 1,024 bytes long; a level file has 192,137 bytes.");
  EXPECT_EQ(lines[2]["error"], "no longer on disk");
  EXPECT_EQ(lines[3]["balanced"], lines[0]["balanced"]);
}

TEST(CliWatch, DetectSaysHowALevelIsSymmetrical) {
  TempDir dir;
  WriteLevel(dir.file("LEVL0001.DAT"), Symmetrical());
  Watching watch({"check", "--detect", "--watch", "LEVL0001.DAT"}, dir.path());
  ASSERT_TRUE(watch.waitForLines(1)) << watch.err();
  EXPECT_TRUE(Untimed(watch.lines()[0]).starts_with("LEVL0001.DAT: symmetrical as ")) << watch.lines()[0];
  EXPECT_EQ(watch.interrupt(), 0);
}

TEST(CliWatch, RefusesWhatItCannotWatch) {
  TempDir dir;
  EXPECT_EQ(RunCli({"check", "--watch", "--mode", "2", "--junit", "r.xml", "LEVL0001.DAT"}, dir.path()).exitCode, 2);
  const CliRun missingFolder = RunCli({"balance", "--watch", "gone/LEVL0001.DAT"}, dir.path());
  EXPECT_EQ(missingFolder.exitCode, 1);
  EXPECT_NE(missingFolder.err.find("cannot watch gone"), std::string::npos) << missingFolder.err;
}

}  // namespace
}  // namespace tellurin::test
