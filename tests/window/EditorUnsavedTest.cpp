// Unsaved changes: the caption's marker and the question before Exit, the
// close box, Open and a drop discard them; and the file commands' messages
// and dialog folders.

#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"

namespace tellurin {
namespace {

using testing::EditorTest;
using testing::MakeReadOnly;
using testing::RandomLevel;
using testing::ReadAll;
using testing::WriteAll;
namespace fs = std::filesystem;

// Checks when the editor counts a level as changed, and that commands which would throw changes
// away ask first and obey the answer. The fake toolkit answers from queues that a test fills
// beforehand, and records questions, messages and folders for it to read. A level is changed when
// it differs from the bytes on disk, so an undo can clear the mark, or set it again after a save.
// UnsavedQuestionTest crosses four commands with three answers, and its run method judges by each
// command's own effect whether it went ahead. The remaining tests cover saves that fail and the
// folders where save dialogs start.
TEST_F(EditorTest, CaptionMarksUnsavedChangesByComparingTheImage) {
  editor.Rotate();  // the start-up level is no file: never unsaved
  EXPECT_FALSE(editor.hasUnsavedChanges());
  EXPECT_EQ(kit.caption, "Tellurin Symmetry Tool");

  openLevel(RandomLevel(30));
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
  editor.Rotate();
  EXPECT_TRUE(editor.hasUnsavedChanges());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");
  editor.Undo();  // back to the bytes on disk: no change
  EXPECT_FALSE(editor.hasUnsavedChanges());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
  editor.Redo();
  editor.Save();
  EXPECT_FALSE(editor.hasUnsavedChanges());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
  editor.Undo();  // now the saved bytes are the turned ones
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");
}

TEST_F(EditorTest, WithoutUnsavedChangesNothingAsks) {
  openLevel(RandomLevel(31));
  editor.Mirror();
  editor.Undo();
  // An empty path is a cancelled dialog, so the level stays as it is.
  kit.openAnswers.push_back({});
  editor.Open();
  // Two, because openLevel went through the dialog as well.
  EXPECT_EQ(kit.openDialogFolders.size(), 2u);  // straight to the dialog
  editor.OpenPath((dir / "LEVL0001.DAT").string());
  kit.settings.clear();  // the recent levels, stored as the level opened
  EXPECT_TRUE(editor.Close());
  EXPECT_EQ(kit.settings.size(), 6u);  // the place, maximized or not, and the zoom
  editor.Exit();
  EXPECT_TRUE(kit.exited);
  EXPECT_TRUE(kit.questions.empty());
}

// Each command that would discard the changes, with each answer.
struct DiscardCase {
  // Exit, Close or Open; run treats any other name as a dropped file. It also begins the test's
  // name, so it must be made of letters and digits.
  const char* command;
  Answer answer;
};

class UnsavedQuestionTest : public EditorTest, public ::testing::WithParamInterface<DiscardCase> {
 protected:
  // Runs the command; true when it went on past the question.
  bool run(const std::string& command) {
    // Opening the level already used a dialog, so run looks for one more than before.
    const std::size_t dialogs = kit.openDialogFolders.size();
    if (command == "Exit") {
      editor.Exit();
      return kit.exited;
    }
    if (command == "Close") {
      const std::size_t stored = kit.settings.size();
      const bool closing = editor.Close();
      // A Close that goes ahead also closes the other windows and stores settings; a cancelled one
      // must do neither.
      EXPECT_EQ(closing, kit.otherWindowsClosed > 0);
      EXPECT_EQ(closing, kit.settings.size() > stored);
      return closing;
    }
    if (command == "Open") {
      editor.Open();
      // No answer is queued for this dialog, so it is cancelled at once. That it appeared shows
      // the question was passed.
      return kit.openDialogFolders.size() > dialogs;
    }
    // Another seed than the test's 32, so that the comparison below can tell the dropped level
    // from the edited one.
    const LevelImage other = RandomLevel(33);
    WriteAll(dir / "LEVL0009.DAT", other.bytes());
    editor.OpenPath((dir / "LEVL0009.DAT").string());  // a dropped file
    return editor.level() == other;
  }
};

TEST_P(UnsavedQuestionTest, AnswerDecidesWhetherTheCommandGoesOn) {
  const DiscardCase c = GetParam();
  const fs::path path = openLevel(RandomLevel(32));
  const auto onDisk = ReadAll(path);
  editor.Rotate();
  const LevelImage edited = editor.level();
  const int checkpoints = editor.checkpoints().checkpointCount();
  // One answer for one question: a second question would get Cancel from the empty queue and fail
  // the count below.
  kit.saveChangesAnswers.push_back(c.answer);

  const bool wentOn = run(c.command);

  // Asserted rather than expected, because the next line reads the first entry.
  ASSERT_EQ(kit.questions.size(), 1u);
  EXPECT_EQ(kit.questions[0], "Save changes to LEVL0001.DAT?");
  EXPECT_EQ(wentOn, c.answer != Answer::Cancel);
  const auto nowOnDisk = ReadAll(path);
  if (c.answer == Answer::Save) {
    EXPECT_TRUE(std::equal(nowOnDisk.begin(), nowOnDisk.end(), edited.bytes().begin()));
    ASSERT_FALSE(kit.messages.empty());
    EXPECT_EQ(kit.messages[0].text, path.string() + " saved");
  } else {
    // Discard and Cancel look alike on disk: the file keeps its old bytes and no message appears.
    EXPECT_EQ(nowOnDisk, onDisk);
    EXPECT_TRUE(kit.messages.empty());
  }
  if (c.answer == Answer::Cancel) {
    EXPECT_EQ(editor.level(), edited);
    EXPECT_EQ(editor.checkpoints().checkpointCount(), checkpoints);  // Open pushed nothing
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Rotate");
  }
}

// Joins command and answer, so a drop answered with Cancel is named DropCancel. The answer's
// number is the index into the table, so the names must stay in the order of the enum's values,
// and a case may use just these three answers.
std::string CaseName(const ::testing::TestParamInfo<DiscardCase>& info) {
  static const char* const kAnswers[] = {"Save", "Discard", "Cancel"};
  return std::string(info.param.command) + kAnswers[static_cast<int>(info.param.answer)];
}

// Four commands by three answers make twelve tests. A new command takes three more entries here
// and its own branch in run.
INSTANTIATE_TEST_SUITE_P(EveryCommandAndAnswer, UnsavedQuestionTest,
                         ::testing::Values(DiscardCase{"Exit", Answer::Save}, DiscardCase{"Exit", Answer::Discard},
                                           DiscardCase{"Exit", Answer::Cancel}, DiscardCase{"Close", Answer::Save},
                                           DiscardCase{"Close", Answer::Discard}, DiscardCase{"Close", Answer::Cancel},
                                           DiscardCase{"Open", Answer::Save}, DiscardCase{"Open", Answer::Discard},
                                           DiscardCase{"Open", Answer::Cancel}, DiscardCase{"Drop", Answer::Save},
                                           DiscardCase{"Drop", Answer::Discard}, DiscardCase{"Drop", Answer::Cancel}),
                         CaseName);

TEST_F(EditorTest, FailedSaveAtTheQuestionKeepsTheWindowOpen) {
  const fs::path path = openLevel(RandomLevel(34));
  kit.settings.clear();  // the recent levels, stored as the level opened
  editor.Rotate();
  // Done after opening and editing, so that the save is the step that fails.
  MakeReadOnly(path);
  // One answer for Exit and one for Close, as the level is still unsaved when Close asks.
  kit.saveChangesAnswers = {Answer::Save, Answer::Save};

  editor.Exit();
  EXPECT_FALSE(kit.exited);
  EXPECT_FALSE(editor.Close());
  // A failed save stops Close as a Cancel does, before it stores any settings.
  EXPECT_TRUE(kit.settings.empty());
  ASSERT_EQ(kit.messages.size(), 2u);
  EXPECT_EQ(kit.messages[0].text,
            "Error saving " + path.string() + ". Check that file properties are not set to read-only.");
}

TEST_F(EditorTest, SaveFailureOtherThanReadOnlySaysWhy) {
  openLevel(RandomLevel(35));
  // The folder is not there, so the write fails although no file is read-only.
  const fs::path target = dir / "no-such-folder" / "LEVL0002.DAT";
  kit.saveAnswers.push_back({target.string(), "LEVL0002.DAT"});

  editor.SaveAs();

  ASSERT_EQ(kit.messages.size(), 1u);
  const std::string prefix = "Error saving " + target.string() + ". ";
  EXPECT_EQ(kit.messages[0].text.substr(0, prefix.size()), prefix);
  EXPECT_EQ(kit.messages[0].text.find("read-only"), std::string::npos) << kit.messages[0].text;
  // The wording of the reason is left open; the test asks just that some text follows the prefix.
  EXPECT_GT(kit.messages[0].text.size(), prefix.size());
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  // The level keeps the name it came from.
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
}

TEST_F(EditorTest, SaveDialogsStartInTheFolderOfALevelOpenedWithoutTheDialog) {
  const fs::path sub = dir / "levels";
  fs::create_directory(sub);
  WriteAll(sub / "LEVL0005.DAT", RandomLevel(36).bytes());
  editor.OpenPath((sub / "LEVL0005.DAT").string());

  // With no answers queued all three dialogs are cancelled, but the fake records the starting
  // folder before it answers.
  editor.SaveAs();
  editor.ExportNorth();
  editor.ExportSouth();

  ASSERT_EQ(kit.saveDialogFolders.size(), 3u);
  for (const std::string& folder : kit.saveDialogFolders) EXPECT_EQ(folder, sub.string());
}

}  // namespace
}  // namespace tellurin
