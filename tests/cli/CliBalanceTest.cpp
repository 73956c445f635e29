// balance: the table or JSON per level, and the status it ends with.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Blue and red with one object each, a neutral one halfway between them, and
// (when unfair) a second one nearer to blue.
LevelImage TwoPlayers(bool fair) {
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, r < 64 ? 0 : 300);
  PutObject(level, 0, 1, 1, kOwnerBlue, 20, 0);
  PutObject(level, 1, 1, 1, kOwnerRed, 60, 0);
  PutObject(level, 2, 2, 5, kOwnerNeutral, 40, 0);
  if (!fair) PutObject(level, 3, 2, 5, kOwnerNeutral, 25, 0);
  return level;
}

TEST(CliBalance, PrintsOneTablePerLevelAndTheWorstStatus) {
  TempDir dir;
  WriteLevel(dir.file("fair.dat"), TwoPlayers(true));
  WriteLevel(dir.file("unfair.dat"), TwoPlayers(false));

  const CliRun fair = RunCli({"balance", "fair.dat"}, dir.path());
  EXPECT_EQ(fair.exitCode, 0) << fair.err;
  EXPECT_EQ(fair.out,
            "balance of fair.dat\n"
            "                       blue                 red                  yellow (no objects)  green (no objects)\n"
            "owned objects\n"
            "  type 1, subtype 1    1                    1                    -                    -\n"
            "neutral objects nearest\n"
            "  type 5, subtype 2    0 +1 shared          0 +1 shared          -                    -\n"
            "land cells nearest\n"
            "  water (0)            4096                 4096                 -                    -\n"
            "  shore (1-7)          0                    0                    -                    -\n"
            "  land (8-1023)        4096                 4096                 -                    -\n"
            "  peaks (1024 and up)  0                    0                    -                    -\n"
            "totals\n"
            "  owned objects        1                    1                    -                    -\n"
            "  neutral objects      0 +1 shared (50.0%)  0 +1 shared (50.0%)  -                    -\n"
            "  land cells           8192 (50.0%)         8192 (50.0%)         -                    -\n"
            "balanced\n");

  const CliRun both = RunCli({"balance", "fair.dat", "unfair.dat", "missing.dat"}, dir.path());
  EXPECT_EQ(both.exitCode, 1);
  EXPECT_NE(both.out.find("balance of unfair.dat"), std::string::npos);
  EXPECT_NE(both.out.find("  type 5, subtype 2    1 +1 shared"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("not balanced: 1 row differs"), std::string::npos) << both.out;
  EXPECT_NE(both.err.find("missing.dat"), std::string::npos) << both.err;

  EXPECT_EQ(RunCli({"balance", "unfair.dat", "fair.dat"}, dir.path()).exitCode, 3);
}

TEST(CliBalance, JsonHasAnObjectPerLevel) {
  TempDir dir;
  WriteLevel(dir.file("unfair.dat"), TwoPlayers(false));
  const CliRun run = RunCli({"balance", "unfair.dat", "missing.dat", "--json"}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  const nlohmann::json reports = nlohmann::json::parse(run.out);
  ASSERT_EQ(reports.size(), 2u);
  const nlohmann::json& report = reports[0];
  EXPECT_EQ(report["path"], "unfair.dat");
  EXPECT_EQ(report["balanced"], false);
  EXPECT_EQ(report["differing_rows"], 1);
  EXPECT_EQ(report["players"], nlohmann::json({"blue", "red"}));
  EXPECT_EQ(report["owned"][0]["counts"]["blue"], 1);
  EXPECT_EQ(report["neutral"][0]["type"], 5);
  EXPECT_EQ(report["neutral"][0]["nearest"]["blue"], 1);
  EXPECT_EQ(report["neutral"][0]["shared"]["red"], 1);
  EXPECT_EQ(report["neutral"][0]["differs"], true);
  EXPECT_EQ(report["land"].size(), 4u);
  EXPECT_EQ(report["land"][2]["band"], "land");
  EXPECT_EQ(report["land"][2]["lowest"], 8);
  EXPECT_EQ(report["land"][2]["nearest"]["red"], 4096);
  EXPECT_EQ(report["totals"]["neutral"]["share_percent"]["blue"], 75.0);
  EXPECT_EQ(report["totals"]["land"]["count"], 16384);
  EXPECT_EQ(reports[1]["path"], "missing.dat");
  EXPECT_TRUE(reports[1].contains("error"));
}

TEST(CliBalance, MirroredLevelIsBalanced) {
  TempDir dir;
  LevelImage level = TwoPlayers(false);
  level.slot(1).setOwner(kOwnerBlue);
  ASSERT_TRUE(MirrorLevel(level, {.mode = 2, .owners = kStartOwnerMap}).ok);
  WriteLevel(dir.file("mirrored.dat"), level);
  const CliRun run = RunCli({"balance", "mirrored.dat"}, dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("\nbalanced\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tellurin::test
