// mirror, rotate and move as separate runs: the bytes they write are those of
// the same operation run in-process, and every failure leaves the files alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "CliTestSupport.h"
#include "adjust/Move.h"
#include "adjust/Rotate.h"
#include "level/SampleLevel.h"
#include "symmetry/Mirror.h"
#include "symmetry/Transforms.h"

namespace tellurin::test {
namespace {

// An edit as the program is asked for it, and the same edit in-process; the
// in-process side returns the line the program should print.
struct EditCase {
  const char* name;
  // The subcommand comes first; the tests insert the file arguments right behind it, at begin() +
  // 1, so this list must never be empty.
  std::vector<std::string> args;  // without the level and the target
  // Changes the level it is given, so each test hands it a fresh copy of the sample and calls it
  // before comparing bytes.
  std::function<std::string(LevelImage&)> apply;
};

std::function<std::string(LevelImage&)> Mirrored(int mode, OwnerMap owners, bool land = true, bool objects = true,
                                                 SymmetryFamily family = SymmetryFamily::Mirror) {
  // Captured by value because the function is kept in the static case list and runs long after
  // these parameters are gone.
  return [=](LevelImage& level) {
    const MirrorResult result = MirrorLevel(level, {mode, owners, land, objects, family});
    EXPECT_TRUE(result.ok);
    // Only a count of exactly 1 takes the singular: one object kept with three copies reads "1
    // object kept, 3 written", while none reads "0 objects kept". Without the objects half no
    // counts are printed at all.
    const std::string what = objects ? std::to_string(result.kept) +
                                           (result.kept == 1 ? " object kept, " : " objects kept, ") +
                                           std::to_string(result.written) + " written"
                                     : "objects left as they were";
    const char* done = family == SymmetryFamily::Turn ? "turned " : "mirrored ";
    return done + std::string(ModeName(mode)) + ": " + what + "\n";
  };
}

// A turn differs from a mirror only in the family passed on and in the first word of the message,
// so both share one expectation.
std::function<std::string(LevelImage&)> Turned(int mode, OwnerMap owners, bool land = true, bool objects = true) {
  return Mirrored(mode, owners, land, objects, SymmetryFamily::Turn);
}

std::function<std::string(LevelImage&)> Rotated(int turns, bool land = true, bool objects = true) {
  return [=](LevelImage& level) {
    for (int i = 0; i < turns; ++i) {
      // The copy is taken anew in each pass, so the second quarter turn starts from the result of
      // the first. Taken once before the loop, it would make every pass start from the unrotated
      // level, and three turns would not add up to 270 degrees.
      const LevelImage before = level;
      RotateLevel(level, before, {land, objects});
    }
    return "rotated " + std::to_string(90 * turns) + " degrees clockwise\n";
  };
}

std::function<std::string(LevelImage&)> Moved(MoveDirection direction, const char* word, int step) {
  return [=](LevelImage& level) {
    MoveLevel(level, direction, step);
    // The step is named in the message even when the command line leaves it out, so the default
    // case expects "moved up by 16 cells". Only a step of 1 takes the singular.
    return std::string("moved ") + word + " by " + std::to_string(step) + (step == 1 ? " cell\n" : " cells\n");
  };
}

const std::vector<EditCase>& EditCases() {
  // Built once and kept for the whole run, so the returned reference stays valid. Owner letters
  // stand for b = 0, r = 1, y = 2, g = 3, so "gryb" must equal {3, 1, 2, 0} and "YGBR" {2, 3, 0,
  // 1}. Modes are given as numbers and as words, in mixed case, to cover each way of asking. A map
  // that repeats an owner, such as BBBB, is accepted, and so is an edit with both halves switched
  // off.
  static const std::vector<EditCase> cases{
      {"mirror both axes", {"mirror", "--mode", "2"}, Mirrored(2, kStartOwnerMap)},
      {"mirror vertical by word", {"mirror", "--mode", "VERTICAL"}, Mirrored(0, kStartOwnerMap)},
      {"mirror horizontal", {"mirror", "--mode", "horizontal", "--owners", "gryb"}, Mirrored(1, {3, 1, 2, 0})},
      {"mirror backslash, land only",
       {"mirror", "--mode", "3", "--no-objects"},
       Mirrored(3, kStartOwnerMap, true, false)},
      {"mirror slash, objects only",
       {"mirror", "--mode", "slash", "--no-land"},
       Mirrored(4, kStartOwnerMap, false, true)},
      {"mirror diagonals, all blue", {"mirror", "--mode", "diagonals", "--owners", "BBBB"}, Mirrored(5, {0, 0, 0, 0})},
      {"mirror with neither half",
       {"mirror", "--mode", "both", "--no-land", "--no-objects"},
       Mirrored(2, kStartOwnerMap, false, false)},
      {"turn both axes", {"turn", "--mode", "2"}, Turned(2, kStartOwnerMap)},
      {"turn vertical by word", {"turn", "--mode", "Vertical"}, Turned(0, kStartOwnerMap)},
      {"turn horizontal", {"turn", "--mode", "1", "--owners", "gryb"}, Turned(1, {3, 1, 2, 0})},
      {"turn backslash, land only", {"turn", "--mode", "3", "--no-objects"}, Turned(3, kStartOwnerMap, true, false)},
      {"turn slash, objects only", {"turn", "--mode", "slash", "--no-land"}, Turned(4, kStartOwnerMap, false, true)},
      {"turn diagonals", {"turn", "--mode", "5", "--owners", "YGBR"}, Turned(5, {2, 3, 0, 1})},
      {"rotate once", {"rotate"}, Rotated(1)},
      {"rotate twice", {"rotate", "--turns", "2"}, Rotated(2)},
      {"rotate three times, land only", {"rotate", "--turns", "3", "--no-objects"}, Rotated(3, true, false)},
      {"rotate objects only", {"rotate", "--no-land"}, Rotated(1, false, true)},
      {"move up by the default step", {"move", "--dir", "up"}, Moved(MoveDirection::Up, "up", 16)},
      {"move down by one", {"move", "--dir", "down", "--step", "1"}, Moved(MoveDirection::Down, "down", 1)},
      {"move left by half the map", {"move", "--dir", "left", "--step", "64"}, Moved(MoveDirection::Left, "left", 64)},
      {"move right, any case", {"move", "--dir", "Right", "--step", "2"}, Moved(MoveDirection::Right, "right", 2)},
  };
  return cases;
}

TEST(CliEdit, OutputHoldsTheEditAndTheLevelStaysAsItWas) {
  const LevelImage sample = SampleLevel();
  for (const EditCase& c : EditCases()) {
    SCOPED_TRACE(c.name);
    // A folder for each case: the same file names are used every time, and the listing at the end
    // must show this run's files alone.
    TempDir dir;
    WriteLevel(dir.file("LEVL0001.DAT"), sample);
    LevelImage expected = sample;
    const std::string message = c.apply(expected);

    std::vector<std::string> args = c.args;
    // Placed behind the subcommand, so "rotate --turns 2" becomes "rotate LEVL0001.DAT -o
    // LEVL0002.DAT --turns 2".
    args.insert(args.begin() + 1, {"LEVL0001.DAT", "-o", "LEVL0002.DAT"});
    const CliRun run = RunCli(args, dir.path());

    // A failed ASSERT leaves the whole test, not just this case, so the later cases are not run;
    // the trace above names the one that failed.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, message);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(dir.file("LEVL0002.DAT")), BytesOf(expected));
    EXPECT_EQ(ReadBytes(dir.file("LEVL0001.DAT")), BytesOf(sample));
    // The complete listing is compared, so a temporary file left behind by the save would fail
    // here.
    EXPECT_EQ(dir.entries(), (Names{"LEVL0001.DAT", "LEVL0002.DAT"}));
  }
}

TEST(CliEdit, InPlaceRewritesTheLevel) {
  const LevelImage sample = SampleLevel();
  for (const EditCase& c : EditCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteLevel(dir.file("LEVL0001.DAT"), sample);
    LevelImage expected = sample;
    const std::string message = c.apply(expected);

    std::vector<std::string> args = c.args;
    // The flag stands before the file name here and after it in the tail test below, so --in-place
    // must not swallow the word that follows it.
    args.insert(args.begin() + 1, {"--in-place", "LEVL0001.DAT"});
    const CliRun run = RunCli(args, dir.path());

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, message);
    EXPECT_EQ(ReadBytes(dir.file("LEVL0001.DAT")), BytesOf(expected));
    EXPECT_EQ(dir.entries(), (Names{"LEVL0001.DAT"}));
  }
}

// -o writes the level, with no leftovers of the file it replaces; the level's
// own bytes past it stay with --in-place.
TEST(CliEdit, OutputIsTheLevelAloneAndInPlaceKeepsTheTail) {
  TempDir dir;
  const LevelImage sample = SampleLevel();
  Bytes longer(500000);
  // 7 is odd, so the pattern runs through all 256 byte values before it repeats: 3, 10, 17 and so
  // on. Leftovers are then easy to tell from a run of zeros.
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<std::uint8_t>(i * 7 + 3);
  LevelImage expected = sample;
  Rotated(1)(expected);

  WriteLevel(dir.file("level.dat"), sample);
  // At 500,000 bytes the old file is far longer than a level. Writing over its start without
  // cutting it would leave the rest behind, and the comparison below would fail on the length.
  WriteBytes(dir.file("out.dat"), longer);
  CliRun run = RunCli({"rotate", "level.dat", "-o", "out.dat"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.file("out.dat")), BytesOf(expected));

  Bytes withTail = BytesOf(sample);
  // The first 300 bytes of the pattern now follow the level. The edit must neither change them nor
  // take them for level data.
  withTail.insert(withTail.end(), longer.begin(), longer.begin() + 300);
  WriteBytes(dir.file("level.dat"), withTail);
  run = RunCli({"rotate", "level.dat", "--in-place"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Bytes wanted = BytesOf(expected);
  wanted.insert(wanted.end(), longer.begin(), longer.begin() + 300);
  EXPECT_EQ(ReadBytes(dir.file("level.dat")), wanted);
}

// -o naming the level's own file, by its name or another spelling, is a save
// over the level: what the file holds past the level stays, for every edit.
TEST(CliEdit, OutputNamingTheLevelItselfKeepsTheTail) {
  const LevelImage sample = SampleLevel();
  const Bytes tail(300, 0x5A);
  for (const EditCase& c : EditCases()) {
    // The second spelling is the same file under a different string. Comparing the two arguments
    // as text would treat it as another file and drop the tail.
    for (const char* target : {"LEVL0001.DAT", "./LEVL0001.DAT"}) {
      SCOPED_TRACE(std::string(c.name) + " -o " + target);
      TempDir dir;
      Bytes withTail = BytesOf(sample);
      withTail.insert(withTail.end(), tail.begin(), tail.end());
      WriteBytes(dir.file("LEVL0001.DAT"), withTail);
      LevelImage expected = sample;
      const std::string message = c.apply(expected);

      std::vector<std::string> args = c.args;
      args.insert(args.begin() + 1, {"LEVL0001.DAT", "-o", target});
      const CliRun run = RunCli(args, dir.path());

      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.out, message);
      Bytes wanted = BytesOf(expected);
      // The expected file is the edited level followed by the untouched tail, 300 bytes longer
      // than a plain level.
      wanted.insert(wanted.end(), tail.begin(), tail.end());
      EXPECT_EQ(ReadBytes(dir.file("LEVL0001.DAT")), wanted);
      EXPECT_EQ(dir.entries(), (Names{"LEVL0001.DAT"}));
    }
  }
}

TEST(CliEdit, LongerLevelIsReadByItsFirstBytes) {
  TempDir dir;
  const LevelImage sample = SampleLevel();
  Bytes longer = BytesOf(sample);
  // Ten bytes too many is still a usable level, whereas one byte too few is refused in the
  // bad-level test. The extra bytes must not reach new.dat, since -o names another file here.
  longer.resize(kLevelSize + 10, 0xAB);
  WriteBytes(dir.file("level.dat"), longer);

  const CliRun run = RunCli({"move", "level.dat", "--dir", "down", "-o", "new.dat"}, dir.path());

  ASSERT_EQ(run.exitCode, 0) << run.err;
  LevelImage expected = sample;
  // 16 is the step the program takes when --step is left out, as in the command above.
  MoveLevel(expected, MoveDirection::Down, 16);
  EXPECT_EQ(ReadBytes(dir.file("new.dat")), BytesOf(expected));
}

// A level file that cannot be used ends every subcommand with status 1 and one
// line naming the file; nothing is written.
TEST(CliBadLevel, EverySubcommandRefusesItAndWritesNothing) {
  struct BadLevel {
    const char* name;
    // Runs in a new folder for every command, so a file damaged by one command cannot affect the
    // next.
    std::function<void(const TempDir&)> make;  // makes "bad.dat" (or leaves it missing)
    // Text that must appear somewhere in the reason, such as the size found, written with a comma
    // between the thousands.
    const char* reasonPart;
  };
  // The one-byte-short file marks the boundary: it is reported as 192,136 bytes, so a level needs
  // 192,137. The folder exists under the right name but is not a regular file, so checking for
  // existence alone would let it through.
  const BadLevel levels[] = {
      {"missing", [](const TempDir&) {}, ""},
      {"short", [](const TempDir& d) { WriteBytes(d.file("bad.dat"), Bytes(1024, 1)); }, "1,024 bytes"},
      {"empty", [](const TempDir& d) { WriteBytes(d.file("bad.dat"), {}); }, ""},
      {"one byte short", [](const TempDir& d) { WriteBytes(d.file("bad.dat"), Bytes(kLevelSize - 1, 0)); },
       "192,136 bytes"},
      {"a folder", [](const TempDir& d) { std::filesystem::create_directory(d.file("bad.dat")); }, ""},
  };
  // Commands that only read are listed beside those that write, with -o and with --in-place,
  // because all of them must fail in the same way. Any out.png or out.dat they created would show
  // in the folder listing.
  const std::vector<std::string> commands[] = {
      {"render", "bad.dat", "-o", "out.png"},
      {"info", "bad.dat"},
      {"mirror", "bad.dat", "--mode", "2", "-o", "out.dat"},
      {"mirror", "bad.dat", "--mode", "2", "--in-place"},
      {"turn", "bad.dat", "--mode", "5", "-o", "out.dat"},
      {"turn", "bad.dat", "--mode", "0", "--in-place"},
      {"rotate", "bad.dat", "-o", "out.dat"},
      {"move", "bad.dat", "--dir", "up", "-o", "out.dat"},
      {"check", "bad.dat", "--mode", "5"},
      {"check", "bad.dat", "--mode", "5", "--turn"},
  };
  for (const BadLevel& level : levels) {
    for (const auto& args : commands) {
      SCOPED_TRACE(std::string(level.name) + ": " + args[0]);
      TempDir dir;
      level.make(dir);
      const auto before = dir.entries();
      // The missing file and the folder have no bytes to read, so only a regular file is
      // remembered and compared again after the run.
      const Bytes levelBefore =
          std::filesystem::is_regular_file(dir.file("bad.dat")) ? ReadBytes(dir.file("bad.dat")) : Bytes{};

      const CliRun run = RunCli(args, dir.path());

      EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
      EXPECT_EQ(run.out, "");
      // rfind with position 0 can match only at the very start, so this tests the prefix without
      // searching the rest of the message.
      EXPECT_EQ(run.err.rfind("error: cannot open bad.dat: ", 0), 0u) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_NE(run.err.find(level.reasonPart), std::string::npos) << run.err;
      EXPECT_EQ(dir.entries(), before);
      if (std::filesystem::is_regular_file(dir.file("bad.dat"))) {
        EXPECT_EQ(ReadBytes(dir.file("bad.dat")), levelBefore);
      }
    }
  }
}

TEST(CliEdit, ReadOnlyTargetIsRefusedAndKept) {
  // The target is reached both through -o and through --in-place. In the second form the same file
  // is also the input, so it has to stay readable for the edit to get as far as the save.
  const std::vector<std::string> commands[] = {
      {"mirror", "level.dat", "--mode", "2", "-o", "target.dat"}, {"rotate", "level.dat", "-o", "target.dat"},
      {"move", "level.dat", "--dir", "left", "-o", "target.dat"}, {"mirror", "target.dat", "--mode", "0", "--in-place"},
      {"turn", "level.dat", "--mode", "2", "-o", "target.dat"},   {"turn", "target.dat", "--mode", "4", "--in-place"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    TempDir dir;
    WriteLevel(dir.file("level.dat"), SampleLevel());
    LevelImage target;
    // One changed height keeps the target apart from the sample, so an overwritten file could not
    // pass for the old one.
    target.setHeight(1, 2, 3);
    const Bytes old = BytesOf(target);
    WriteBytes(dir.file("target.dat"), old);
    // This replaces the whole mode, leaving nobody write access to the file, while its folder
    // stays writable. On POSIX a rename over the file needs write access to the folder only, so a
    // save that works by renaming has to look at the file's own permissions.
    std::filesystem::permissions(dir.file("target.dat"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);

    const CliRun run = RunCli(args, dir.path());

    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(run.err, "error: cannot save target.dat: the file is read-only\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(dir.file("target.dat")), old);
    EXPECT_EQ(dir.entries(), (Names{"level.dat", "target.dat"}));
  }
}

TEST(CliEdit, TargetInAMissingFolderFailsWithoutAFile) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), SampleLevel());
  const CliRun run = RunCli({"move", "level.dat", "--dir", "up", "-o", "nowhere/out.dat"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  // Only the start is pinned, since the reason after the colon may come from the system. The path
  // is shown as it was typed, and the listing below proves that the missing folder was not
  // created.
  EXPECT_EQ(run.err.rfind("error: cannot save nowhere/out.dat: ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(dir.entries(), (Names{"level.dat"}));
}

// Objects in the bottom left of the map, the source sector of modes 0 and 2.
LevelImage CrowdedLevel(int objects) {
  LevelImage level;
  // Heights 1 to 128 along one diagonal give land that neither axis maps onto itself, so an edit
  // that is written always changes the file.
  for (int r = 0; r < kMapCells; ++r) level.setHeight(r, r, static_cast<std::uint16_t>(r + 1));
  for (int i = 0; i < objects; ++i) {
    // Each object gets a place of its own: number 1000 lands at 1000 % 120 = 40 and 1000 / 120 =
    // 8. The values stay below 120 and 9, which keeps even the largest crowd inside the source
    // sector. The owners take turns through the four players.
    PutObject(level, i, 1, 1, static_cast<std::uint8_t>(i % 4), static_cast<std::uint8_t>(i % 120),
              static_cast<std::uint8_t>(i / 120));
  }
  return level;
}

TEST(CliEdit, MirrorRefusesWhenTheCopiesWouldNotFit) {
  struct Crowd {
    int mode;
    int objects;
    bool fits;
  };
  // Mode 2 needs four slots for each source object and mode 0 needs two. 500 * 4 and 1000 * 2 both
  // fill the 2000 slots exactly, while one object more needs 2004 or 2002 and is refused.
  const Crowd crowds[] = {{2, 500, true}, {2, 501, false}, {0, 1000, true}, {0, 1001, false}};
  for (const Crowd& crowd : crowds) {
    SCOPED_TRACE("mode " + std::to_string(crowd.mode) + ", " + std::to_string(crowd.objects) + " objects");
    TempDir dir;
    const LevelImage level = CrowdedLevel(crowd.objects);
    WriteLevel(dir.file("level.dat"), level);
    // The old target is as long as a level, so its size would not give a write away; only the
    // bytes can.
    const Bytes old(kLevelSize, 0x11);
    WriteBytes(dir.file("out.dat"), old);

    const CliRun run =
        RunCli({"mirror", "level.dat", "--mode", std::to_string(crowd.mode), "-o", "out.dat"}, dir.path());

    EXPECT_EQ(ReadBytes(dir.file("level.dat")), BytesOf(level));
    if (crowd.fits) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      LevelImage expected = level;
      // This call also performs the edit on expected, so it must come before the two checks below,
      // which read the mirrored level.
      EXPECT_EQ(run.out, Mirrored(crowd.mode, kStartOwnerMap)(expected));
      EXPECT_EQ(ReadBytes(dir.file("out.dat")), BytesOf(expected));
      EXPECT_FALSE(expected.slot(kSlotCount - 1).isEmpty()) << "the table is full to its last slot";
    } else {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      // The message names what the result would need, not what is missing: 501 objects in mode 2
      // give 2004, and 1001 in mode 0 give 2002.
      const int needed = crowd.objects * (crowd.mode == 2 ? 4 : 2);
      EXPECT_EQ(run.err, "error: cannot mirror level.dat: " + TooManyObjectsMessage(crowd.objects, needed) + "\n");
      EXPECT_EQ(ReadBytes(dir.file("out.dat")), old);
    }
  }
}

// mirror and turn in a region write what the editor's Mirror in that region
// makes; the whole map as the region is the plain command; check in the region
// then finds nothing, while the whole map still differs outside it.
TEST(CliEdit, RegionEditsOnlyTheRegionAndItsImages) {
  struct Case {
    const char* command;
    const char* mode;
    // The same mode as the text above it, for the in-process call; the two must be kept in step.
    int modeNumber;
    const char* region;
    std::string said;
  };
  // A region is row, column, row, column with both ends included: "10,100,12,127" means rows 10 to
  // 12 and columns 100 to 127, as the expected message spells out.
  const Case cases[] = {
      {"mirror", "both", 2, "0,0,30,30", "mirrored both axes in rows 0-30, columns 0-30 and their images"},
      {"turn", "3", 3, "10,100,12,127", "turned backslash diagonal in rows 10-12, columns 100-127 and their images"},
      {"mirror", "0", 0, "0,0,127,127", "mirrored vertical axis in rows 0-127, columns 0-127 and their images"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.region);
    TempDir dir;
    const LevelImage level = SampleLevel();
    WriteLevel(dir.file("level.dat"), level);
    const CliRun run =
        RunCli({c.command, "level.dat", "--mode", c.mode, "--region", c.region, "-o", "out.dat"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, c.said.size()), c.said);
    // One side must be a std::string. Comparing two const char pointers would compare addresses,
    // not text.
    const SymmetryFamily family = c.command == std::string("turn") ? SymmetryFamily::Turn : SymmetryFamily::Mirror;
    LevelImage expected = level;
    ASSERT_TRUE(MirrorLevel(expected, {.mode = c.modeNumber, .family = family, .region = ParseRegion(c.region)}).ok);
    EXPECT_EQ(ReadBytes(dir.file("out.dat")), BytesOf(expected));

    std::vector<std::string> check = {"check", "out.dat", "--mode", c.mode, "--region", c.region};
    if (family == SymmetryFamily::Turn) check.push_back("--turn");
    const CliRun inRegion = RunCli(check, dir.path());
    EXPECT_EQ(inRegion.exitCode, 0) << inRegion.out;
    EXPECT_NE(inRegion.out.find(", in rows "), std::string::npos) << "the heading names the region";
    // Keeps "check out.dat --mode" and the mode, and drops --region with its value. It also cuts
    // off a --turn added earlier, which is why that is appended again.
    check.resize(4);
    if (family == SymmetryFamily::Turn) check.push_back("--turn");
    const bool wholeMap = c.region == std::string("0,0,127,127");
    // The sample is not symmetrical outside the small regions, so the full check gives 3 there. A
    // region covering the whole map leaves nothing outside it and gives 0.
    EXPECT_EQ(RunCli(check, dir.path()).exitCode, wholeMap ? 0 : 3);
  }
  TempDir dir;
  WriteLevel(dir.file("level.dat"), SampleLevel());
  ASSERT_EQ(RunCli({"mirror", "level.dat", "--mode", "2", "-o", "full.dat"}, dir.path()).exitCode, 0);
  ASSERT_EQ(
      RunCli({"mirror", "level.dat", "--mode", "2", "--region", "0,0,127,127", "-o", "whole.dat"}, dir.path()).exitCode,
      0);
  // Both files come from the program itself, so this compares the two ways of asking directly,
  // without an in-process edit in between.
  EXPECT_EQ(ReadBytes(dir.file("whole.dat")), ReadBytes(dir.file("full.dat")));
}

TEST(CliEdit, RefusedMirrorInPlaceLeavesTheLevel) {
  TempDir dir;
  // 600 objects would need 600 * 4 = 2400 slots. Input and target are one file here, so the
  // refusal has to come before anything is written to it.
  const LevelImage level = CrowdedLevel(600);
  WriteLevel(dir.file("level.dat"), level);
  const CliRun run = RunCli({"mirror", "level.dat", "--mode", "both", "--in-place"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadBytes(dir.file("level.dat")), BytesOf(level));
  EXPECT_EQ(dir.entries(), (Names{"level.dat"}));
}

// The sample level, written safely as an edit's result is: the same bytes for
// the same seed, another level for another, and an existing file replaced whole.
TEST(CliSample, WritesTheProgramsSampleLevel) {
  TempDir dir;
  const CliRun first = RunCli({"sample", "-o", "LEVL0001.DAT"}, dir.path());
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, "wrote the sample level (seed 7, 45 objects) to LEVL0001.DAT\n");
  // With no --seed the bytes must match MakeSampleLevel() with its default argument, so that
  // default and the program's, reported as seed 7, have to agree.
  EXPECT_EQ(ReadBytes(dir.file("LEVL0001.DAT")), BytesOf(MakeSampleLevel()));

  // The target already exists here and is replaced without any extra option. The long form
  // --output is used in place of -o.
  WriteLevel(dir.file("LEVL0002.DAT"), SampleLevel());
  const CliRun seeded = RunCli({"sample", "--seed", "12", "--output", "LEVL0002.DAT"}, dir.path());
  EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
  EXPECT_EQ(ReadBytes(dir.file("LEVL0002.DAT")), BytesOf(MakeSampleLevel(12)));
  EXPECT_EQ(dir.entries(), (Names{"LEVL0001.DAT", "LEVL0002.DAT"}));

  // A name that links to another level gets a file of its own; the level stays as it was.
  std::filesystem::create_symlink("LEVL0002.DAT", dir.file("link.DAT"));
  const CliRun linked = RunCli({"sample", "-o", "link.DAT"}, dir.path());
  EXPECT_EQ(linked.exitCode, 0) << linked.err;
  // The link must have been replaced by a regular file. Had the save followed it, LEVL0002.DAT
  // would now hold the default sample instead of the one for seed 12, which the last comparison
  // would catch.
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("link.DAT")));
  EXPECT_EQ(ReadBytes(dir.file("link.DAT")), BytesOf(MakeSampleLevel()));
  EXPECT_EQ(ReadBytes(dir.file("LEVL0002.DAT")), BytesOf(MakeSampleLevel(12)));

  const CliRun missing = RunCli({"sample", "-o", "no-such-folder/LEVL0003.DAT"}, dir.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("error: cannot save no-such-folder/LEVL0003.DAT: "), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tellurin::test
