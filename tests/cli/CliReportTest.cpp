// info and check: the reports the program prints and the status it ends with.

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::test {
namespace {

// Builds a level whose info report can be counted by hand. PutObject takes slot, Subtype, Type,
// owner, x and y; a slot is in use unless Subtype and Type are both 0. The report expected in
// ReportsObjectsHeightsAndDeadLinks depends on these objects, so the two must change together.
LevelImage SmallLevel() {
  LevelImage level;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, 5);
  level.setHeight(3, 4, 40000);  // above 32767: heights are unsigned
  level.setHeight(100, 7, 2);

  PutObject(level, 0, 1, 1, kOwnerBlue, 10, 10);
  PutObject(level, 1, 2, 1, kOwnerBlue, 20, 10);
  PutObject(level, 2, 1, 2, kOwnerRed, 30, 10);
  PutObject(level, 4, 1, 5, kOwnerNeutral, 40, 10);  // slot 3 stays empty
  PutObject(level, 5, 3, 1, 7, 50, 10);
  PutObject(level, 1999, 0, 1, kOwnerGreen, 60, 10);  // Subtype 0 with Type 1 is in use
  // Slot 9 is empty although its other bytes are set.
  PutObject(level, 9, 0, 0, kOwnerRed, 70, 10);

  // ObjectRecord acts as a handle on the level's bytes, so links set through `linked` end up in
  // the returned level. A link value is the slot number plus 1, with 0 for no link: 3 names slot
  // 2.
  ObjectRecord linked = PutObject(level, 6, 6, 6, kOwnerBlue, 80, 10);
  linked.setLinks(0, 3);     // slot 2: in use
  linked.setLinks(2, 5000);  // names no slot
  linked.setLinks(3, 4);     // slot 3: empty
  linked.setLinks(4, 7);     // itself
  linked.setLinks(5, 10);    // slot 9: empty, whatever its other bytes hold
  linked.setLinks(9, 2000);  // the last slot, in use
  // A record that is not linked carries no links, whatever bytes 13..32 hold.
  level.slot(0).setLinks(0, 4);
  return level;
}

TEST(CliInfo, ReportsObjectsHeightsAndDeadLinks) {
  TempDir dir;
  WriteLevel(dir.file("small.dat"), SmallLevel());

  const CliRun run = RunCli({"info", "small.dat"}, dir.path());

  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Blue is slots 0, 1 and 6; other is the neutral object and owner 7. Type 1 is slots 0, 1, 5 and
  // 1999. The dead links are 5000, 4 and 10; slot 0's link would make them 4 if unlinked records
  // counted. Read as signed, 40000 would be -25536 and turn into the lowest height.
  EXPECT_EQ(run.out,
            "level: small.dat\n"
            "objects in use: 7\n"
            "by owner: blue 3, red 1, yellow 0, green 1, other 2\n"
            "by type: type 1: 4, type 2: 1, type 5: 1, type 6: 1\n"
            "heights: lowest 2, highest 40000\n"
            "links naming no object in use: 3\n"
            "objects doubled on one spot: 0\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliInfo, EmptyLevel) {
  TempDir dir;
  WriteLevel(dir.file("empty.dat"), LevelImage());
  const CliRun run = RunCli({"info", "empty.dat"}, dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // With nothing to count, the owner line still lists its zeros, the type line falls back to
  // `none`, and both height limits are 0.
  EXPECT_EQ(run.out,
            "level: empty.dat\n"
            "objects in use: 0\n"
            "by owner: blue 0, red 0, yellow 0, green 0, other 0\n"
            "by type: none\n"
            "heights: lowest 0, highest 0\n"
            "links naming no object in use: 0\n"
            "objects doubled on one spot: 0\n");
}

// Mirrors the sample level with the program, so that check sees what mirror wrote.
LevelImage MirrorWithTheProgram(const TempDir& dir, const std::string& mode, const std::string& owners) {
  WriteLevel(dir.file("level.dat"), SampleLevel());
  const CliRun run =
      RunCli({"mirror", "level.dat", "--mode", mode, "--owners", owners, "-o", "mirrored.dat"}, dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  LevelImage mirrored;
  const Bytes bytes = ReadBytes(dir.file("mirrored.dat"));
  EXPECT_EQ(bytes.size(), kLevelSize);
  std::copy(bytes.begin(), bytes.end(), mirrored.bytes().begin());
  return mirrored;
}

TEST(CliCheck, LevelMirroredByTheProgramChecksClean) {
  // The modes mix numbers and names, and the same string goes to both mirror and check. The owners
  // must agree as well, or check reports missing copies.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "RYGB"}, {"horizontal", "RYGB"}, {"2", "RYGB"},         {"2", "BBBB"}, {"backslash", "RYGB"},
      {"3", "BRYG"}, {"4", "YGBR"},          {"diagonals", "RYGB"}, {"5", "GGRR"},
  };
  for (const auto& [mode, owners] : cases) {
    SCOPED_TRACE(std::string(mode) + " " + owners);
    TempDir dir;
    MirrorWithTheProgram(dir, mode, owners);

    const CliRun run = RunCli({"check", "mirrored.dat", "--mode", mode, "--owners", owners}, dir.path());

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Begins at the land line, because the heading above it varies with mode and owners.
    // `symmetrical` has to follow `links: paired` directly, so the verdict `not symmetrical`
    // cannot match.
    EXPECT_NE(run.out.find("land: symmetrical\nobjects: symmetrical\nlinks: paired\nsymmetrical\n"), std::string::npos)
        << run.out;
  }
}

TEST(CliCheck, SampleLevelIsNotSymmetricalInAnyMode) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), SampleLevel());
  for (const char* mode : {"0", "1", "2", "3", "4", "5"}) {
    const CliRun run = RunCli({"check", "level.dat", "--mode", mode}, dir.path());
    EXPECT_EQ(run.exitCode, 3) << mode;
    EXPECT_TRUE(run.out.ends_with("\nnot symmetrical\n")) << run.out;
  }
}

TEST(CliCheck, ReportsAChangedCell) {
  TempDir dir;
  LevelImage level = MirrorWithTheProgram(dir, "2", "RYGB");
  // Adding 1 and casting back wraps 65535 to 0, so the height differs whatever it was. The cell
  // must be one that mirror writes: a change in the source sector would show up at its copies
  // instead.
  level.setHeight(100, 20, static_cast<std::uint16_t>(level.height(100, 20) + 1));
  WriteLevel(dir.file("changed.dat"), level);

  // Without --owners, check falls back to RYGB, as the first line of the report shows.
  const CliRun run = RunCli({"check", "changed.dat", "--mode", "2"}, dir.path());

  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out,
            "checked changed.dat for both axes, owners RYGB\n"
            "summary: 1 differing cell, 0 missing copies, 0 stray objects, 0 unpaired links\n"
            "land: 1 cell differs from the mirrored land\n"
            "  row 100 column 20\n"
            "objects: symmetrical\n"
            "links: paired\n"
            "not symmetrical\n");
}

std::string OwnerText(std::uint8_t owner) {
  const char* names[] = {"blue", "red", "yellow", "green"};
  return owner < 4 ? names[owner] : "owner " + std::to_string(owner);
}

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

TEST(CliCheck, ReportsAMovedObject) {
  TempDir dir;
  LevelImage level = MirrorWithTheProgram(dir, "vertical", "RYGB");
  // Mirror writes the kept objects first, then their copies in the same order:
  // with n kept objects, slot n holds the copy of slot 0.
  LevelImage sample = SampleLevel();
  // Repeats the mirroring in memory just to learn how many objects are kept. Mode and owner map
  // have to equal those given to the program, or `kept` could point at the wrong slot.
  const int kept = MirrorLevel(sample, {0, kStartOwnerMap, true, true}).kept;
  const ObjectRecord original = level.slot(0);
  ObjectRecord copy = level.slot(kept);
  // Confirms the slot layout before anything is damaged: an original at x 10 has its copy at x
  // 245.
  ASSERT_EQ(copy.PosX(), 255 - original.PosX());
  // Flipping the lowest bit moves y by one and cannot leave 0..255. `copy` is a handle, so this
  // changes `level` too.
  copy.setPosY(static_cast<std::uint8_t>(copy.PosY() ^ 1));
  WriteLevel(dir.file("moved.dat"), level);

  const CliRun run = RunCli({"check", "moved.dat", "--mode", "0"}, dir.path());

  EXPECT_EQ(run.exitCode, 3);
  // One move gives two findings: the original lacks its copy, and the moved object copies nothing.
  // This line names the place where the copy was expected, the stray line the place after the
  // move. Objects are numbered from 1, so slot `kept` is object kept + 1.
  const std::string missing = "  object 1 at " + At(original.PosX(), original.PosY()) + ", " +
                              OwnerText(original.Owner()) + ": no copy 1 (vertical mirror) at " +
                              At(255 - original.PosX(), original.PosY()) + ", " + OwnerText(copy.Owner()) + "\n";
  const std::string stray = "  object " + std::to_string(kept + 1) + " at " + At(copy.PosX(), copy.PosY()) + ", " +
                            OwnerText(copy.Owner()) + "\n";
  EXPECT_NE(run.out.find("objects: 1 missing copy\n" + missing), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("objects: 1 outside the source sector that copy nothing in it\n" + stray), std::string::npos)
      << run.out;
}

TEST(CliCheck, ReportsALinkThatDoesNotPairUp) {
  TempDir dir;
  LevelImage level = MirrorWithTheProgram(dir, "0", "RYGB");
  LevelImage sample = SampleLevel();
  const int kept = MirrorLevel(sample, {0, kStartOwnerMap, true, true}).kept;
  // The first kept linked record with a link to another kept object.
  for (int s = 0; s < kept; ++s) {
    const ObjectRecord record = level.slot(s);
    if (!record.isLinked()) continue;
    for (int entry = 0; entry < field::LinkCount; ++entry) {
      const int target = record.Links(entry);
      if (target == 0) continue;
      // With 10 kept objects and a link to object 3, the copy's entry held 13; it now holds 3.
      // Position and owner stay as they were, so only the links line may complain.
      level.slot(kept + s).setLinks(entry, static_cast<std::uint16_t>(target));  // to the original, not its copy
      WriteLevel(dir.file("unlinked.dat"), level);

      const CliRun run = RunCli({"check", "unlinked.dat", "--mode", "0"}, dir.path());

      EXPECT_EQ(run.exitCode, 3);
      const std::string line = "  object " + std::to_string(s + 1) + " link " + std::to_string(entry + 1) +
                               " to object " + std::to_string(target) + ": copy 1 does not link to copy 1 of object " +
                               std::to_string(target) + "\n";
      EXPECT_NE(run.out.find("objects: symmetrical\nlinks: 1 not paired\n" + line), std::string::npos) << run.out;
      return;
    }
  }
  // Reached only when no record qualified, so the test cannot pass without having checked a link.
  FAIL() << "the sample level has no linked record with a kept link in mode 0";
}

TEST(CliCheck, OtherOwnersThanTheMirrorUsedAreReported) {
  TempDir dir;
  MirrorWithTheProgram(dir, "2", "RYGB");
  // The file fits RYGB, so the other owner map alone makes this check fail: an object with the
  // wrong owner does not count as the copy.
  const CliRun run = RunCli({"check", "mirrored.dat", "--mode", "2", "--owners", "BRYG"}, dir.path());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.out.find("owners BRYG"), std::string::npos);
  EXPECT_NE(run.out.find("missing copies"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tellurin::test
