// balance: the table or JSON per level, and the status it ends with.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Blue and red with one object each, a neutral one halfway between them, and
// (when unfair) a second one nearer to blue; all on the land, the bottom half of the map.
LevelImage TwoPlayers(bool fair) {
  // Positions count two units to a cell, so x 20, 40 and 60 are columns 10, 20 and 30: the neutral
  // object is 10 cells from either player.
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, r < 64 ? 300 : 0);
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 0);
  PutObject(level, 1, 1, 1, kOwnerRed, 60, 0);
  // The kind is passed subtype first: 2, 5 is printed as "type 5, subtype 2".
  PutObject(level, 2, 2, 5, kOwnerNeutral, 40, 0);
  // At x 25 it is 2.5 cells from blue and 17.5 from red, so blue alone claims it.
  if (!fair) PutObject(level, 3, 2, 5, kOwnerNeutral, 25, 0);
  return level;
}

TEST(CliBalance, PrintsOneTablePerLevelAndTheWorstStatus) {
  TempDir dir;
  WriteLevel(dir.file("fair.dat"), TwoPlayers(true));
  WriteLevel(dir.file("unfair.dat"), TwoPlayers(false));

  const CliRun fair = RunCli({"balance", "fair.dat"}, dir.path());
  EXPECT_EQ(fair.exitCode, 0) << fair.err;
  // The whole text is compared, so a change to a label or a column width shows up here. Water and
  // land are 64 rows of 128 cells each, 8192, split 4096 to 4096. That even split needs a map
  // whose columns join at the edges; otherwise blue at column 10 would be nearest to far fewer
  // columns than red at 30. A shared object counts half for each player, hence 50.0%.
  EXPECT_EQ(
      fair.out,
      "balance of fair.dat\n"
      "                        blue                 red                  yellow (no objects)  green (no objects)\n"
      "owned objects\n"
      "  type 1, subtype 1     1                    1                    -                    -\n"
      "neutral objects nearest\n"
      "  type 5, subtype 2     0 +1 shared          0 +1 shared          -                    -\n"
      "land cells nearest\n"
      "  water (0)             4096                 4096                 -                    -\n"
      "  shore (1-7)           0                    0                    -                    -\n"
      "  land (8-1023)         4096                 4096                 -                    -\n"
      "  peaks (1024 and up)   0                    0                    -                    -\n"
      "totals\n"
      "  owned objects         1                    1                    -                    -\n"
      "  neutral objects       0 +1 shared (50.0%)  0 +1 shared (50.0%)  -                    -\n"
      "  land cells            8192 (50.0%)         8192 (50.0%)         -                    -\n"
      "reach: walking distance in cells (passable: shore, land; differs beyond 10%)\n"
      "  to blue               -                    20.0                 -                    -\n"
      "  to red                20.0                 -                    -                    -\n"
      "  to nearest opponent   20.0                 20.0                 -                    -\n"
      "  to type 5, subtype 2  10.0                 10.0                 -                    -\n"
      "balanced\n");

  // An unreadable level gives 1, which outranks the 3 of the unbalanced one, and the tables of the
  // other two are still printed.
  const CliRun both = RunCli({"balance", "fair.dat", "unfair.dat", "missing.dat"}, dir.path());
  EXPECT_EQ(both.exitCode, 1);
  EXPECT_NE(both.out.find("balance of unfair.dat"), std::string::npos);
  EXPECT_NE(both.out.find("  type 5, subtype 2     1 +1 shared"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("not balanced: 2 rows differ"), std::string::npos) << both.out;
  EXPECT_NE(both.err.find("missing.dat"), std::string::npos) << both.err;

  // The balanced level comes last, so a status taken from the last level alone would be 0 and fail
  // here.
  EXPECT_EQ(RunCli({"balance", "unfair.dat", "fair.dat"}, dir.path()).exitCode, 3);
}

TEST(CliBalance, JsonHasAnObjectPerLevel) {
  TempDir dir;
  WriteLevel(dir.file("unfair.dat"), TwoPlayers(false));
  // The missing level keeps its place in the array as an entry with an error, so the output stays
  // valid JSON with one entry per argument.
  const CliRun run = RunCli({"balance", "unfair.dat", "missing.dat", "--json"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  const nlohmann::json reports = nlohmann::json::parse(run.out);
  ASSERT_EQ(reports.size(), 2u);
  const nlohmann::json& report = reports[0];
  EXPECT_EQ(report["path"], "unfair.dat");
  EXPECT_EQ(report["balanced"], false);
  EXPECT_EQ(report["differing_rows"], 2);  // the tower's share and the walk to it
  EXPECT_EQ(report["verdict"], "not balanced: 2 rows differ");
  EXPECT_EQ(report["unreachable"], nlohmann::json::array());
  EXPECT_EQ(report["players"], nlohmann::json({"blue", "red"}));
  EXPECT_EQ(report["owned"][0]["counts"]["blue"], 1);
  EXPECT_EQ(report["neutral"][0]["type"], 5);
  EXPECT_EQ(report["neutral"][0]["nearest"]["blue"], 1);
  EXPECT_EQ(report["neutral"][0]["shared"]["red"], 1);
  EXPECT_EQ(report["neutral"][0]["differs"], true);
  EXPECT_EQ(report["land"].size(), 4u);
  // The bands run from low to high: water, shore, land, peaks. Index 2 is therefore land, which
  // starts at height 8.
  EXPECT_EQ(report["land"][2]["band"], "land");
  EXPECT_EQ(report["land"][2]["lowest"], 8);
  EXPECT_EQ(report["land"][2]["nearest"]["red"], 4096);
  // Blue has one object to itself and half of the shared one: 1.5 of 2 is 75%.
  EXPECT_EQ(report["totals"]["neutral"]["share_percent"]["blue"], 75.0);
  // All 128 by 128 cells are counted, water included.
  EXPECT_EQ(report["totals"]["land"]["count"], 16384);
  EXPECT_EQ(reports[1]["path"], "missing.dat");
  EXPECT_TRUE(reports[1].contains("error"));
}

TEST(CliBalance, MirroredLevelIsBalanced) {
  TempDir dir;
  LevelImage level = TwoPlayers(false);
  // Red's object goes to blue before the mirror runs, so the level to be copied holds one player's
  // objects and neutral ones. The players' equal shares then come from the copies, although the
  // level started out unfair.
  level.slot(1).setOwner(kOwnerBlue);
  // Land everywhere, so that the copies can walk to each other.
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, 300);
  // Asserted because a refused mirror would make the balance result below meaningless.
  ASSERT_TRUE(MirrorLevel(level, {.mode = 2, .owners = kStartOwnerMap}).ok);
  WriteLevel(dir.file("mirrored.dat"), level);
  const CliRun run = RunCli({"balance", "mirrored.dat"}, dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("\nbalanced\n"), std::string::npos) << run.out;
}

// Players parted by water: not balanced, whatever the rows say, in the table,
// the JSON and the results for CI.
TEST(CliBalance, PlayersThatCannotReachEachOtherAreNotBalanced) {
  TempDir dir;
  // The fair level is the starting point, so the water is the one thing that can spoil the
  // verdict.
  LevelImage level = TwoPlayers(true);
  // Water across the land on the tower's column and the one opposite, as near to blue as to red.
  for (int r = 0; r < 64; ++r)
    for (const int c : {20, 84}) level.setHeight(r, c, 0);
  WriteLevel(dir.file("parted.dat"), level);
  const CliRun run = RunCli({"balance", "parted.dat", "--junit", "results.xml"}, dir.path());
  EXPECT_EQ(run.exitCode, 3) << run.out;
  EXPECT_NE(run.out.find("\nnot balanced: blue cannot reach red\n"), std::string::npos) << run.out;
  std::ifstream results(dir.file("results.xml"));
  const std::string xml{std::istreambuf_iterator<char>(results), std::istreambuf_iterator<char>()};
  // The results file carries the same verdict text as the table and the JSON.
  EXPECT_NE(xml.find("<failure message=\"not balanced: blue cannot reach red\""), std::string::npos) << xml;

  const nlohmann::json report = nlohmann::json::parse(RunCli({"balance", "parted.dat", "--json"}, dir.path()).out)[0];
  EXPECT_EQ(report["balanced"], false);
  // No row differs, since being cut off is the same for both players. The unreachable pair alone
  // makes the level unbalanced.
  EXPECT_EQ(report["differing_rows"], 0);
  // The explicit array() is needed: a plain braced list holding one pair of strings would become
  // an object with the key "blue".
  EXPECT_EQ(report["unreachable"], nlohmann::json::array({{"blue", "red"}}));
  EXPECT_EQ(report["verdict"], "not balanced: blue cannot reach red");
}

// Water everywhere but a causeway of shore on row 10 from column 10 to 40: blue
// at its west end, red 30 cells east, a mine 12 cells from blue and 18 from
// red, and a tower out in the water 10 cells north of blue.
LevelImage Causeway() {
  // A new level is relied on to be water throughout. Height 3 lies in the shore band, 1 to 7, so
  // the causeway can be walked by default and the tower cannot be reached.
  LevelImage level;
  for (int c = 10; c <= 40; ++c) level.setHeight(10, c, 3);
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 20);
  PutObject(level, 1, 1, 1, kOwnerRed, 80, 20);
  PutObject(level, 2, 1, 3, kOwnerNeutral, 44, 20);  // type 3, subtype 1
  PutObject(level, 3, 2, 5, kOwnerNeutral, 20, 40);
  return level;
}

TEST(CliBalance, ReachSectionFollowsPassableAndTolerance) {
  TempDir dir;
  WriteLevel(dir.file("causeway.dat"), Causeway());
  // Each case adds options to the same command and gives the settings and walks the JSON should
  // then hold.
  struct Case {
    std::vector<std::string> options;
    nlohmann::json passable;
    double tolerance;
    nlohmann::json mine;   // blue's and red's walks to the mine
    nlohmann::json tower;  // and to the tower
    bool mineDiffers;
  };
  // The walks to the mine, 12 and 18, are 6 apart: a third of the longer and half of the shorter.
  // That is beyond 10% but not beyond 50%. With water passable, red's walk to the tower is 10
  // times the square root of 2, plus 20, or 34.1. "Water" also shows that band names may be given
  // in capitals and come back in lower case.
  const Case cases[] = {
      {{}, {"shore", "land"}, 10.0, {12.0, 18.0}, {nullptr, nullptr}, true},
      {{"--tolerance", "50"}, {"shore", "land"}, 50.0, {12.0, 18.0}, {nullptr, nullptr}, false},
      // Across the water red goes 10 cells diagonally and 20 straight to the tower.
      {{"--passable", "Water,shore"}, {"water", "shore"}, 10.0, {12.0, 18.0}, {10.0, 34.1}, true},
  };
  std::optional<int> otherRows;  // the claims differ too, whatever the walks
  for (const Case& test : cases) {
    std::vector<std::string> arguments{"balance", "causeway.dat", "--json"};
    arguments.insert(arguments.end(), test.options.begin(), test.options.end());
    const CliRun run = RunCli(arguments, dir.path());
    // Prints the program's output with any failure in this round of the loop.
    SCOPED_TRACE(run.out + run.err);
    const nlohmann::json report = nlohmann::json::parse(run.out).at(0);
    const nlohmann::json& reach = report.at("reach");
    EXPECT_EQ(reach["passable"], test.passable);
    EXPECT_EQ(reach["tolerance_percent"], test.tolerance);
    ASSERT_EQ(reach["pairs"].size(), 1u);
    // Columns 10 and 40 lie on one row, so the walk is 30 cells. Two players make one pair.
    EXPECT_EQ(reach["pairs"][0], nlohmann::json({{"players", {"blue", "red"}}, {"distance", 30.0}}));
    EXPECT_EQ(reach["nearest_opponent"],
              nlohmann::json({{"distance", {{"blue", 30.0}, {"red", 30.0}}}, {"differs", false}}));
    ASSERT_EQ(reach["neutral"].size(), 2u);
    // The mine comes first, as type 3 sorts before the tower's type 5.
    EXPECT_EQ(reach["neutral"][0]["type"], 3);
    EXPECT_EQ(reach["neutral"][0]["subtype"], 1);
    EXPECT_EQ(reach["neutral"][0]["distance"], nlohmann::json({{"blue", test.mine[0]}, {"red", test.mine[1]}}));
    EXPECT_EQ(reach["neutral"][0]["differs"], test.mineDiffers);
    // A kind that cannot be reached has null for a distance in the JSON.
    EXPECT_EQ(reach["neutral"][1]["distance"], nlohmann::json({{"blue", test.tower[0]}, {"red", test.tower[1]}}));
    // A kind no one reaches is the same for both.
    const bool towerDiffers = test.tower[0].is_number() && test.tower[0] != test.tower[1];
    EXPECT_EQ(reach["neutral"][1]["differs"], towerDiffers);
    // The reach rows count among the differing rows.
    const int reachRows = (test.mineDiffers ? 1 : 0) + (towerDiffers ? 1 : 0);
    // The first run fixes how many rows differ apart from the reach rows. The later runs must give
    // the same number, as their options change the walks and not the claims.
    if (!otherRows) otherRows = report["differing_rows"].get<int>() - reachRows;
    EXPECT_EQ(report["differing_rows"], *otherRows + reachRows);
    // Even at a tolerance of 50, where neither walk differs, the uneven claims keep the status at
    // 3.
    EXPECT_EQ(run.exitCode, 3);
  }

  // The table's lines, their columns one space apart.
  const CliRun text = RunCli({"balance", "causeway.dat"}, dir.path());
  // Runs of spaces shrink to one, so the lines below do not depend on the column widths. The test
  // for an empty string comes first because back() must not be called on one.
  std::string lines;
  for (const char c : text.out)
    if (c != ' ' || lines.empty() || lines.back() != ' ') lines += c;
  EXPECT_NE(lines.find("\nreach: walking distance in cells (passable: shore, land; differs beyond 10%)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(lines.find("\n to blue - 30.0 - -\n"), std::string::npos) << text.out;
  EXPECT_NE(lines.find("\n to type 3, subtype 1 12.0 18.0 - - <- differs\n"), std::string::npos) << text.out;
  // What is null in the JSON is spelled out here, and the line carries no "differs" mark because
  // both players are cut off alike.
  EXPECT_NE(lines.find("\n to type 5, subtype 2 unreachable unreachable - -\n"), std::string::npos) << text.out;

  // The first entry is written out as a vector to give the list its element type; the rest follow
  // from it. Several of the tolerances, such as "nan", "0x10", " 5" and "1e1", are numbers to
  // strtod, so a parser built on it alone would let them through.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--passable", "land,lava"},
                                                {"--passable", ""},
                                                {"--passable", "land,"},
                                                {"--tolerance", "-1"},
                                                {"--tolerance", "101"},
                                                {"--tolerance", "ten"},
                                                {"--tolerance", "nan"},
                                                {"--tolerance", "inf"},
                                                {"--tolerance", "0x10"},
                                                {"--tolerance", " 5"},
                                                {"--tolerance", "5 "},
                                                {"--tolerance", ""},
                                                {"--tolerance", "1e1"},
                                                {"--tolerance", "."}}) {
    std::vector<std::string> arguments{"balance", "causeway.dat"};
    arguments.insert(arguments.end(), wrong.begin(), wrong.end());
    const CliRun run = RunCli(arguments, dir.path());
    // Wrong options end with 2, apart from 1 for an unreadable level and 3 for an unbalanced one.
    EXPECT_EQ(run.exitCode, 2) << wrong[0] << " '" << wrong[1] << "'";
    EXPECT_NE(run.err.find(wrong[0]), std::string::npos) << run.err;
    if (wrong[0] == "--tolerance") {
      EXPECT_NE(run.err.find("takes a percentage from 0 to 100: '" + wrong[1] + "'"), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("not in range"), std::string::npos) << run.err;
    }
  }
  // Plain numbers with a sign or a fraction are taken; -0 is 0.
  for (const auto& [text, value] : {std::pair{"-0", 0.0}, {"+7.5", 7.5}, {"100", 100.0}, {".5", 0.5}}) {
    const CliRun run = RunCli({"balance", "causeway.dat", "--json", "--tolerance", text}, dir.path());
    // The level itself may still end with 3; what matters is that the option was taken, or there
    // would be no JSON to parse.
    ASSERT_NE(run.exitCode, 2) << text << ": " << run.err;
    const nlohmann::json reach = nlohmann::json::parse(run.out)[0]["reach"];
    // The printed forms are compared because 0.0 and -0.0 are equal as numbers, and a leftover
    // "-0.0" would go unnoticed.
    EXPECT_EQ(reach["tolerance_percent"].dump(), nlohmann::json(value).dump()) << text;
  }
}

}  // namespace
}  // namespace tellurin::test
