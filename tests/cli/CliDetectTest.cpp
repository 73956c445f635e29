// check --detect and --junit: which symmetry each level has, and results for CI.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Land raised in one corner, one blue object: made symmetrical as asked.
LevelImage Made(int mode, SymmetryFamily family, const OwnerMap& owners = kStartOwnerMap) {
  LevelImage level;
  // Heights run from 0 up to 10 * 29 + 19 = 309 and change by 10 per row and 1 per column, so land
  // copied along the wrong axis gives other values.
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 20; ++c) level.setHeight(r, c, static_cast<std::uint16_t>(10 * r + c));
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 30);
  // This has to be EXPECT_TRUE: gtest's ASSERT macros return without a value and do not compile in
  // a function that returns a level.
  EXPECT_TRUE(MirrorLevel(level, {.mode = mode, .owners = owners, .family = family}).ok);
  return level;
}

std::string ReadText(const std::string& path) {
  // Binary mode keeps every byte as stored, which the size comparison with kLevelSize relies on. A
  // file that cannot be opened gives an empty string, so a missing report fails in the text
  // searches that follow.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(CliDetect, OneLinePerLevelAndTheJsonObject) {
  TempDir dir;
  // The map is indexed by the owner copied from, in the order blue, red, yellow, green, so this
  // one spells GBRY. The run below prints GYRY: no red object exists to show what the second entry
  // was.
  WriteLevel(dir.file("both.dat"), Made(2, SymmetryFamily::Mirror, {kOwnerGreen, kOwnerBlue, kOwnerRed, kOwnerYellow}));
  WriteLevel(dir.file("slash.dat"), Made(4, SymmetryFamily::Mirror));
  LevelImage edited = Made(5, SymmetryFamily::Mirror);
  // Under mode 5 this cell belongs with (90, 100), (37, 27) and (27, 37). Changing one of the four
  // breaks a single place, hence "1 cell" in the line and differing_cells 1 in the JSON.
  edited.setHeight(100, 90, 5);  // on neither diagonal, outside the source sector
  WriteLevel(dir.file("edited.dat"), edited);
  WriteLevel(dir.file("empty.dat"), LevelImage());

  // Blue's copies go to green, then yellow, then red; red's entry is free and
  // keeps the start choice (yellow).
  const CliRun run = RunCli({"check", "--detect", "both.dat", "slash.dat", "edited.dat", "empty.dat"}, dir.path());
  // One level without symmetry is enough for status 3, although the other three have one. The last
  // run of this test leaves edited.dat out and gets 0.
  EXPECT_EQ(run.exitCode, 3) << run.err;
  // Each line says how fair the level is too. The corners of both.dat meet across the map's edges; the
  // diagonal copies of edited.dat stand on islands of their own.
  EXPECT_EQ(run.out,
            "both.dat: mirror, + Both Axes, owners GYRY · balanced\n"
            "slash.dat: mirror, / Diagonal Axis, owners RYGB · balanced\n"
            "edited.dat: not symmetrical; closest: mirror, X Both Diagonals, owners RYGB: 1 cell, 0 objects · not "
            "balanced: blue cannot reach red or yellow; red cannot reach green; yellow cannot reach green; 2 rows "
            "differ\n"
            "empty.dat: mirror, + Both Axes, owners RYGB · balanced: no player owns an object\n");

  // A level that cannot be read outranks one that is not symmetrical: edited.dat alone would mean
  // 3, but missing.dat turns the status into 1. The options also come after the files here, unlike
  // in the run above.
  const CliRun json = RunCli({"check", "edited.dat", "missing.dat", "--detect", "--json"}, dir.path());
  EXPECT_EQ(json.exitCode, 1);
  const nlohmann::json reports = nlohmann::json::parse(json.out);
  // An ASSERT, since the lines below index both entries. Reports keep the order of the arguments,
  // and the unreadable file still gets its own entry, with an error in it.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["path"], "edited.dat");
  // The whole object is compared, so a key that is added, dropped or renamed fails here too. The
  // closest family, mode and owners are filled in even though symmetrical is false.
  EXPECT_EQ(
      reports[0]["detected"],
      nlohmann::json(
          {{"family", "mirror"},
           {"mode", 5},
           {"owners", "RYGB"},
           {"symmetrical", false},
           {"counts", {{"differing_cells", 1}, {"missing_copies", 0}, {"stray_objects", 0}, {"unpaired_links", 0}}},
           {"broken_places", {{"cells", 1}, {"objects", 0}}},
           {"owner_shares",
            {{"fair", true}, {"sectors", {{"blue", 1}, {"red", 1}, {"yellow", 1}, {"green", 1}}}, {"unfair", ""}}},
           {"accepted", nlohmann::json::array()},
           {"stale", nlohmann::json::array()}}));
  EXPECT_EQ(reports[0]["balance"]["balanced"], false);
  EXPECT_TRUE(reports[0]["balance"]["verdict"].get<std::string>().starts_with("not balanced: blue cannot reach red"));
  EXPECT_TRUE(reports[1].contains("error"));

  EXPECT_EQ(RunCli({"check", "--detect", "both.dat", "slash.dat"}, dir.path()).exitCode, 0);
}

// Blue's and red's objects on the left, mirrored with the start owners: blue's
// copies go to red, which has a sector of its own already.
TEST(CliDetect, AnUnfairOwnerMapIsSaidInTheLineTheReportAndTheJson) {
  TempDir dir;
  LevelImage level;
  // Land of one height matches itself under any mirror, so the objects alone decide what is found
  // here.
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, 300);
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 30);
  // With RYGB blue's copy becomes red and red's copy becomes yellow. Counting sectors gives blue
  // 1, red 1 + 1 = 2, yellow 1 and green 0, which is the complaint expected below.
  PutObject(level, 1, 1, 1, kOwnerRed, 40, 200);
  ASSERT_TRUE(MirrorLevel(level, {.mode = 0, .owners = kStartOwnerMap}).ok);
  WriteLevel(dir.file("unfair.dat"), level);

  const CliRun detect = RunCli({"check", "--detect", "unfair.dat"}, dir.path());
  EXPECT_EQ(detect.exitCode, 0) << detect.err;  // symmetrical all the same
  EXPECT_EQ(detect.out,
            "unfair.dat: mirror, | Vertical Axis, owners RYGB · owners: red gets 2 sectors, green none · not "
            "balanced: 3 rows differ\n");

  const CliRun check = RunCli({"check", "unfair.dat", "--mode", "0"}, dir.path());
  // The line breaks on both sides pin this as a line of its own in the plain report, where
  // --detect puts the same words in the middle of its single line.
  EXPECT_NE(check.out.find("\nowners: red gets 2 sectors, green none\n"), std::string::npos) << check.out;
  // GYRB pairs blue with green and red with yellow, so each player gets one sector. The copies in
  // the file still have the RYGB owners, which shows that the shares follow the map asked for and
  // not the owners found in the file.
  const CliRun paired = RunCli({"check", "unfair.dat", "--mode", "0", "--owners", "GYRB", "--json"}, dir.path());
  const nlohmann::json shares = nlohmann::json::parse(paired.out)[0]["owner_shares"];
  EXPECT_EQ(shares,
            nlohmann::json(
                {{"fair", true}, {"sectors", {{"blue", 1}, {"red", 1}, {"yellow", 1}, {"green", 1}}}, {"unfair", ""}}));
  const nlohmann::json unfair =
      nlohmann::json::parse(RunCli({"check", "unfair.dat", "--mode", "0", "--json"}, dir.path()).out)[0];
  EXPECT_EQ(unfair["owner_shares"]["fair"], false);
  EXPECT_EQ(unfair["owner_shares"]["unfair"], "red gets 2 sectors, green none");
}

TEST(CliDetect, DetectTakesNoModeAndCheckNeedsOne) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), LevelImage());
  // The first list names its type because the loop deduces the element type from it; the bare
  // braces after it could not supply one. Each entry is a wrong use of the command line, which
  // ends with status 2 and not with the 1 of an unreadable file.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"check", "level.dat"},
                                                {"check", "level.dat", "--detect", "--mode", "2"},
                                                {"check", "level.dat", "--detect", "--owners", "RYGB"},
                                                {"check", "level.dat", "--detect", "--turn"},
                                                {"check", "level.dat", "--detect", "--junit", ""},
                                                {"check", "level.dat", "--detect", "--junit", "level.dat"}}) {
    const CliRun run = RunCli(wrong, dir.path());
    EXPECT_EQ(run.exitCode, 2) << wrong.back() << ": " << run.out << run.err;
  }
  // The last command names the level as its own report. A report written there would change the
  // file's length, so the size shows that the refusal came before any writing.
  EXPECT_EQ(ReadText(dir.file("level.dat")).size(), kLevelSize);
}

TEST(CliDetect, JunitHasACasePerLevel) {
  TempDir dir;
  WriteLevel(dir.file("fine.dat"), Made(2, SymmetryFamily::Mirror));
  LevelImage edited = Made(2, SymmetryFamily::Mirror);
  edited.setHeight(100, 100, 5);
  // The ampersand and the apostrophe in the name must come out escaped in the XML, as &amp; and
  // &apos;, or the report could not be searched for as it is below.
  WriteLevel(dir.file("x & y's.dat"), edited);
  struct Case {
    std::vector<std::string> command;
    const char* suite;
    const char* failure;
  };
  // Both commands see the same three files. They differ in the suite name and in the failure text:
  // --detect names the closest symmetry and the balance, while a given mode yields the four
  // counts.
  const Case cases[] = {
      {{"check", "--detect"},
       "tellurin-symmetry-cli check --detect",
       "not symmetrical; closest: mirror, + Both Axes, owners RYGB: 1 cell, 0 objects · not balanced: 2 rows differ"},
      {{"check", "--mode", "2"},
       "tellurin-symmetry-cli check",
       "not symmetrical: 1 differing cell, 0 missing copies, 0 stray objects, 0 unpaired links"},
  };
  for (const Case& test : cases) {
    std::vector<std::string> arguments = test.command;
    for (const char* word : {"fine.dat", "x & y's.dat", "missing.dat", "--junit", "results.xml"})
      arguments.push_back(word);
    const CliRun run = RunCli(arguments, dir.path());
    // Status 1 comes from missing.dat; the level that differs would give 3 on its own. The report
    // is written all the same.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string xml = ReadText(dir.file("results.xml"));
    // Of the three cases, the edited level is the failure and the missing file the error, so the
    // two are counted apart and fine.dat is in neither.
    const std::string suite = std::string("name=\"") + test.suite + "\" tests=\"3\" failures=\"1\" errors=\"1\"";
    EXPECT_NE(xml.find(suite), std::string::npos) << xml;
    EXPECT_NE(xml.find("name=\"fine.dat\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find(std::string("name=\"x &amp; y&apos;s.dat\">\n      <failure message=\"") + test.failure + "\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("name=\"missing.dat\">\n      <error message=\"The file does not exist.\">"), std::string::npos)
        << xml;
  }

  // balance: the verdict as the message, the rows that differ in the text.
  LevelImage unfair = Made(2, SymmetryFamily::Mirror);
  // Added after the mirroring, this object has no copies and upsets the balance. The expected text
  // calls it type 5, subtype 2, so the subtype is passed before the type.
  PutObject(unfair, 10, 2, 5, kOwnerNeutral, 22, 30);
  WriteLevel(dir.file("unfair.dat"), unfair);
  const CliRun balance = RunCli({"balance", "unfair.dat", "--junit", "balance.xml"}, dir.path());
  EXPECT_EQ(balance.exitCode, 3);
  EXPECT_NE(
      ReadText(dir.file("balance.xml"))
          .find("<failure message=\"not balanced: 2 rows differ\">not balanced: 2 rows differ (type 5, subtype 2; "
                "to type 5, subtype 2)</failure>"),
      std::string::npos)
      << ReadText(dir.file("balance.xml"));
}

}  // namespace
}  // namespace tellurin::test
