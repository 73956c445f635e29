// Many levels in one call: each level handled on its own, the worst status,
// JSON reports, pictures into a folder and the progress line.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "adjust/Rotate.h"
#include "symmetry/Mirror.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin::test {
namespace {

using Json = nlohmann::ordered_json;  // keeps the keys in the order the program wrote them

LevelImage MirroredSample() {
  // Mirrored in mode 2, the mode the checks below ask for, so it serves as the level that passes
  // beside the plain sample that fails.
  LevelImage level = SampleLevel();
  MirrorLevel(level, {2, kStartOwnerMap, true, true});
  return level;
}

// A pack with two good levels, one symmetrical in mode 2 and one not, and
// three that cannot be read: a short file, a missing file and a folder.
struct MixedPack {
  TempDir dir;
  MixedPack() {
    WriteLevel(dir.file("even.dat"), MirroredSample());
    WriteLevel(dir.file("odd.dat"), SampleLevel());
    // The content does not matter: 1024 bytes is the wrong length, and the message expected below
    // quotes it.
    WriteBytes(dir.file("short.dat"), Bytes(1024, 7));
    std::filesystem::create_directory(dir.file("folder.dat"));
  }
  // Good and bad levels alternate, so a run that stopped at the first bad one would miss odd.dat.
  // The tests rely on these positions: 0 and 2 are good, 1, 3 and 4 are bad.
  static std::vector<std::string> Levels() { return {"even.dat", "short.dat", "odd.dat", "missing.dat", "folder.dat"}; }
  // What the folder should hold after a run. missing.dat is absent, and any file left behind by
  // the program would make the comparison fail.
  static Names Entries() { return {"even.dat", "odd.dat", "short.dat", "folder.dat"}; }
};

// Puts the levels between the command and the trailing options, as a user would type them.
std::vector<std::string> Args(std::vector<std::string> head, const std::vector<std::string>& levels,
                              const std::vector<std::string>& tail = {}) {
  head.insert(head.end(), levels.begin(), levels.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The search resumes one character after each hit, so overlapping matches count too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Three newlines and one match for each message mean that the error stream holds these three lines
// and nothing else.
void ExpectTheThreeBadLevelsReported(const std::string& err) {
  EXPECT_EQ(Count(err, "\n"), 3u) << err;
  EXPECT_EQ(Count(err, "error: cannot open short.dat: The file is 1,024 bytes long"), 1u) << err;
  EXPECT_EQ(Count(err, "error: cannot open missing.dat: "), 1u) << err;
  EXPECT_EQ(Count(err, "error: cannot open folder.dat: "), 1u) << err;
}

TEST(CliBatch, ReportsGoOnPastBadLevelsAndTheStatusIsTheWorst) {
  MixedPack pack;
  const CliRun info = RunCli(Args({"info"}, MixedPack::Levels()), pack.dir.path());
  EXPECT_EQ(info.exitCode, 1);
  ExpectTheThreeBadLevelsReported(info.err);
  EXPECT_NE(info.out.find("level: even.dat\n"), std::string::npos) << info.out;
  // Two newlines before the second report: a blank line parts it from the first, and the bad level
  // between them leaves no trace on the output stream.
  EXPECT_NE(info.out.find("\n\nlevel: odd.dat\n"), std::string::npos) << info.out;

  const CliRun check = RunCli(Args({"check"}, MixedPack::Levels(), {"--mode", "2"}), pack.dir.path());
  EXPECT_EQ(check.exitCode, 1);
  ExpectTheThreeBadLevelsReported(check.err);
  EXPECT_NE(check.out.find("checked even.dat for both axes"), std::string::npos);
  EXPECT_NE(check.out.find("\nsymmetrical\n\nchecked odd.dat for both axes"), std::string::npos) << check.out;
  // odd.dat is the last level that can be read, so its verdict ends the output even though two bad
  // levels follow.
  EXPECT_TRUE(check.out.ends_with("\nnot symmetrical\n"));
  EXPECT_EQ(pack.dir.entries(), MixedPack::Entries());

  // Without the bad levels: 3 when any level is not symmetrical, else 0.
  const struct {
    // The failing level is tried first and last, so neither the first nor the last result alone
    // can decide the status. Naming one level twice is allowed.
    std::vector<std::string> levels;
    int status;
  } statuses[] = {{{"even.dat", "odd.dat"}, 3}, {{"odd.dat", "even.dat"}, 3}, {{"even.dat", "even.dat"}, 0}};
  for (const auto& [levels, status] : statuses) {
    // The mode is given by name here; "both" stands for mode 2, which even.dat was mirrored in.
    const CliRun run = RunCli(Args({"check", "--mode", "both"}, levels), pack.dir.path());
    EXPECT_EQ(run.exitCode, status) << levels[0] << " " << levels[1];
    EXPECT_EQ(run.err, "");
  }
}

TEST(CliBatch, InPlaceEditsEveryGoodLevelAndLeavesTheRest) {
  struct EditCase {
    std::vector<std::string> args;
    std::function<void(LevelImage&)> apply;
    std::string line;  // the line for each edited level, after its name
  };
  // Each case pairs a command with the same edit made directly on a LevelImage, so the files can
  // be compared byte for byte with what the edit should give.
  const EditCase cases[] = {
      {{"mirror", "--mode", "0"},
       [](LevelImage& l) {
         MirrorLevel(l, {0, kStartOwnerMap, true, true});
       },
       "mirrored vertical axis: "},
      {{"turn", "--mode", "5"},
       [](LevelImage& l) {
         MirrorLevel(l, {5, kStartOwnerMap, true, true, SymmetryFamily::Turn});
       },
       "turned both diagonals: "},
      {{"rotate"},
       [](LevelImage& l) {
         // RotateLevel reads from one level and writes to another, so the original is copied
         // before it is overwritten.
         const LevelImage before = l;
         RotateLevel(l, before, {});
       },
       "rotated 90 degrees clockwise"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.args[0]);
    MixedPack pack;
    // Read before the run, to show afterwards that a level that could not be opened was not
    // written to either.
    const Bytes shortBefore = ReadBytes(pack.dir.file("short.dat"));
    LevelImage even = MirroredSample();
    LevelImage odd = SampleLevel();
    // The expected levels are edited in memory; the files on disc are changed by the program
    // alone.
    c.apply(even);
    c.apply(odd);

    const CliRun run = RunCli(Args(c.args, MixedPack::Levels(), {"--in-place"}), pack.dir.path());

    // The status is 1 because of the three bad levels, although both good ones were edited and
    // saved.
    EXPECT_EQ(run.exitCode, 1);
    ExpectTheThreeBadLevelsReported(run.err);
    EXPECT_EQ(ReadBytes(pack.dir.file("even.dat")), BytesOf(even));
    EXPECT_EQ(ReadBytes(pack.dir.file("odd.dat")), BytesOf(odd));
    EXPECT_EQ(ReadBytes(pack.dir.file("short.dat")), shortBefore);
    EXPECT_EQ(pack.dir.entries(), MixedPack::Entries()) << "no temporary file stays behind";
    EXPECT_TRUE(run.out.starts_with("even.dat: " + c.line)) << run.out;
    EXPECT_NE(run.out.find("\nodd.dat: " + c.line), std::string::npos) << run.out;
    // One line for each edited level; the bad ones are named on the error stream instead.
    EXPECT_EQ(Count(run.out, "\n"), 2u) << run.out;
  }
}

TEST(CliBatch, RefusedOrUnsavableLevelDoesNotStopTheOthers) {
  TempDir dir;
  LevelImage crowded;
  // Mode 2 makes four copies of an object, so 600 would become 2400, the two numbers in the
  // message expected below. The remainder keeps x small enough for its 8-bit type.
  for (int i = 0; i < 600; ++i) PutObject(crowded, i, 1, 1, kOwnerRed, static_cast<std::uint8_t>(i % 100), 3);
  WriteLevel(dir.file("crowded.dat"), crowded);
  WriteLevel(dir.file("locked.dat"), SampleLevel());
  // The level can still be read and mirrored, so this one fails at the saving step, later than
  // crowded.dat.
  std::filesystem::permissions(dir.file("locked.dat"), std::filesystem::perms::owner_read);
  WriteLevel(dir.file("good.dat"), SampleLevel());
  LevelImage expected = SampleLevel();
  MirrorLevel(expected, {2, kStartOwnerMap, true, true});

  const CliRun run =
      RunCli({"mirror", "crowded.dat", "locked.dat", "good.dat", "--mode", "2", "--in-place"}, dir.path());

  EXPECT_EQ(run.exitCode, 1);
  // The errors come in the order of the arguments, and the whole stream is compared, so good.dat
  // must add nothing to it.
  EXPECT_EQ(run.err, "error: cannot mirror crowded.dat: " + TooManyObjectsMessage(600, 2400) +
                         "\nerror: cannot save locked.dat: the file is read-only\n");
  EXPECT_EQ(ReadBytes(dir.file("crowded.dat")), BytesOf(crowded));
  EXPECT_EQ(ReadBytes(dir.file("locked.dat")), BytesOf(SampleLevel()));
  // The last level is still mirrored and saved after a refusal and a failed save.
  EXPECT_EQ(ReadBytes(dir.file("good.dat")), BytesOf(expected));
  EXPECT_TRUE(run.out.starts_with("good.dat: mirrored both axes: ")) << run.out;
  // The same three names as before, so the failed save leaves no extra file.
  EXPECT_EQ(dir.entries(), (Names{"crowded.dat", "locked.dat", "good.dat"}));
}

// The keys come in the order of the output because Json keeps that order; with plain
// nlohmann::json they would come back sorted.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(CliBatch, InfoJsonHasTheDocumentedKeys) {
  MixedPack pack;
  const CliRun run = RunCli(Args({"info", "--json"}, MixedPack::Levels()), pack.dir.path());

  EXPECT_EQ(run.exitCode, 1);
  ExpectTheThreeBadLevelsReported(run.err);
  const Json report = Json::parse(run.out);
  ASSERT_TRUE(report.is_array());
  ASSERT_EQ(report.size(), 5u);
  // The order is part of what is tested, so a new key has to be added here at its own place.
  const std::vector<std::string> levelKeys{"path",          "objects",        "by_owner",   "by_type",
                                           "lowest_height", "highest_height", "dead_links", "stacked_doubles"};
  EXPECT_EQ(Keys(report[0]), levelKeys);
  EXPECT_EQ(Keys(report[2]), levelKeys);
  EXPECT_EQ(Keys(report[0]["by_owner"]), (std::vector<std::string>{"blue", "red", "yellow", "green", "other"}));
  // These are the bad levels' positions in Levels(). Their entries hold the path and the error and
  // none of the figures.
  for (const std::size_t bad : {1u, 3u, 4u}) EXPECT_EQ(Keys(report[bad]), (std::vector<std::string>{"path", "error"}));
  EXPECT_EQ(report[1]["path"], "short.dat");
  EXPECT_EQ(report[1]["error"], "The file is 1,024 bytes long; a level file has 192,137 bytes.");
  EXPECT_EQ(report[2]["path"], "odd.dat");

  // The figures are those of the text report.
  const CliRun text = RunCli({"info", "odd.dat"}, pack.dir.path());
  const Json& odd = report[2];
  // Each object in use is counted under one type, so the counts add up to the number of objects.
  int byType = 0;
  for (const Json& entry : odd["by_type"]) byType += entry["count"].get<int>();
  EXPECT_EQ(byType, odd["objects"].get<int>());
  // The expected text is built from the JSON figures, so the two reports are held to each other
  // and not to fixed numbers.
  EXPECT_NE(text.out.find("objects in use: " + std::to_string(odd["objects"].get<int>()) + "\n"), std::string::npos);
  EXPECT_NE(text.out.find("heights: lowest " + std::to_string(odd["lowest_height"].get<int>()) + ", highest " +
                          std::to_string(odd["highest_height"].get<int>())),
            std::string::npos);
  EXPECT_NE(text.out.find("no object in use: " + std::to_string(odd["dead_links"].get<int>())), std::string::npos);
}

TEST(CliBatch, CheckJsonHasTheDocumentedKeysAndCounts) {
  MixedPack pack;
  // The same check made directly, with the family, mode and owners the command is expected to use,
  // gives the figures to compare with.
  const SymmetryReport expected = CheckSymmetry(SampleLevel(), SymmetryFamily::Mirror, 2, kStartOwnerMap);
  // Without --all each list stops at 20 entries, while the counts still cover everything.
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "--all" : "first 20");
    std::vector<std::string> tail{"--mode", "2", "--json"};
    if (all) tail.push_back("--all");
    const CliRun run = RunCli(Args({"check"}, MixedPack::Levels(), tail), pack.dir.path());

    EXPECT_EQ(run.exitCode, 1);
    ExpectTheThreeBadLevelsReported(run.err);
    const Json report = Json::parse(run.out);
    ASSERT_EQ(report.size(), 5u);
    const std::vector<std::string> keys{"path",
                                        "family",
                                        "mode",
                                        "owners",
                                        "symmetrical",
                                        "counts",
                                        "owner_shares",
                                        "complete",
                                        "differing_cells",
                                        "missing_copies",
                                        "stray_objects",
                                        "unpaired_links",
                                        "stacked_doubles",
                                        "accepted",
                                        "stale"};
    EXPECT_EQ(Keys(report[0]), keys);
    // Position 3 is missing.dat.
    EXPECT_EQ(Keys(report[3]), (std::vector<std::string>{"path", "error"}));

    const Json& even = report[0];
    EXPECT_EQ(even["symmetrical"], true);
    EXPECT_EQ(even["complete"], true);
    EXPECT_EQ(even["family"], "mirror");
    EXPECT_EQ(even["mode"], 2);
    EXPECT_EQ(even["owners"], "RYGB");
    // Objects of this Json type are equal when their keys also come in the same order, so the
    // order is checked here as well.
    EXPECT_EQ(even["counts"],
              Json::parse(R"({"differing_cells":0,"missing_copies":0,"stray_objects":0,"unpaired_links":0})"));

    const Json& odd = report[2];
    EXPECT_EQ(odd["path"], "odd.dat");
    EXPECT_EQ(odd["symmetrical"], false);
    EXPECT_EQ(odd["counts"]["differing_cells"], expected.differingCells);
    EXPECT_EQ(odd["counts"]["missing_copies"], expected.missingCopies.size());
    EXPECT_EQ(odd["counts"]["stray_objects"], expected.strayObjects.size());
    EXPECT_EQ(odd["counts"]["unpaired_links"], expected.unpairedLinks.size());
    // The sample has more findings than the short lists hold, so its report is complete with --all
    // and cut without it.
    EXPECT_EQ(odd["complete"], all);
    const std::size_t cells = all ? expected.differingCellList.size() : 20;
    // Asserted because the next lines index the last entry. Finding the right cell there shows
    // that the list keeps the order of the direct check and, when cut, holds its first 20.
    ASSERT_EQ(odd["differing_cells"].size(), cells);
    EXPECT_EQ(odd["differing_cells"][cells - 1]["row"], expected.differingCellList[cells - 1].row);
    EXPECT_EQ(odd["differing_cells"][cells - 1]["column"], expected.differingCellList[cells - 1].column);
    ASSERT_FALSE(odd["missing_copies"].empty());
    const MissingCopy& missing = expected.missingCopies[0];
    // The slot is one higher than in the direct check because reports number objects from one. The
    // transform is copied from the report itself, so that field is not compared; the line after
    // this checks that it is text.
    EXPECT_EQ(odd["missing_copies"][0], Json({{"slot", missing.slot + 1},
                                              {"x", missing.position.x},
                                              {"y", missing.position.y},
                                              {"owner", missing.owner},
                                              {"copy", missing.copy},
                                              {"transform", odd["missing_copies"][0]["transform"]},
                                              {"expected_x", missing.expectedPosition.x},
                                              {"expected_y", missing.expectedPosition.y},
                                              {"expected_owner", missing.expectedOwner}}));
    EXPECT_TRUE(odd["missing_copies"][0]["transform"].is_string());
  }
}

TEST(CliBatch, CheckJsonNamesTheTurnFamily) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), SampleLevel());
  // The mode is given by name and comes back as the number 4.
  const CliRun run = RunCli({"check", "level.dat", "--mode", "slash", "--turn", "--json"}, dir.path());
  EXPECT_EQ(run.exitCode, 3);
  const Json report = Json::parse(run.out);
  EXPECT_EQ(report[0]["family"], "turn");
  EXPECT_EQ(report[0]["mode"], 4);
}

TEST(CliBatch, JsonSurvivesAFileNameThatIsNotUtf8) {
  TempDir dir;
  // The byte 0xff occurs nowhere in valid UTF-8, while JSON text has to be UTF-8. The report
  // therefore shows U+FFFD, the bytes EF BF BD, in its place, though the file is opened under its
  // real name.
  const std::string name = "level\xff.dat";
  WriteLevel(dir.file(name), SampleLevel());
  for (const char* command : {"info", "check"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args{command, name, "missing\xfe.dat", "--json"};
    // info takes no mode, so the option is added for check alone.
    if (std::string(command) == "check") args.insert(args.end(), {"--mode", "0"});
    const CliRun run = RunCli(args, dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const Json report = Json::parse(run.out);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["path"], "level\xEF\xBF\xBD.dat");
    EXPECT_TRUE(report[1].contains("error"));
  }
}

// A picture that cannot be read gives a null QImage of size 0 by 0, so comparing the size also
// shows that the file is a valid picture.
QSize PictureSize(const std::string& path) { return QImage(QString::fromStdString(path)).size(); }

TEST(CliBatch, RenderWritesOnePicturePerLevelIntoAFolder) {
  for (const char* format : {"png", "bmp"}) {
    SCOPED_TRACE(format);
    MixedPack pack;
    // The folder exists before the run, and -o then names the place for the pictures and not a
    // single file.
    std::filesystem::create_directory(pack.dir.file("pictures"));
    std::vector<std::string> tail{"-o", "pictures", "--view", "south"};
    // PNG needs no option, so the first round also tests the default format.
    if (std::string(format) == "bmp") tail.insert(tail.end(), {"--format", "bmp"});

    const CliRun run = RunCli(Args({"render"}, MixedPack::Levels(), tail), pack.dir.path());

    EXPECT_EQ(run.exitCode, 1);
    ExpectTheThreeBadLevelsReported(run.err);
    EXPECT_EQ(run.out, "");
    const std::string even = "even." + std::string(format);
    const std::string odd = "odd." + std::string(format);
    Names pictures;
    for (const auto& entry : std::filesystem::directory_iterator(pack.dir.file("pictures")))
      pictures.insert(entry.path().filename());
    // One picture for each level that could be read, named after it with the new ending; the bad
    // levels leave no empty files.
    EXPECT_EQ(pictures, (Names{even, odd}));
    EXPECT_EQ(PictureSize(pack.dir.file("pictures/" + even)), QSize(384, 384));
    EXPECT_EQ(PictureSize(pack.dir.file("pictures/" + odd)), QSize(384, 384));
    // The two levels differ, so equal pictures would mean that one level was drawn twice.
    EXPECT_NE(ReadBytes(pack.dir.file("pictures/" + even)), ReadBytes(pack.dir.file("pictures/" + odd)));
  }
}

TEST(CliBatch, RenderNeverWritesOverALevel) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("a"));
  std::filesystem::create_directory(dir.file("b"));
  // A level whose picture would take its own name, and two levels of one name.
  WriteLevel(dir.file("view.png"), SampleLevel());
  WriteLevel(dir.file("a/LEVL0001.DAT"), SampleLevel());
  WriteLevel(dir.file("b/LEVL0001.DAT"), MirroredSample());
  const Bytes level = ReadBytes(dir.file("view.png"));

  // With "." as the folder, view.png would be written onto itself, and the two levels named
  // LEVL0001.DAT would both become LEVL0001.png.
  const CliRun run = RunCli({"render", "view.png", "a/LEVL0001.DAT", "b/LEVL0001.DAT", "-o", "."}, dir.path());

  EXPECT_EQ(run.exitCode, 1);
  // The first picture of a name is kept and the later level is refused. A clash does not stop the
  // run: the level between the two errors is still rendered.
  EXPECT_EQ(run.err,
            "error: cannot write ./view.png for view.png: it is one of the levels to render\n"
            "error: cannot write ./LEVL0001.png for b/LEVL0001.DAT: the picture of an earlier level has this name\n");
  EXPECT_EQ(ReadBytes(dir.file("view.png")), level);
  EXPECT_EQ(dir.entries(), (Names{"a", "b", "view.png", "LEVL0001.png"}));

  // One level rendered onto itself is refused too.
  const CliRun self = RunCli({"render", "view.png", "-o", "view.png"}, dir.path());
  EXPECT_EQ(self.exitCode, 1);
  EXPECT_EQ(self.err, "error: cannot write view.png: it is one of the levels to render\n");
  EXPECT_EQ(ReadBytes(dir.file("view.png")), level);
}

TEST(CliBatch, ProgressOnlyOnATerminalAndOnlyPastTwentyLevels) {
  TempDir dir;
  WriteLevel(dir.file("level.dat"), MirroredSample());
  // Twenty levels are the most that show no progress; one more starts it.
  const std::vector<std::string> twenty(20, "level.dat");
  std::vector<std::string> many(21, "level.dat");
  // Index 10 is the eleventh level, so its error falls in the middle of the progress.
  many[10] = "missing.dat";

  // The error stream is not a terminal here, so even 21 levels show no progress and the error
  // stands alone.
  const CliRun toFile = RunCli(Args({"check", "--mode", "2"}, many), dir.path());
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_EQ(toFile.err, "error: cannot open missing.dat: The file does not exist.\n");

  const CliRun fewOnTerminal = RunCliWithTerminal(Args({"check", "--mode", "2"}, twenty), dir.path());
  EXPECT_EQ(fewOnTerminal.exitCode, 0);
  EXPECT_EQ(fewOnTerminal.err, "");

  const CliRun manyOnTerminal = RunCliWithTerminal(Args({"check", "--mode", "2"}, many), dir.path());
  EXPECT_EQ(manyOnTerminal.exitCode, 1);
  // Progress goes to the error stream, so the output is the same with and without a terminal.
  EXPECT_EQ(manyOnTerminal.out, toFile.out) << "the reports are the same";
  const std::string& err = manyOnTerminal.err;
  // Wiping the line takes a return to its start, 20 spaces, the length of "21 of 21 levels done",
  // and another return. The longest line sets the width, so shorter ones such as "1 of 21 levels
  // done" are covered too.
  const std::string blank = "\r" + std::string(std::string("21 of 21 levels done").size(), ' ') + "\r";
  EXPECT_TRUE(err.starts_with("\r1 of 21 levels done\r2 of 21 levels done")) << err;
  EXPECT_NE(err.find("\r21 of 21 levels done"), std::string::npos) << err;
  // The error takes the progress line's place and keeps a line of its own.
  EXPECT_NE(err.find("\r10 of 21 levels done" + blank +
                     "error: cannot open missing.dat: The file does not exist.\r\n"
                     "\r11 of 21 levels done"),
            std::string::npos)
      << err;
  // Ending on the wiped line leaves the cursor at the start of an empty line for whatever is
  // printed next.
  EXPECT_TRUE(err.ends_with("\r21 of 21 levels done" + blank)) << "the line is cleared at the end";
}

}  // namespace
}  // namespace tellurin::test
