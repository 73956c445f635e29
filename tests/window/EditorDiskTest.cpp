// Following the level's file: what the editor does when another program
// writes, replaces or deletes it, over a scripted toolkit whose clock and
// file notifications the tests drive.

#include <filesystem>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "symmetry/Mirror.h"

namespace tellurin {
namespace {

using testing::EditorTest;
using testing::RandomLevel;
using testing::ReadAll;
using testing::WriteAll;
namespace fs = std::filesystem;

constexpr const char* kReloaded = "North Pole View (300 %): LEVL0001.DAT changed on disk and was reloaded";
constexpr const char* kQuestion =
    "LEVL0001.DAT was changed by another program. Reload it (your changes here are lost) or keep your version?";

class EditorDiskTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    path = openLevel(mine);
  }

  // Another program writes the file: the system's notification reaches the editor.
  void writeOnDisk(const LevelImage& level) { writeOnDisk(level.bytes()); }
  void writeOnDisk(std::span<const std::uint8_t> bytes) {
    WriteAll(path, bytes);
    editor.FileChangedOnDisk();
  }
  // Saved as many editors save: a new file renamed over the old one.
  void renameOnDisk(const LevelImage& level) {
    const fs::path temp = dir / "LEVL0001.DAT.new";
    WriteAll(temp, level.bytes());
    fs::rename(temp, path);
    editor.FileChangedOnDisk();
  }
  // Well past the wait for the file to hold still.
  void settle() { passTime(1000); }
  void makeUnsavedChange() {
    editor.Move(MoveDirection::Up);
    ASSERT_TRUE(editor.hasUnsavedChanges());
  }

  LevelImage mine = RandomLevel(1);
  LevelImage theirs = RandomLevel(2);
  fs::path path;
};

// A reload that another symmetry fits, but not the one chosen, says so too;
// one the chosen symmetry fits says only that it was reloaded.
TEST_F(EditorDiskTest, AReloadSaysWhenAnotherSymmetryFits) {
  LevelImage diagonal = theirs;
  ASSERT_TRUE(MirrorLevel(diagonal, {.mode = 5}).ok);
  writeOnDisk(diagonal);
  settle();
  EXPECT_EQ(kit.northLabel,
            std::string(kReloaded) +
                "; symmetrical as mirror, X Both Diagonals \u2014 Edit > Detect Symmetry switches to it");
  editor.ModeChosen(5);
  LevelImage again = mine;
  ASSERT_TRUE(MirrorLevel(again, {.mode = 5}).ok);
  writeOnDisk(again);
  settle();
  EXPECT_EQ(kit.northLabel, kReloaded);
}

TEST_F(EditorDiskTest, FollowsTheOpenedFile) {
  EXPECT_EQ(kit.following, path.string());
  EXPECT_TRUE(kit.checked(Command::FollowFile));
}

// However the other program saves, a level with no unsaved changes here is
// reloaded once the file holds still, as one step Undo takes back.
TEST_F(EditorDiskTest, ReloadsWithoutUnsavedChangesAsAnUndoStep) {
  for (const bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "renamed over" : "written in place");
    const LevelImage before = editor.level();
    const LevelImage next = before == theirs ? mine : theirs;
    rename ? renameOnDisk(next) : writeOnDisk(next);
    settle();
    EXPECT_EQ(editor.level(), next);
    EXPECT_EQ(kit.northLabel, kReloaded);
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Reload from disk");
    EXPECT_FALSE(editor.hasUnsavedChanges());
    EXPECT_TRUE(kit.reloadQuestions.empty());
    EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
  }
  // The file holds this program's first level again.
  editor.Undo();
  EXPECT_EQ(editor.level(), theirs);
  EXPECT_TRUE(editor.hasUnsavedChanges());
  editor.Undo();
  EXPECT_EQ(editor.level(), mine);
  EXPECT_FALSE(editor.hasUnsavedChanges());
}

// The label says the level was reloaded with the preview still named.
TEST_F(EditorDiskTest, AReloadIsSaidWithThePreviewNamed) {
  editor.Run(Command::Preview);
  writeOnDisk(editor.level() == theirs ? mine : theirs);
  settle();
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %, preview): LEVL0001.DAT changed on disk and was reloaded");
  EXPECT_EQ(kit.southLabel, "South Pole View (300 %, preview)");
}

// A file being written is read only once it has held still for the wait:
// a burst of writes, the file short for a while, gives one reload of the
// finished level and no word of the short file.
TEST_F(EditorDiskTest, ABurstOfWritesGivesOneReloadOfTheFinishedFile) {
  const std::span<const std::uint8_t> bytes = theirs.bytes();
  for (const std::size_t written : {0u, 4096u, 100000u, 150000u}) {
    writeOnDisk(bytes.first(written));
    passTime(150);
    EXPECT_EQ(editor.level(), mine) << written;
  }
  writeOnDisk(bytes);
  passTime(150);
  EXPECT_EQ(editor.level(), mine);  // not yet held still
  settle();
  EXPECT_EQ(editor.level(), theirs);
  EXPECT_EQ(editor.diskSaid(), "LEVL0001.DAT changed on disk and was reloaded");
  editor.Undo();
  EXPECT_EQ(editor.level(), mine);  // one step for the whole burst
  editor.Undo();
  EXPECT_EQ(editor.level(), LevelImage());  // and the step before it the Open
}

// Notifications that never stop (a busy folder beside the file) do not hold
// back the reload of a file that holds still.
TEST_F(EditorDiskTest, ABusyFolderDoesNotHoldBackTheReload) {
  writeOnDisk(theirs);
  for (int tick = 0; tick < 20; ++tick) {
    passTime(50);
    editor.FileChangedOnDisk();
  }
  EXPECT_EQ(editor.level(), theirs);
}

TEST_F(EditorDiskTest, AFileThatStaysShortIsNotReloaded) {
  writeOnDisk(std::vector<std::uint8_t>(1024, 7));
  settle();
  EXPECT_EQ(editor.level(), mine);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): LEVL0001.DAT on disk is now 1,024 bytes: not reloaded");
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Open");
  // Once whole again, it is.
  writeOnDisk(theirs);
  settle();
  EXPECT_EQ(editor.level(), theirs);
}

// A longer file is a level with a tail, as Open takes it.
TEST_F(EditorDiskTest, ALongerFileIsReloadedAsOpenReadsIt) {
  std::vector<std::uint8_t> longer(theirs.bytes().begin(), theirs.bytes().end());
  longer.resize(longer.size() + 100, 9);
  writeOnDisk(longer);
  settle();
  EXPECT_EQ(editor.level(), theirs);
}

TEST_F(EditorDiskTest, ADeletedFileIsSaidAndSaveWritesItAgain) {
  fs::remove(path);
  editor.FileChangedOnDisk();
  settle();
  EXPECT_EQ(editor.level(), mine);
  EXPECT_EQ(kit.northLabel, "North Pole View (300 %): LEVL0001.DAT is no longer on disk; Save writes it again");
  editor.Save();
  EXPECT_TRUE(kit.replaceQuestions.empty());
  EXPECT_EQ(ReadAll(path), std::vector<std::uint8_t>(mine.bytes().begin(), mine.bytes().end()));
}

// A touch, a rewrite of the same bytes and this program's own save change
// nothing here.
TEST_F(EditorDiskTest, WritesThatChangeNoLevelReloadNothing) {
  const auto checkpoints = editor.checkpoints().checkpointCount();
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1));
  editor.FileChangedOnDisk();
  settle();
  renameOnDisk(mine);
  settle();
  makeUnsavedChange();
  editor.Save();
  editor.FileChangedOnDisk();
  settle();
  EXPECT_EQ(editor.checkpoints().checkpointCount(), checkpoints + 1);  // the move alone
  EXPECT_TRUE(kit.reloadQuestions.empty());
  EXPECT_TRUE(kit.replaceQuestions.empty());  // the renamed copy of the same level did not count as a change
  EXPECT_TRUE(editor.diskSaid().empty());
}

TEST_F(EditorDiskTest, UnsavedChangesAskOnceAndReloadLosesThem) {
  makeUnsavedChange();
  const LevelImage edited = editor.level();
  kit.reloadAnswers.push_back(Answer::Reload);
  writeOnDisk(theirs);
  settle();
  EXPECT_EQ(kit.reloadQuestions, std::vector<std::string>{kQuestion});
  EXPECT_EQ(editor.level(), theirs);
  EXPECT_FALSE(editor.hasUnsavedChanges());
  editor.Undo();
  EXPECT_EQ(editor.level(), edited);
}

// Keep Mine keeps the level, asks no more about that file, and the next Save
// asks before it replaces what the other program wrote.
TEST_F(EditorDiskTest, KeepMineThenSaveAsksBeforeReplacing) {
  makeUnsavedChange();
  const LevelImage edited = editor.level();
  kit.reloadAnswers.push_back(Answer::KeepMine);
  writeOnDisk(theirs);
  settle();
  EXPECT_EQ(editor.level(), edited);
  editor.FileChangedOnDisk();  // its folder changed, say; the file did not
  settle();
  EXPECT_EQ(kit.reloadQuestions.size(), 1u);
  kit.replaceAnswers.push_back(true);
  editor.Save();
  ASSERT_EQ(kit.replaceQuestions.size(), 1u);
  EXPECT_EQ(kit.replaceQuestions[0],
            "LEVL0001.DAT was changed by another program since it was opened. Replace it with this level?");
  EXPECT_EQ(ReadAll(path), std::vector<std::uint8_t>(edited.bytes().begin(), edited.bytes().end()));
  // A later change by the other program asks again.
  makeUnsavedChange();
  writeOnDisk(mine);
  settle();
  EXPECT_EQ(kit.reloadQuestions.size(), 2u);
}

// More writes while the question is open bring no second question, and
// Reload takes the file as it is when answered.
TEST_F(EditorDiskTest, WritesWhileTheQuestionIsOpenBringNoSecondQuestion) {
  makeUnsavedChange();
  const LevelImage third = RandomLevel(3);
  kit.whileAskingReload = [&] {
    writeOnDisk(third);
    passTime(1000);
  };
  kit.reloadAnswers.push_back(Answer::Reload);
  writeOnDisk(theirs);
  settle();
  EXPECT_EQ(kit.reloadQuestions.size(), 1u);
  EXPECT_EQ(editor.level(), third);
  kit.whileAskingReload = nullptr;
  settle();  // the wait the write during the question began
  EXPECT_EQ(kit.reloadQuestions.size(), 1u);
}

TEST_F(EditorDiskTest, AChangeWaitsWhileAMessageIsOpen) {
  kit.onMessage = [&] {
    writeOnDisk(theirs);
    passTime(1000);
    EXPECT_EQ(editor.level(), mine);
  };
  editor.Save();  // "... saved"
  kit.onMessage = nullptr;
  settle();
  EXPECT_EQ(editor.level(), theirs);
}

// Mode, family, owners, check boxes, marks, selection, zoom and the finding
// stepped to stay as they were.
TEST_F(EditorDiskTest, AReloadKeepsTheChoicesAndTheView) {
  editor.ModeChosen(4);
  editor.Run(Command::Turn);
  editor.OwnerChosen(OwnerGroup::Red, 2);
  editor.CheckBoxChanged(CheckBox::MirrorObjects, false);
  editor.Run(Command::MarkAsymmetry);
  editor.ZoomIn();
  editor.ViewPressed(View::North, 30, 30);
  editor.ViewDragged(View::North, 300, 300);
  editor.NextFinding();
  editor.NextFinding();
  const MirrorOptions choices = editor.symmetryChoices();
  const ViewZoom zoom = editor.zoom();
  ASSERT_TRUE(editor.selection());
  ASSERT_EQ(editor.currentFinding(), 1u);

  writeOnDisk(theirs);
  settle();
  ASSERT_EQ(editor.level(), theirs);
  const MirrorOptions after = editor.symmetryChoices();
  EXPECT_EQ(after.mode, choices.mode);
  EXPECT_EQ(after.family, SymmetryFamily::Turn);
  EXPECT_EQ(after.owners, choices.owners);
  EXPECT_FALSE(after.objects);
  EXPECT_EQ(after.region, choices.region);
  EXPECT_TRUE(editor.viewMarks().asymmetry);
  EXPECT_EQ(editor.zoom().cellPixels(), zoom.cellPixels());
  ASSERT_GE(editor.findingCount(), 2u);
  EXPECT_EQ(editor.currentFinding(), 1u);
  EXPECT_EQ(kit.axis(), 4);
  // The label still names the region the commands work in.
  EXPECT_EQ(kit.northLabel, "North Pole View (400 %): LEVL0001.DAT changed on disk and was reloaded; Region: " +
                                RegionText(*choices.region));
}

TEST_F(EditorDiskTest, BalanceFollowsAReload) {
  editor.ShowBalance();
  const std::size_t shown = kit.balanceTables.size();
  writeOnDisk(theirs);
  settle();
  EXPECT_GT(kit.balanceTables.size(), shown);
}

// Options > Follow File on Disk: off, nothing is watched or reloaded, and the
// choice is stored; on again, a change made meanwhile is caught up with.
TEST_F(EditorDiskTest, FollowingCanBeSwitchedOff) {
  editor.Run(Command::FollowFile);
  EXPECT_FALSE(kit.checked(Command::FollowFile));
  EXPECT_EQ(kit.following, "");
  EXPECT_EQ(kit.storedSettings["FollowFileOnDisk"], "0");
  writeOnDisk(theirs);
  settle();
  EXPECT_EQ(editor.level(), mine);

  editor.Run(Command::FollowFile);
  EXPECT_EQ(kit.following, path.string());
  EXPECT_EQ(kit.storedSettings["FollowFileOnDisk"], "1");
  settle();
  EXPECT_EQ(editor.level(), theirs);
}

TEST_F(EditorDiskTest, TheStoredChoiceIsReadAtStart) {
  kit.storedSettings["FollowFileOnDisk"] = "0";
  editor.Load();
  EXPECT_FALSE(kit.checked(Command::FollowFile));
  openLevel(mine, "LEVL0002.DAT");
  EXPECT_EQ(kit.following, "");
}

// The editor follows the file the level belongs to: another after Save As,
// none for the sample.
TEST_F(EditorDiskTest, FollowsTheFileTheLevelBelongsTo) {
  const fs::path other = dir / "LEVL0002.DAT";
  kit.saveAnswers.push_back({other.string(), "LEVL0002.DAT"});
  editor.SaveAs();
  EXPECT_EQ(kit.following, other.string());
  editor.OpenSample();
  EXPECT_EQ(kit.following, "");
}

}  // namespace
}  // namespace tellurin
