// Wrong usage ends with status 2 and touches no file; help ends with status 0.

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "ProgramStart.h"

namespace tellurin::test {
namespace {

// One wrong command line; the name appears only in the failure message.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;  // "LEVEL" stands for a valid level file in the work folder
};

// Works on its own copy, so the table keeps its "LEVEL" entries. Only an argument that is exactly
// "LEVEL" is replaced, and the bare file name is enough because the program runs in the work
// folder.
std::vector<std::string> WithLevel(std::vector<std::string> args) {
  for (auto& arg : args)
    if (arg == "LEVEL") arg = "level.dat";
  return args;
}

// Every case must be refused before any work is done: status 2, a message on stderr, nothing on
// stdout, and the folder left as it was.
TEST(CliUsage, WrongArgumentsEndWithStatusTwoAndWriteNothing) {
  // A new case should hold one mistake and be valid otherwise, or another error could give the
  // status 2. Several sit right at a limit: seed 4294967296 is 2^32, one more than 32 bits hold.
  // Regions are row, column, row, column: "20,0,10,10" has its rows reversed (20 to 10), "0,9,5,8"
  // only its columns (9 to 8). Where an option follows -o, it must not be taken as the name of the
  // output.
  const UsageCase cases[] = {
      {"no subcommand", {}},
      {"unknown subcommand", {"flip", "LEVEL"}},
      {"unknown option", {"info", "LEVEL", "--verbose"}},
      {"missing level", {"info"}},
      {"mirror two levels to one output", {"mirror", "LEVEL", "LEVEL", "--mode", "2", "-o", "out.dat"}},
      {"turn two levels to one output", {"turn", "LEVEL", "LEVEL", "--mode", "2", "-o", "out.dat"}},
      {"rotate two levels to one output", {"rotate", "LEVEL", "LEVEL", "-o", "out.dat"}},
      {"move two levels to one output", {"move", "LEVEL", "LEVEL", "--dir", "up", "-o", "out.dat"}},
      {"render two levels to one picture", {"render", "LEVEL", "LEVEL", "-o", "view.png"}},
      {"render two levels to a missing folder", {"render", "LEVEL", "LEVEL", "-o", "pictures"}},
      {"render with a format and a picture name", {"render", "LEVEL", "-o", "view.png", "--format", "bmp"}},
      {"render to a folder as gif", {"render", "LEVEL", "-o", ".", "--format", "gif"}},
      {"render without output", {"render", "LEVEL"}},
      {"render to a jpeg", {"render", "LEVEL", "-o", "view.jpg"}},
      {"render to a name without extension", {"render", "LEVEL", "-o", "view"}},
      {"render to a name ending in bmp without a dot", {"render", "LEVEL", "-o", "viewbmp"}},
      {"render mode 6", {"render", "LEVEL", "-o", "view.png", "--mode", "6"}},
      {"render mode -1", {"render", "LEVEL", "-o", "view.png", "--mode", "-1"}},
      {"render east view", {"render", "LEVEL", "-o", "view.png", "--view", "east"}},
      {"mirror without mode", {"mirror", "LEVEL", "-o", "out.dat"}},
      {"mirror without target", {"mirror", "LEVEL", "--mode", "2"}},
      {"mirror with both targets", {"mirror", "LEVEL", "--mode", "2", "-o", "out.dat", "--in-place"}},
      {"mirror to an option taken for a name", {"mirror", "LEVEL", "--mode", "2", "-o", "--in-place"}},
      {"rotate to -o", {"rotate", "LEVEL", "-o", "-o"}},
      {"render to an option taken for a name", {"render", "LEVEL", "-o", "--view"}},
      {"heights export to an option", {"heights", "export", "LEVEL", "-o", "--format"}},
      {"mirror mode word unknown", {"mirror", "LEVEL", "--mode", "sideways", "-o", "out.dat"}},
      {"mirror mode 12", {"mirror", "LEVEL", "--mode", "12", "-o", "out.dat"}},
      {"mirror three owners", {"mirror", "LEVEL", "--mode", "2", "--owners", "RYG", "-o", "out.dat"}},
      {"mirror five owners", {"mirror", "LEVEL", "--mode", "2", "--owners", "RYGBR", "-o", "out.dat"}},
      {"mirror owner letter X", {"mirror", "LEVEL", "--mode", "2", "--owners", "RYGX", "-o", "out.dat"}},
      {"mirror region off the map", {"mirror", "LEVEL", "--mode", "2", "--region", "0,0,128,10", "-o", "out.dat"}},
      {"turn region rows reversed", {"turn", "LEVEL", "--mode", "2", "--region", "20,0,10,10", "-o", "out.dat"}},
      {"mirror region columns reversed", {"mirror", "LEVEL", "--mode", "0", "--region", "0,9,5,8", "-o", "out.dat"}},
      {"mirror region of three numbers", {"mirror", "LEVEL", "--mode", "0", "--region", "0,0,5", "-o", "out.dat"}},
      {"mirror region negative", {"mirror", "LEVEL", "--mode", "0", "--region", "-1,0,5,5", "-o", "out.dat"}},
      {"mirror region minus zero", {"mirror", "LEVEL", "--mode", "0", "--region", "-0,0,5,5", "-o", "out.dat"}},
      {"mirror region plus zero", {"mirror", "LEVEL", "--mode", "0", "--region", "0,+0,5,5", "-o", "out.dat"}},
      {"mirror region with a space", {"mirror", "LEVEL", "--mode", "0", "--region", "0, 0,5,5", "-o", "out.dat"}},
      {"check region with detect", {"check", "LEVEL", "--detect", "--region", "0,0,5,5"}},
      {"check region off the map", {"check", "LEVEL", "--mode", "1", "--region", "0,0,5,200"}},
      {"rotate without target", {"rotate", "LEVEL"}},
      {"sample without target", {"sample"}},
      {"sample to an empty name", {"sample", "-o", ""}},
      {"sample to an option", {"sample", "-o", "--seed"}},
      {"sample seed below 0", {"sample", "-o", "out.dat", "--seed", "-1"}},
      {"sample seed past 32 bits", {"sample", "-o", "out.dat", "--seed", "4294967296"}},
      {"sample seed a word", {"sample", "-o", "out.dat", "--seed", "seven"}},
      {"sample with a level", {"sample", "LEVEL", "-o", "out.dat"}},
      {"rotate no turns", {"rotate", "LEVEL", "--turns", "0", "-o", "out.dat"}},
      {"rotate four turns", {"rotate", "LEVEL", "--turns", "4", "-o", "out.dat"}},
      {"rotate turns not a number", {"rotate", "LEVEL", "--turns", "two", "-o", "out.dat"}},
      {"move without direction", {"move", "LEVEL", "-o", "out.dat"}},
      {"move north", {"move", "LEVEL", "--dir", "north", "-o", "out.dat"}},
      {"move step 3", {"move", "LEVEL", "--dir", "up", "--step", "3", "-o", "out.dat"}},
      {"move step 128", {"move", "LEVEL", "--dir", "up", "--step", "128", "-o", "out.dat"}},
      {"move step 0", {"move", "LEVEL", "--dir", "up", "--step", "0", "-o", "out.dat"}},
      {"move without target", {"move", "LEVEL", "--dir", "up"}},
      {"move empty step", {"move", "LEVEL", "--dir", "up", "--step", "", "--in-place"}},
      {"rotate empty turns", {"rotate", "LEVEL", "--turns", "", "--in-place"}},
      {"rotate to an empty name", {"rotate", "LEVEL", "-o", ""}},
      {"mirror to an empty name", {"mirror", "LEVEL", "--mode", "2", "--output", ""}},
      {"render to an empty name", {"render", "LEVEL", "-o", ""}},
      {"turn without mode", {"turn", "LEVEL", "-o", "out.dat"}},
      {"turn without target", {"turn", "LEVEL", "--mode", "2"}},
      {"turn with both targets", {"turn", "LEVEL", "--mode", "2", "-o", "out.dat", "--in-place"}},
      {"turn mode 6", {"turn", "LEVEL", "--mode", "6", "--in-place"}},
      {"turn owner letter X", {"turn", "LEVEL", "--mode", "0", "--owners", "XRYG", "--in-place"}},
      {"check without mode", {"check", "LEVEL"}},
      {"check bad owners", {"check", "LEVEL", "--mode", "2", "--owners", "1234"}},
  };

  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps a file wrongly written by one from failing those after
    // it.
    TempDir dir;
    WriteLevel(dir.file("level.dat"), SampleLevel());
    // Taken from the disk before the run, to show afterwards that the cases with --in-place left
    // the level alone.
    const Bytes before = ReadBytes(dir.file("level.dat"));

    const CliRun run = RunCli(WithLevel(c.args), dir.path());

    // Status 2 sets wrong usage apart from work that failed (1) and from a check that found
    // differences (3).
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    // The wording differs from case to case, so here it is enough that there is a message.
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(run.out, "");
    // Catches out.dat and the pictures, and also the folder "pictures", which must not be created
    // for a command that is refused.
    EXPECT_EQ(dir.entries(), (Names{"level.dat"}));
    EXPECT_EQ(ReadBytes(dir.file("level.dat")), before);
  }
}

// A mistyped command is named with the one it most likely meant.
TEST(CliUsage, AnUnknownCommandGetsTheClosestOne) {
  // The first three are near a real command: two letters swapped, one left out, and a capital
  // letter. "flip" is near none, so the answer lists all the commands; that text has to be
  // extended when a command is added.
  const std::pair<const char*, const char*> cases[] = {
      {"mirorr", "unknown command 'mirorr'; did you mean 'mirror'?"},
      {"chek", "unknown command 'chek'; did you mean 'check'?"},
      {"Report", "unknown command 'Report'; did you mean 'report'?"},
      {"flip",
       "unknown command 'flip'; the commands are render, info, mirror, turn, rotate, move, check, balance, "
       "report, heights and sample"},
  };
  // One folder serves all the words and no level.dat is put in it, so the command word must be
  // judged before the level is opened.
  TempDir dir;
  for (const auto& [word, says] : cases) {
    const CliRun run = RunCli({word, "level.dat"}, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    // The whole of stderr is compared, so no usage text or second line may follow the message.
    EXPECT_EQ(run.err, "error: " + std::string(says) + "\n");
  }
}

TEST(CliUsage, HelpEndsWithStatusZeroAndDescribesTheCommand) {
  // Each entry pairs the arguments with texts that must occur somewhere in the help. Order and
  // layout are left free, so the help can be reworded as long as the options and the examples
  // stay. In the last entry mirror lacks its level, mode and target, which without -h would end
  // with status 2.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"--help"}, {"render", "info", "mirror", "turn", "rotate", "move", "check", "balance", "report"}},
      {{"-h"}, {"render", "check"}},
      // Each subcommand shows its many-level form with an example.
      {{"render", "--help"},
       {"--output", "--format", "--view", "--mode", "--no-lines", "--no-objects", "--no-highlight",
        "render LEVL*.DAT -o pictures"}},
      {{"info", "--help"}, {"LEVEL", "--json", "info LEVL*.DAT"}},
      {{"mirror", "--help"},
       {"--mode", "--owners", "--in-place", "--output", "--no-land", "--no-objects", "mirror LEVL*.DAT --in-place"}},
      {{"turn", "--help"},
       {"--mode", "--owners", "--in-place", "--output", "--no-land", "--no-objects", "turn LEVL*.DAT --in-place"}},
      {{"rotate", "--help"}, {"--turns", "--in-place", "--no-land", "--no-objects", "rotate LEVL*.DAT --in-place"}},
      {{"move", "--help"}, {"--dir", "--step", "--in-place", "move LEVL*.DAT --in-place"}},
      {{"check", "--help"}, {"--mode", "--owners", "--turn", "--all", "--json", "check LEVL*.DAT"}},
      {{"balance", "--help"}, {"LEVEL", "--json", "balance LEVL*.DAT", "shared"}},
      {{"report", "--help"}, {"LEVEL", "--output", "--junit", "report LEVL*.DAT -o report"}},
      // Help wins over the missing required options.
      {{"mirror", "-h"}, {"--mode"}},
  };
  for (const auto& [args, mentions] : cases) {
    // The second argument is read only if there is one, as --help and -h also stand alone.
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    TempDir dir;
    // The folder is empty, so help has to work without any level at hand.
    const CliRun run = RunCli(args, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Help that was asked for goes to stdout and leaves stderr empty, the reverse of a usage
    // error.
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const std::string& word : mentions) EXPECT_NE(run.out.find(word), std::string::npos) << word;
    EXPECT_TRUE(dir.entries().empty());
  }
}

// Help and version that could not be written (a full disk) are a failure, as
// any other output is.
TEST(CliUsage, HelpThatCannotBeWrittenFails) {
  // The first list is spelled out as a vector because it gives the whole braced list its element
  // type; the others are converted to it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"info", "--help"}, {"--version"}}) {
    SCOPED_TRACE(args.size() == 1 ? args[0] : args[0] + " " + args[1]);
    TempDir dir;
    // On Linux /dev/full accepts being opened but fails every write with "no space left". Short
    // output may sit in a buffer until it is flushed, so the program can learn of the failure as
    // late as its end and must still report it. The program is started directly here, since its
    // stdout has to go to that device, while stderr goes to a file that can be read later.
    const pid_t pid =
        StartProgram(TELLURIN_CLI_PATH, args, {.out = "/dev/full", .err = dir.file("err"), .workDir = {}});
    // Waiting comes before reading, or the error file might still be incomplete. The status is 1
    // and not 2, because the arguments were right and only the writing failed.
    EXPECT_EQ(WaitForProgram(pid), 1);
    const Bytes err = ReadBytes(dir.file("err"));
    // The end of the message is the system's own text for a full disk, so the program has to pass
    // on the real cause and not just say that writing failed.
    EXPECT_EQ(std::string(err.begin(), err.end()), "error: cannot write the output: No space left on device\n");
  }
}

}  // namespace
}  // namespace tellurin::test
