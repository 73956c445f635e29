// The command-line program when the system gets in its way: a file-size limit,
// an interruption in the middle of a batch, stdout that takes nothing more,
// and a folder on a read-only file system.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ProgramRun.h"
#include "adjust/Rotate.h"

namespace tellurin {
namespace {

using namespace test;

// Each test fills a scratch folder, starts the program through RunProgram with one disturbance set
// up in a ProgramSetup, and then checks the exit status and the exact messages. The batch tests
// also record file contents or folder entries before the run, so that a half-written level or a
// leftover file shows as a difference. Where a signal stops a run, the tests don't know in advance
// how far it gets: they read that from the program's own output and check the rest against it.
class ProgramFault : public ScratchFolder {};

// The level as a successful rotate with default options leaves it. The result starts as a copy, so
// RotateLevel reads from an untouched source while it fills another image.
LevelImage Rotated(const LevelImage& level) {
  LevelImage turned = level;
  RotateLevel(turned, level, RotateOptions{});
  return turned;
}

TEST_F(ProgramFault, AFileSizeLimitFailsEachLevelAndNeverEndsTheBatch) {
  struct Level {
    const char* name;
    std::size_t size;
    bool hardLinked;  // written in place rather than through a new file
  };
  // Every size is above the 100,000-byte limit, the smallest being 192,137 bytes, so no save can
  // succeed. Linked and plain files alternate, so that a failure of either kind is followed by
  // another level the batch must still try.
  const Level levels[] = {
      {"linked.DAT", kLevelSize + 50000, true},
      {"plain.DAT", kLevelSize, false},
      {"linked-exact.DAT", kLevelSize, true},
      {"tail.DAT", kLevelSize + 50000, false},
  };
  std::vector<std::string> args{"rotate", "--in-place"};
  std::map<std::string, Bytes> before;
  for (const Level& level : levels) {
    const std::string path = at(level.name).string();
    // The map grows only after this write, so the pattern seeds run 0, 1, 2, 3.
    writeBytes(path, patternBytes(level.size, static_cast<unsigned>(before.size())));
    if (level.hardLinked) fs::create_hard_link(path, path + ".link");
    before[path] = readBytes(path);
    args.push_back(path);
  }
  // Taken after the hard links are made, so they count as expected entries.
  const std::vector<std::string> entries = entriesOf(dir());

  ProgramSetup setup;
  setup.fileSizeLimit = 100000;
  // SIGXFSZ keeps its inherited action, which by default ends the process. A program that did not
  // deal with it would die at the first level with 128 + the signal instead of status 1.
  setup.ignoreFileSizeSignal = false;  // the program's own business
  const ProgramRun run = RunProgram(args, setup);

  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  for (const auto& [path, bytes] : before) {
    SCOPED_TRACE(path);
    // Looked for once per path: a batch that gave up after its first failure would lack the later
    // messages.
    EXPECT_NE(run.err.find("error: cannot save " + path + ": The file cannot be written: File too large.\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(readBytes(path) == bytes) << "the level changed";
  }
  EXPECT_EQ(entriesOf(dir()), entries) << "a temporary file was left behind";
}

TEST_F(ProgramFault, AnInterruptedBatchFinishesTheLevelAtHandAndReportsWhatItDid) {
  constexpr int kLevels = 40;
  // A hang-up (a closed terminal, a lost ssh session) is a stop like SIGTERM.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const fs::path folder = at("signal" + std::to_string(signal));
    fs::create_directory(folder);
    std::vector<std::string> args{"rotate", "--in-place"};
    std::map<std::string, LevelImage> levels;
    for (int i = 0; i < kLevels; ++i) {
      const std::string path = (folder / ("LEVL" + std::to_string(1000 + i) + ".DAT")).string();
      levels[path] = patternImage(static_cast<unsigned>(i));
      writeBytes(path, imageBytes(levels[path]));
      args.push_back(path);
    }
    const std::vector<std::string> entries = entriesOf(folder);

    ProgramSetup setup;
    setup.signalAfterFirstLine = signal;
    const ProgramRun run = RunProgram(args, setup);

    EXPECT_EQ(run.status, 128 + signal) << run.err;
    EXPECT_EQ(entriesOf(folder), entries) << "a temporary file was left behind";
    // Every level reported was turned; every other one is as it was.
    std::set<std::string> reported;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t colon = line.rfind(": rotated 90 degrees clockwise");
      ASSERT_NE(colon, std::string::npos) << line;
      reported.insert(line.substr(0, colon));
    }
    EXPECT_GE(reported.size(), 1u);
    EXPECT_LT(reported.size(), static_cast<std::size_t>(kLevels)) << "the signal came after the whole batch";
    for (const auto& [path, level] : levels) {
      const Bytes expected = imageBytes(reported.count(path) ? Rotated(level) : level);
      EXPECT_TRUE(readBytes(path) == expected)
          << path << (reported.count(path) ? " was reported" : " was not reported");
    }
  }
}

std::string readText(const fs::path& path) {
  const Bytes bytes = readBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A run stopped part-way says how far it got, on stderr, in its summary and
// on its page, and its JUnit results list the levels it did not reach as
// skipped, so that a stopped CI job cannot pass for a complete one.
TEST_F(ProgramFault, AStoppedRunSaysHowFarItGot) {
  constexpr int kLevels = 40;
  struct Case {
    std::vector<std::string> command;
    int signal;
    bool waitForStderr;  // the report prints nothing on stdout before its end: an unreadable level starts it
  };
  const Case cases[] = {
      {{"check", "--detect"}, SIGTERM, false},
      {{"balance"}, SIGINT, false},
      {{"report", "-o", at("report").string()}, SIGINT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command[0]);
    std::vector<std::string> args = c.command;
    args.insert(args.end(), {"--junit", at("results.xml").string()});
    for (int i = 0; i < kLevels; ++i) {
      const std::string path = at("LEVL" + std::to_string(1000 + i) + ".DAT").string();
      writeBytes(path, i == 1 ? Bytes(100) : imageBytes(patternImage(static_cast<unsigned>(i))));
      args.push_back(path);
    }
    ProgramSetup setup;
    setup.signalAfterFirstLine = c.signal;
    setup.firstLineOnStderr = c.waitForStderr;
    const ProgramRun run = RunProgram(args, setup);

    EXPECT_EQ(run.status, 128 + c.signal) << run.err;
    const std::string junit = readText(at("results.xml"));
    const std::size_t skipped = Count(junit, "<skipped ");
    ASSERT_GT(skipped, 0u) << "the signal came after the whole run";
    const std::string stopped =
        "stopped after " + std::to_string(kLevels - skipped) + " of " + std::to_string(kLevels) + " levels";
    EXPECT_NE(run.err.find("note: " + stopped + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(Count(junit, "<testcase "), static_cast<std::size_t>(kLevels));
    EXPECT_NE(junit.find(" skipped=\"" + std::to_string(skipped) + "\""), std::string::npos) << junit;
    EXPECT_NE(junit.find("name=\"" + at("LEVL" + std::to_string(1000 + kLevels - 1) + ".DAT").string() +
                         "\">\n      <skipped"),
              std::string::npos);
    if (c.command[0] == "report") {
      EXPECT_NE(run.out.find("index.html: " + stopped + ": "), std::string::npos) << run.out;
      EXPECT_NE(readText(at("report/index.html")).find(stopped), std::string::npos);
    }
  }
}

TEST_F(ProgramFault, OutputThatCannotBeWrittenIsAFailure) {
  writeBytes(at("LEVL.DAT"), patternBytes(kLevelSize, 1));
  {
    SCOPED_TRACE("a full device");
    ProgramSetup setup;
    // Opening this device works, but every write to it fails with ENOSPC.
    setup.stdoutTo = "/dev/full";
    const ProgramRun run = RunProgram({"info", at("LEVL.DAT").string()}, setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: cannot write the output: No space left on device\n");
  }
  {
    SCOPED_TRACE("a report cut short by the file-size limit");
    std::vector<std::string> args{"info", "--json"};
    // The same level a hundred times over, to make the JSON outgrow the 4,096 bytes allowed.
    for (int i = 0; i < 100; ++i) args.push_back(at("LEVL.DAT").string());
    ProgramSetup setup;
    setup.stdoutTo = at("report.json").string();
    setup.fileSizeLimit = 4096;
    setup.ignoreFileSizeSignal = false;
    const ProgramRun run = RunProgram(args, setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: cannot write the output: File too large\n");
    EXPECT_LE(fs::file_size(at("report.json")), 4096u);
  }
}

// With too few file descriptors to read a folder, --watch says so rather than
// taking the folder for an empty one.
TEST_F(ProgramFault, AWatchedFolderThatCannotBeReadIsAnError) {
#if defined(TELLURIN_SANITIZED)
  // UndefinedBehaviorSanitizer tests memory through a pipe of its own: with
  // four descriptors that pipe fails first, and it reports a fault that is none.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  fs::create_directory(at("pack"));
  writeBytes(at("pack/LEVL0001.DAT"), patternBytes(kLevelSize, 4));
  ProgramSetup setup;
  setup.inChild = [] {
    // stdin, stdout, stderr and one more: the watch's own; none left for the folder.
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    const rlimit four{4, 4};
    if (::setrlimit(RLIMIT_NOFILE, &four) != 0) ::_exit(125);
  };
  const ProgramRun run = RunProgram({"check", "--watch", "--mode", "2", at("pack").string()}, setup);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: cannot read the folder " + at("pack").string() + ": Too many open files\n");
}

// A level that is writable itself, on a file system mounted read-only: the
// message names the file system, not the file.
TEST_F(ProgramFault, ALevelOnAReadOnlyFileSystemSaysSo) {
  if (!runningAsRoot()) GTEST_SKIP() << "mounting a read-only file system needs an administrator";
  fs::create_directory(at("pack"));
  const std::string folder = at("pack").string();
  const std::string level = folder + "/LEVL0001.DAT";
  writeBytes(level, patternBytes(kLevelSize, 3));

  ProgramSetup setup;
  // The folder bound read-only onto itself, in a mount namespace of the program's own.
  setup.inChild = [folder] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ::_exit(125);
    }
  };
  const ProgramRun run = RunProgram({"rotate", "--in-place", level}, setup);
  if (run.status == 125) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "error: cannot save " + level + ": The file system it is on is read-only.\n");
  EXPECT_TRUE(readBytes(level) == patternBytes(kLevelSize, 3));
}

TEST_F(ProgramFault, ANewFileOnAReadOnlyFileSystemSaysSo) {
  if (!runningAsRoot()) GTEST_SKIP() << "mounting a read-only file system needs an administrator";
  writeBytes(at("LEVL.DAT"), patternBytes(kLevelSize, 2));
  fs::create_directory(at("readonly"));
  const std::string mountPoint = at("readonly").string();
  const std::string target = mountPoint + "/NEW.DAT";

  ProgramSetup setup;
  // In a mount namespace of the program's own, gone when it ends.
  setup.inChild = [mountPoint] {
    // The order matters: first a separate namespace, then private propagation, so that the tmpfs
    // mounted last does not spread to the system's other mounts. It covers only the empty folder,
    // leaving LEVL.DAT readable.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0) {
      ::_exit(125);
    }
  };
  const ProgramRun run = RunProgram({"rotate", at("LEVL.DAT").string(), "-o", target}, setup);
  // 125 comes from the setup above; RunProgram itself uses 126 and 127, so a program that fails to
  // start is not mistaken for a missing privilege.
  if (run.status == 125) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "error: cannot save " + target + ": The folder cannot be written: Read-only file system.\n");

  // Pictures too name the folder, not a file that does not exist.
  for (const char* picture : {"land.png", "north.png"}) {
    SCOPED_TRACE(picture);
    const std::string out = mountPoint + "/" + picture;
    const bool heights = std::string(picture) == "land.png";
    const std::vector<std::string> args =
        heights ? std::vector<std::string>{"heights", "export", at("LEVL.DAT").string(), "-o", out}
                : std::vector<std::string>{"render", at("LEVL.DAT").string(), "-o", out};
    // The setup runs again in each child, so every picture gets a fresh read-only mount.
    const ProgramRun written = RunProgram(args, setup);
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(written.err, "error: cannot write " + out + ": The folder cannot be written: Read-only file system.\n");
  }
}

}  // namespace
}  // namespace tellurin
