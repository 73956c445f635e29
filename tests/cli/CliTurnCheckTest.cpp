// turn and check --turn, and how check lists its findings.

#include <gtest/gtest.h>

#include <sstream>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/Transforms.h"

namespace tellurin::test {
namespace {

// Turns the sample level with the program and returns what it wrote.
LevelImage TurnWithTheProgram(const TempDir& dir, const std::string& mode, const std::string& owners = "RYGB") {
  // The file names are fixed, so each TempDir can hold one turned level at a time; a second call
  // with the same folder writes over both files.
  WriteLevel(dir.file("level.dat"), SampleLevel());
  const CliRun run = RunCli({"turn", "level.dat", "--mode", mode, "--owners", owners, "-o", "turned.dat"}, dir.path());
  // ASSERT macros need a void function, so a failed run does not stop here: it is recorded with
  // the program's stderr, and ReadLevel is still called on whatever turned.dat there is.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadLevel(dir.file("turned.dat"));
}

// No --owners is passed, so check falls back on RYGB. The level must have been turned with RYGB
// too, the default of TurnWithTheProgram, or its copies would count as wrongly owned.
CliRun CheckTurned(const TempDir& dir, const LevelImage& level, const std::string& mode) {
  WriteLevel(dir.file("changed.dat"), level);
  return RunCli({"check", "changed.dat", "--mode", mode, "--turn"}, dir.path());
}

// Turning and checking must agree on where each copy lands and on who owns it. The modes are given
// both as numbers and as words, and the owner strings include repeated letters such as GGRR and
// BBBB, so several copies may share one owner.
TEST(CliTurnCheck, LevelTurnedByTheProgramChecksClean) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "RYGB"}, {"1", "BRYG"},     {"both", "RYGB"}, {"2", "GGRR"},
      {"3", "RYGB"}, {"slash", "YGBR"}, {"5", "RYGB"},    {"diagonals", "BBBB"},
  };
  for (const auto& [mode, owners] : cases) {
    SCOPED_TRACE(std::string(mode) + " " + owners);
    TempDir dir;
    TurnWithTheProgram(dir, mode, owners);

    const CliRun run = RunCli({"check", "turned.dat", "--mode", mode, "--owners", owners, "--turn"}, dir.path());

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(" (turn), owners " + std::string(owners) + "\n"), std::string::npos) << run.out;
    // Matching the end of the output pins all four result lines, their order, and that nothing
    // follows them.
    EXPECT_TRUE(run.out.ends_with("land: symmetrical\nobjects: symmetrical\nlinks: paired\nsymmetrical\n")) << run.out;
  }
}

TEST(CliTurnCheck, TurnedLevelIsNotMirrorSymmetrical) {
  TempDir dir;
  TurnWithTheProgram(dir, "0");
  const CliRun run = RunCli({"check", "turned.dat", "--mode", "0"}, dir.path());
  // Status 3 means that the check ran and found differences; status 1 is kept for work that failed
  // and 2 for wrong usage.
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("from the mirrored land\n"), std::string::npos) << run.out;
}

// Each mode gets one damaged land cell, and the report must count exactly that one and name its
// place.
TEST(CliTurnCheck, ChangedCellOutsideTheSourceSectorFails) {
  for (const int mode : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    TempDir dir;
    LevelImage level = TurnWithTheProgram(dir, std::to_string(mode));
    // The first written cell in row order; on the diagonals this is a cell that
    // Mirror keeps but Turn writes.
    MapCell cell{-1, -1};
    // A negative row means that no cell is found yet. Both loops test it, so the first hit ends
    // the inner and the outer loop together.
    for (int r = 0; r < kMapCells && cell.row < 0; ++r)
      for (int c = 0; c < kMapCells && cell.row < 0; ++c)
        if (!FindSymmetryMode(mode)->inTurnLandSource({r, c})) cell = {r, c};
    // Flipping one bit changes the height whatever it was, for example 0x0012 to 0x0112 or back,
    // and cannot overflow 16 bits. The cast is there because the operator works on int.
    level.setHeight(cell.row, cell.column, static_cast<std::uint16_t>(level.height(cell.row, cell.column) ^ 0x100));

    const CliRun run = CheckTurned(dir, level, std::to_string(mode));

    EXPECT_EQ(run.exitCode, 3);
    // The summary and the land section are matched as one string, so nothing may stand between
    // them. It also pins the singular forms, "1 differing cell" and "1 cell differs", beside the
    // plural used for zero.
    EXPECT_NE(run.out.find("summary: 1 differing cell, 0 missing copies, 0 stray objects, 0 unpaired links\n"
                           "land: 1 cell differs from the turned land\n  row " +
                           std::to_string(cell.row) + " column " + std::to_string(cell.column) + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("\nnot symmetrical\n"));
  }
}

// Turn writes the kept objects first and then their copies in the same order:
// with n kept objects, copy k of slot 0 is in slot k * n.
TEST(CliTurnCheck, MovedReownedOrMissingCopyFails) {
  // The record is passed by value, yet the damage reaches the level: an ObjectRecord refers to the
  // bytes of its slot and does not hold its own.
  struct Damage {
    const char* name;
    std::function<void(ObjectRecord)> apply;
    const char* expected;  // the part of the summary it must give
  };
  // A moved or re-owned copy counts twice: the expected copy is missing, and the object now there
  // is a stray. Flipping the lowest bit moves X by one either way (10 to 11, 11 to 10), so it
  // stays within a byte even at 0 or 255.
  const Damage damages[] = {
      {"moved", [](ObjectRecord copy) { copy.setPosX(static_cast<std::uint8_t>(copy.PosX() ^ 1)); },
       "1 missing copy, 1 stray object"},
      {"re-owned", [](ObjectRecord copy) { copy.setOwner(static_cast<std::uint8_t>(copy.Owner() ^ 1)); },
       "1 missing copy, 1 stray object"},
      {"missing",
       [](ObjectRecord copy) {
         // With type and subtype zero the slot counts as empty, so the copy is missing but nothing
         // stray is left, although the other bytes stay.
         copy.bytes()[field::Subtype] = 0;
         copy.bytes()[field::Type] = 0;
       },
       "1 missing copy, 0 stray objects"},
  };
  for (const int mode : {1, 2}) {
    LevelImage sample = SampleLevel();
    MirrorOptions options;
    options.mode = mode;
    options.family = SymmetryFamily::Turn;
    // The same turn done in memory gives n, the number of kept objects, from which the copy's slot
    // in the program's file is worked out.
    const int kept = MirrorLevel(sample, options).kept;
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(damage.name) + " in mode " + std::to_string(mode));
      TempDir dir;
      LevelImage level = TurnWithTheProgram(dir, std::to_string(mode));
      // With 5 kept objects, mode 1 has the half-turned copy of slot 0 in slot 5. Mode 2 makes
      // quarter turns, so its half turn is copy 2, in slot 10.
      const int copySlot = mode == 2 ? 2 * kept : kept;  // the half-turned copy
      const ObjectRecord original = level.slot(0);
      // A half turn takes (10, 20) to (245, 235). This stops the test before it damages a wrong
      // slot; slot 0 itself can never pass, as 255 is odd and no X equals 255 - X.
      ASSERT_EQ(level.slot(copySlot).PosX(), 255 - original.PosX());
      ASSERT_EQ(level.slot(copySlot).PosY(), 255 - original.PosY());
      damage.apply(level.slot(copySlot));

      const CliRun run = CheckTurned(dir, level, std::to_string(mode));

      EXPECT_EQ(run.exitCode, 3);
      EXPECT_NE(run.out.find("summary: 0 differing cells, " + std::string(damage.expected)), std::string::npos)
          << run.out;
      // The finding names the original, not the damaged copy, and counts objects from 1, so slot 0
      // is "object 1".
      EXPECT_NE(run.out.find("  object 1 at (" + std::to_string(original.PosX()) + ", " +
                             std::to_string(original.PosY()) + ")"),
                std::string::npos)
          << run.out;
      EXPECT_NE(run.out.find("(half turn)"), std::string::npos) << run.out;
    }
  }
}

// Objects in the source sector of mode 2 of both families.
LevelImage CrowdedLevel(int objects) {
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r) level.setHeight(r, r, static_cast<std::uint16_t>(r + 1));
  // Objects fill rows of 120 positions, so no two share a place: object 500 gets 20 and 4.
  for (int i = 0; i < objects; ++i)
    PutObject(level, i, 1, 1, kOwnerBlue, static_cast<std::uint8_t>(i % 120), static_cast<std::uint8_t>(i / 120));
  return level;
}

TEST(CliTurn, RefusedTurnWritesNothing) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "to a new file");
    TempDir dir;
    // Mode 2 needs four objects for each one kept, so 501 become 2004, more than a level can take.
    const LevelImage level = CrowdedLevel(501);
    WriteLevel(dir.file("level.dat"), level);
    std::vector<std::string> args{"turn", "level.dat", "--mode", "2"};
    if (inPlace)
      args.push_back("--in-place");
    else
      args.insert(args.end(), {"-o", "out.dat"});

    const CliRun run = RunCli(args, dir.path());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "error: cannot turn level.dat: " + TooManyObjectsMessage(501, 2004, SymmetryFamily::Turn) + "\n");
    EXPECT_EQ(ReadBytes(dir.file("level.dat")), BytesOf(level));
    // Comparing the whole folder also catches a half-written output or a leftover temporary file,
    // in both ways of running.
    EXPECT_EQ(dir.entries(), (Names{"level.dat"}));
  }
}

// The lines of `text` from the one equal to `first` up to (without) the next
// line that does not start with two spaces.
std::vector<std::string> Section(const std::string& text, const std::string& first) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // This test comes before the heading is looked for, since the heading is not indented either
    // and would otherwise end its own section. A heading that never appears gives an empty result.
    if (inside && !line.starts_with("  ")) break;
    if (line == first) inside = true;
    if (inside) lines.push_back(line);
  }
  return lines;
}

TEST(CliCheckListing, SummaryThenTwentyFindingsPerKindUnlessAll) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), SampleLevel());
  // The expected numbers come from the library on the same level, so a changed sample needs no new
  // figures here. The owner map must match the program's default, RYGB.
  const SymmetryReport report = CheckSymmetry(SampleLevel(), SymmetryFamily::Mirror, 2, kStartOwnerMap);
  // The cut after twenty findings shows only when there are more than twenty.
  ASSERT_GT(report.differingCellList.size(), 20u);
  ASSERT_GT(report.missingCopies.size(), 20u);
  const std::string landHeading =
      "land: " + std::to_string(report.differingCells) + " cells differ from the mirrored land";
  const std::string missingHeading = "objects: " + std::to_string(report.missingCopies.size()) + " missing copies";

  const CliRun shortRun = RunCli({"check", "level.dat", "--mode", "2"}, dir.path());
  const CliRun fullRun = RunCli({"check", "level.dat", "--mode", "2", "--all"}, dir.path());

  EXPECT_EQ(shortRun.exitCode, 3);
  EXPECT_EQ(fullRun.exitCode, 3);
  std::ostringstream summary;
  summary << "checked level.dat for both axes, owners RYGB\nsummary: " << report.differingCells << " differing cells, "
          << report.missingCopies.size() << " missing copies, " << report.strayObjects.size() << " stray objects, "
          << report.unpairedLinks.size() << " unpaired links\n";
  EXPECT_TRUE(shortRun.out.starts_with(summary.str())) << shortRun.out;
  EXPECT_TRUE(fullRun.out.starts_with(summary.str())) << fullRun.out;

  const std::vector<std::string> land = Section(shortRun.out, landHeading);
  // One heading, twenty findings and the "... and N more" line make 22. With 50 findings the last
  // line would say 30 more.
  ASSERT_EQ(land.size(), 22u) << shortRun.out;
  for (std::size_t i = 0; i < 20; ++i) {
    const MapCell& cell = report.differingCellList[i];
    EXPECT_EQ(land[1 + i], "  row " + std::to_string(cell.row) + " column " + std::to_string(cell.column));
  }
  EXPECT_EQ(land[21], "  ... and " + std::to_string(report.differingCells - 20) + " more");
  const std::vector<std::string> missing = Section(shortRun.out, missingHeading);
  ASSERT_EQ(missing.size(), 22u) << shortRun.out;
  EXPECT_EQ(missing[21], "  ... and " + std::to_string(report.missingCopies.size() - 20) + " more");

  const std::vector<std::string> allLand = Section(fullRun.out, landHeading);
  ASSERT_EQ(allLand.size(), report.differingCellList.size() + 1);
  const MapCell& last = report.differingCellList.back();
  EXPECT_EQ(allLand.back(), "  row " + std::to_string(last.row) + " column " + std::to_string(last.column));
  EXPECT_EQ(Section(fullRun.out, missingHeading).size(), report.missingCopies.size() + 1);
  // The search covers the whole output, so --all must lift the limit for stray objects and links
  // as well.
  EXPECT_EQ(fullRun.out.find("... and"), std::string::npos);
}

}  // namespace
}  // namespace tellurin::test
