// How the program names files: a file reached by two names is edited once,
// and names are shown so that a message stays one plain line.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliTestSupport.h"
#include "adjust/Rotate.h"

namespace tellurin::test {
namespace {

LevelImage RotatedOnce(const LevelImage& level) {
  LevelImage turned = level;
  // The source and the target are separate levels here. Default options mean one quarter turn
  // clockwise, the same turn that the command line makes without further options.
  RotateLevel(turned, level, RotateOptions{});
  return turned;
}

TEST(CliNames, AFileNamedTwiceIsEditedOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> levels;
    const char* note;
  };
  const Case cases[] = {
      {"same name twice", {"level.dat", "level.dat"}, "note: level.dat is named more than once; it was edited once\n"},
      {"two hard links",
       {"level.dat", "link.dat"},
       "note: link.dat is the same file as level.dat; it was edited once\n"},
      {"through the folder",
       {"level.dat", "./level.dat"},
       "note: ./level.dat is the same file as level.dat; it was edited once\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteLevel(dir.file("level.dat"), SampleLevel());
    // Only where it is named: a hard link makes the save write in place, which keeps the file's identity.
    for (const std::string& name : c.levels)
      if (name == "link.dat" && !std::filesystem::exists(dir.file(name)))
        std::filesystem::create_hard_link(dir.file("level.dat"), dir.file(name));
    // The names follow the options in the order of the case, which matters: the first name is the
    // one the output line uses, and the note is about the second.
    std::vector<std::string> args{"rotate", "--in-place"};
    args.insert(args.end(), c.levels.begin(), c.levels.end());

    const CliRun run = RunCli(args, dir.path());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, c.note);
    // A single line is expected for two names. A second turn would add another line and leave the
    // level turned by 180 degrees.
    EXPECT_EQ(run.out, "level.dat: rotated 90 degrees clockwise\n");
    EXPECT_TRUE(ReadLevel(dir.file("level.dat")) == RotatedOnce(SampleLevel())) << "turned more than once";
  }
}

TEST(CliNames, MessagesShowEachNameOnceOnOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* err;
  };
  // A control character is what makes a name appear in quotes: a newline becomes \n and the byte
  // 0x1B becomes \x1B. Quotes inside the name are escaped just when the name is quoted for such a
  // reason, so a name with quotes but no control characters is shown unchanged.
  const Case cases[] = {
      {"newline and escape",
       {"info", "a\nb\x1b[31m.dat"},
       "error: cannot open \"a\\nb\\x1B[31m.dat\": The file does not exist.\n"},
      {"quote in a quoted name",
       {"info", "\"x\"\t.dat"},
       "error: cannot open \"\\\"x\\\"\\t.dat\": The file does not exist.\n"},
      {"plain name stays plain",
       {"info", "it's \"here\".dat"},
       "error: cannot open it's \"here\".dat: The file does not exist.\n"},
      {"reason said once", {"info", "loop.dat"}, "error: cannot open loop.dat: Too many levels of symbolic links.\n"},
      {"missing folder, not a folder",
       {"rotate", "level.dat", "-o", "nofolder/"},
       "error: cannot save nofolder/: The folder does not exist.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteLevel(dir.file("level.dat"), SampleLevel());
    // The link's target is relative to its own folder, so it points at itself and opening it fails
    // with the system's error for too many links.
    std::filesystem::create_symlink("loop.dat", dir.file("loop.dat"));
    const CliRun run = RunCli(c.args, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.err);
    // Besides the two files made above nothing may appear, so the missing output folder must not
    // have been created.
    EXPECT_EQ(dir.entries(), (Names{"level.dat", "loop.dat"}));
  }
}

}  // namespace
}  // namespace tellurin::test
