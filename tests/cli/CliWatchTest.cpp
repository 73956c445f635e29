// check --watch and balance --watch, run as a separate process: lines as
// files change, a level dropped into a folder named, and the end by Ctrl+C.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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
  Watching(const std::vector<std::string>& args, const fs::path& dir, const std::string& program = TELLURIN_CLI_PATH)
      : out_(dir / ".watch-stdout"), err_(dir / ".watch-stderr") {
    pid_ = StartProgram(program, args, {.out = out_.string(), .err = err_.string(), .workDir = dir.string()});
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
  // Ctrl+C (or another signal): the program's exit status.
  int interrupt(int signal = SIGINT) {
    ::kill(pid_, signal);
    const int status = WaitForProgram(pid_);
    pid_ = -1;
    return status;
  }
  // The exit status once the program ended on its own within `limit`, or nothing (it is then ended).
  std::optional<int> endsWithin(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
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

// A folder deleted and made anew, or moved away and made anew (a checkout, a
// pack unpacked again), is watched again, whether it or a file in it was named.
TEST(CliWatch, FollowsAFolderThatComesBack) {
  for (const bool moved : {false, true}) {
    for (const char* named : {"pack", "pack/LEVL0001.DAT"}) {
      SCOPED_TRACE(std::string(named) + (moved ? ", moved away" : ", deleted"));
      TempDir dir;
      const fs::path pack = dir.path() / "pack";
      fs::create_directory(pack);
      WriteLevel((pack / "LEVL0001.DAT").string(), Symmetrical());
      Watching watch({"check", "--watch", "--mode", "2", named}, dir.path());
      ASSERT_TRUE(watch.waitForLines(1)) << watch.err();

      if (moved) {
        fs::rename(pack, dir.path() / "old-pack");
      } else {
        fs::remove_all(pack);
      }
      ASSERT_TRUE(watch.waitForLines(2));
      EXPECT_EQ(Untimed(watch.lines()[1]), "pack/LEVL0001.DAT: no longer on disk");

      fs::create_directory(pack);
      WriteLevel((pack / "LEVL0001.DAT").string(), SampleLevel());
      ASSERT_TRUE(watch.waitForLines(3)) << watch.err();
      EXPECT_TRUE(Untimed(watch.lines()[2]).starts_with("pack/LEVL0001.DAT: not symmetrical")) << watch.lines()[2];
      // And changes after that, and new levels where a folder was named.
      WriteLevel((pack / "LEVL0001.DAT").string(), Symmetrical());
      ASSERT_TRUE(watch.waitForLines(4)) << watch.err();
      EXPECT_EQ(Untimed(watch.lines()[3]), "pack/LEVL0001.DAT: symmetrical");
      if (std::string(named) == "pack") {
        WriteLevel((pack / "LEVL0002.DAT").string(), Symmetrical());
        ASSERT_TRUE(watch.waitForLines(5)) << watch.err();
        EXPECT_EQ(Untimed(watch.lines()[4]), "pack/LEVL0002.DAT: symmetrical");
      }
      EXPECT_EQ(watch.interrupt(), 0);
      EXPECT_EQ(watch.err(), "");
    }
  }
}

// A level reached through a symbolic link is checked again when the file the
// link names changes, in place or replaced, in a folder of its own.
TEST(CliWatch, FollowsTheFileALinkNames) {
  TempDir dir;
  fs::create_directory(dir.path() / "store");
  fs::create_directory(dir.path() / "pack");
  const fs::path stored = dir.path() / "store" / "level.dat";
  WriteLevel(stored.string(), Symmetrical());
  fs::create_symlink("../store/level.dat", dir.path() / "pack" / "LEVL0001.DAT");
  Watching watch({"check", "--watch", "--mode", "2", "pack"}, dir.path());
  ASSERT_TRUE(watch.waitForLines(1)) << watch.err();
  EXPECT_EQ(Untimed(watch.lines()[0]), "pack/LEVL0001.DAT: symmetrical");

  WriteLevel(stored.string(), SampleLevel());  // in place
  ASSERT_TRUE(watch.waitForLines(2)) << watch.err();
  EXPECT_TRUE(Untimed(watch.lines()[1]).starts_with("pack/LEVL0001.DAT: not symmetrical")) << watch.lines()[1];
  SaveThroughTemporary(stored, Symmetrical());  // replaced
  ASSERT_TRUE(watch.waitForLines(3)) << watch.err();
  EXPECT_EQ(Untimed(watch.lines()[2]), "pack/LEVL0001.DAT: symmetrical");
  EXPECT_EQ(watch.interrupt(), 0);
}

// Many levels: each is known by its file's identity, so the first line comes
// as soon as a check of them all would give it, and a signal ends the
// start-up at once. (Empty levels, as sparse files: they take no room.)
TEST(CliWatch, StartsOnManyLevelsInLinearTimeAndHearsASignal) {
  TempDir dir;
  const fs::path pack = dir.path() / "pack";
  fs::create_directory(pack);
  constexpr int kLevels = 3000;
  for (int i = 0; i < kLevels; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "LEVL%04d.DAT", i);
    std::ofstream(pack / name).close();
    fs::resize_file(pack / name, kLevelSize);
  }
  const auto start = std::chrono::steady_clock::now();
  Watching watch({"check", "--watch", "--mode", "2", "pack"}, dir.path());
  ASSERT_TRUE(watch.waitForLines(1)) << watch.err();
  // Seen: 20 s before each level was compared with every other; 1 s after.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  EXPECT_EQ(watch.interrupt(SIGTERM), 0);
  EXPECT_LT(watch.lines().size(), static_cast<std::size_t>(kLevels)) << "the signal was heard only at the end";
}

// `check --watch | head -1`: once the reader has gone the watch ends, without
// waiting for a change to write a line that nobody reads.
TEST(CliWatch, EndsWhenItsReaderHasGone) {
  TempDir dir;
  WriteLevel(dir.file("LEVL0001.DAT"), Symmetrical());
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);  // the program holds no end but its stdout
  const pid_t pid = StartProgram(TELLURIN_CLI_PATH, {"check", "--watch", "--mode", "2", "LEVL0001.DAT"},
                                 {.outFd = ends[1], .workDir = dir.path().string()});
  ::close(ends[1]);
  char first[64] = {};
  EXPECT_GT(::read(ends[0], first, sizeof first - 1), 0);
  EXPECT_NE(std::string(first).find("LEVL0001.DAT: symmetrical"), std::string::npos) << first;
  ::close(ends[0]);
  const auto start = std::chrono::steady_clock::now();
  int status = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) == pid) {
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (status == -1) {
    ::kill(pid, SIGKILL);
    WaitForProgram(pid);
  }
  EXPECT_EQ(status, 1) << "still watching, or ended otherwise, after its reader had gone";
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
