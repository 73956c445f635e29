// Which file a level belongs to: undo across Open and Save As, Save with no
// file, replacing files, another program's changes, read-only levels and
// the extension of a typed name.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "level/SafeFile.h"
#include "window/Editor.h"

namespace tellurin {
namespace {

using testing::EditorTest;
using testing::MakeReadOnly;
using testing::RandomLevel;
using testing::ReadAll;
using testing::WriteAll;
namespace fs = std::filesystem;

// The caption with no file named. A named file goes in front of it as "NAME - ", with "*" after
// the name while changes are unsaved and " (read-only)" after that.
constexpr const char* kTitle = "Tellurin Symmetry Tool";

// A copy as a vector, so that == against ReadAll compares the length as well as every byte.
std::vector<std::uint8_t> BytesOf(const LevelImage& image) { return {image.bytes().begin(), image.bytes().end()}; }

using EditorFilesTest = EditorTest;

// ---- Undo brings the file back with the image --------------------------------

TEST_F(EditorFilesTest, UndoOfTheFirstOpenLeavesNoFileNamed) {
  const LevelImage level = RandomLevel(50);
  const fs::path path = openLevel(level);

  // Open is a step of its own, so a single Undo goes back past it to the empty level that belongs
  // to no file.
  editor.Undo();

  EXPECT_EQ(editor.level(), LevelImage());
  EXPECT_EQ(editor.levelPath(), "");
  EXPECT_EQ(kit.caption, kTitle);
  EXPECT_FALSE(kit.enabled(Command::Save));
  EXPECT_FALSE(kit.enabled(Command::SaveAs));
  EXPECT_FALSE(editor.hasUnsavedChanges());
  // Nothing asks to save, and Save asks for a name instead of writing the empty level into the file.
  editor.Exit();
  EXPECT_TRUE(kit.questions.empty());
  editor.Save();
  // One entry here is one Save As dialog shown. No answer was queued for it, so it counts as
  // cancelled and the file on disk keeps its level.
  EXPECT_EQ(kit.saveFilters.size(), 1u);
  EXPECT_EQ(ReadAll(path), BytesOf(level));

  // The cancelled Save As left the redo step in place: the image and its file name come back
  // together.
  editor.Redo();
  EXPECT_EQ(editor.levelPath(), path.string());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
  EXPECT_TRUE(kit.enabled(Command::Save));
}

TEST_F(EditorFilesTest, UndoAcrossASecondOpenBringsBackTheFirstFile) {
  const LevelImage first = RandomLevel(51);
  const LevelImage second = RandomLevel(52);
  const fs::path firstPath = openLevel(first, "LEVL0001.DAT");
  // Leaves an unsaved change, so the second Open asks first. The kit answers from queues, which is
  // why Discard is pushed before the call that asks.
  editor.Rotate();
  kit.saveChangesAnswers.push_back(Answer::Discard);
  const fs::path secondPath = openLevel(second, "LEVL0002.DAT");

  // The steps so far are Open, Rotate, Open. This takes back only the second Open and lands on the
  // turned level.
  editor.Undo();

  // The turned first level, still unsaved, in its own file's name.
  EXPECT_EQ(editor.levelPath(), firstPath.string());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");
  editor.Save();
  EXPECT_EQ(ReadAll(firstPath), BytesOf(editor.level()));
  // The save after the Undo must go to the first file; going by the file opened last would
  // overwrite this one.
  EXPECT_EQ(ReadAll(secondPath), BytesOf(second));

  editor.Undo();  // back before the turn: what the first file held when it was read
  EXPECT_EQ(editor.level(), first);
  // Unsaved means different from what the file holds now, not from what was once opened: this
  // image was clean when read, and the save of the turned level made it differ.
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");  // the file now holds the turned level

  // Two steps forward: the turn, then the second Open, whose file was never written to and so
  // shows no star.
  editor.Redo();
  editor.Redo();
  EXPECT_EQ(editor.level(), second);
  EXPECT_EQ(editor.levelPath(), secondPath.string());
  EXPECT_EQ(kit.caption, "LEVL0002.DAT - Tellurin Symmetry Tool");
}

TEST_F(EditorFilesTest, UndoAfterSaveAsBringsBackTheFileTheImageCameFrom) {
  const LevelImage level = RandomLevel(53);
  const fs::path original = openLevel(level);
  editor.Rotate();
  const fs::path copy = dir / "LEVL0002.DAT";
  kit.saveAnswers.push_back({copy.string(), "LEVL0002.DAT"});
  // Save As adds no undo step of its own. It ties the turned image to the copy, while the unturned
  // image stays tied to the file it was read from.
  editor.SaveAs();
  ASSERT_EQ(kit.caption, "LEVL0002.DAT - Tellurin Symmetry Tool");

  editor.Undo();
  EXPECT_EQ(editor.level(), level);
  EXPECT_EQ(editor.levelPath(), original.string());
  // No star: the original file was never saved over and still holds the unturned level.
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");

  editor.Redo();
  EXPECT_EQ(editor.levelPath(), copy.string());
  EXPECT_EQ(kit.caption, "LEVL0002.DAT - Tellurin Symmetry Tool");
}

// ---- Save with no file named ---------------------------------------------------

TEST_F(EditorFilesTest, SaveWithNoFileNamedRunsSaveAs) {
  // Both ways to reach Save have to fall back to Save As. The name goes into the target's file
  // name, so the second pass meets no existing file and no question about replacing one.
  const std::vector<std::pair<const char*, std::function<void()>>> commands{
      {"toolbar", [&] { editor.Run(Command::Save); }},
      {"menu", [&] { editor.Save(); }},
  };
  for (const auto& [name, save] : commands) {
    // Each pass must start with no file named, and the pass before ended with one.
    editor.Load();
    editor.Rotate();
    kit.messages.clear();
    const fs::path target = dir / (std::string("LEVL-") + name + ".DAT");
    kit.saveAnswers.push_back({target.string(), target.filename().string()});

    save();

    ASSERT_EQ(kit.messages.size(), 1u) << name;
    EXPECT_EQ(kit.messages[0].text, target.string() + " saved") << name;
    EXPECT_EQ(ReadAll(target), BytesOf(editor.level())) << name;
    EXPECT_EQ(editor.levelPath(), target.string()) << name;
    EXPECT_EQ(kit.caption, target.filename().string() + " - Tellurin Symmetry Tool") << name;
    EXPECT_TRUE(kit.enabled(Command::Save)) << name;
  }
  // A cancelled dialog writes nothing and says nothing.
  editor.Load();
  // Drops the "saved" message of the last pass, which would otherwise hide whether the cancelled
  // dialog said anything.
  kit.messages.clear();
  editor.Save();
  EXPECT_TRUE(kit.messages.empty());
  EXPECT_EQ(kit.caption, kTitle);
}

// ---- Save As onto an existing file -----------------------------------------------

TEST_F(EditorFilesTest, SaveAsAsksBeforeReplacingAnotherFile) {
  struct Case {
    const char* name;
    bool replace;
  };
  for (const Case c : {Case{"cancel", false}, Case{"replace", true}}) {
    const fs::path source = openLevel(RandomLevel(54), std::string("LEVL-") + c.name + ".DAT");
    editor.Rotate();
    const LevelImage other = RandomLevel(55);
    const fs::path target = dir / "LEVL0009.DAT";
    // Written afresh in each pass with bytes that differ from the level's, so the check afterwards
    // can tell a kept file from a replaced one.
    WriteAll(target, other.bytes());
    kit.replaceQuestions.clear();
    kit.messages.clear();
    kit.replaceAnswers.push_back(c.replace);
    kit.saveAnswers.push_back({target.string(), "LEVL0009.DAT"});

    editor.SaveAs();

    ASSERT_EQ(kit.replaceQuestions.size(), 1u) << c.name;
    EXPECT_EQ(kit.replaceQuestions[0], "LEVL0009.DAT already exists. Replace it?");
    if (c.replace) {
      EXPECT_EQ(ReadAll(target), BytesOf(editor.level()));
      EXPECT_EQ(editor.levelPath(), target.string());
    } else {
      EXPECT_EQ(ReadAll(target), BytesOf(other));
      EXPECT_TRUE(kit.messages.empty());
      EXPECT_EQ(editor.levelPath(), source.string());
      // Cancelling leaves the level with its old file, and the star shows that the turn is still
      // unsaved.
      EXPECT_EQ(kit.caption, source.filename().string() + "* - Tellurin Symmetry Tool");
    }
    // After the cancelled pass the turned level is still unsaved, so the openLevel of the next
    // pass asks about it. After the last pass this answer is left unused.
    kit.saveChangesAnswers.push_back(Answer::Discard);
  }
}

TEST_F(EditorFilesTest, SaveAsOntoTheLevelsOwnFileAsksNothing) {
  const fs::path path = openLevel(RandomLevel(56));
  editor.Rotate();
  kit.saveAnswers.push_back({path.string(), "LEVL0001.DAT"});
  // The same file by another name.
  const fs::path other = dir / "." / "LEVL0001.DAT";
  kit.saveAnswers.push_back({other.string(), "LEVL0001.DAT"});

  editor.SaveAs();
  // Changes the level between the two saves, so the comparison at the end shows that the second
  // one reached the file too.
  editor.Mirror();
  editor.SaveAs();

  EXPECT_TRUE(kit.replaceQuestions.empty());
  EXPECT_EQ(ReadAll(path), BytesOf(editor.level()));
}

TEST_F(EditorFilesTest, FailedSaveAsKeepsTheNameAndTheUnsavedState) {
  const fs::path path = openLevel(RandomLevel(57));
  editor.Rotate();
  // The folder is never created, so the write itself fails after the dialog has been answered.
  const fs::path target = dir / "no-such-folder" / "LEVL0002.DAT";
  kit.saveAnswers.push_back({target.string(), "LEVL0002.DAT"});

  editor.SaveAs();

  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  // The new name is taken on only once the write succeeds; otherwise the next Save would go to a
  // file that does not exist.
  EXPECT_EQ(editor.levelPath(), path.string());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");
  EXPECT_TRUE(editor.hasUnsavedChanges());
  // Save still goes to the level's own file.
  editor.Save();
  EXPECT_EQ(ReadAll(path), BytesOf(editor.level()));
}

// ---- Another program changed the file ---------------------------------------------

class ChangedFileTest : public EditorTest {
 protected:
  // Opens a level, turns it, lets `change` act as another program, then saves with the answer.
  void saveAfter(const std::function<void(const fs::path&)>& change, bool replace) {
    path = openLevel(RandomLevel(60));
    editor.Rotate();
    change(path);
    // Read after the other program's change and before Save, so a cancelled save can be checked
    // against what that program left.
    onDisk = ReadAll(path);
    kit.messages.clear();
    // An answer that no question uses stays in the queue. With false, an unexpected question would
    // cancel the save, and the comparison of bytes would then fail too.
    kit.replaceAnswers.push_back(replace);
    editor.Save();
  }

  fs::path path;
  std::vector<std::uint8_t> onDisk;
};

// Writes other bytes of the same length in place, keeping the file and, when asked, its time.
void RewriteInPlace(const fs::path& path, bool keepTime) {
  // Taken before the write, which moves the file's time.
  const auto time = fs::last_write_time(path);
  // Seed 61 against the opened level's 60: other bytes, same length, so the size gives nothing
  // away.
  WriteAll(path, RandomLevel(61).bytes());
  if (keepTime) fs::last_write_time(path, time);
}

TEST_F(ChangedFileTest, ChangesByAnotherProgramAreNoticedBeforeSaving) {
  struct Change {
    const char* name;
    std::function<void(const fs::path&)> apply;
  };
  const std::vector<Change> changes{
      {"written later",
       [](const fs::path& p) {
         RewriteInPlace(p, false);
         // Five seconds on, so the time differs even where the file system keeps it coarsely.
         fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
       }},
      {"written within the same clock tick", [](const fs::path& p) { RewriteInPlace(p, true); }},
      {"replaced by another file",
       [](const fs::path& p) {
         // The new file gets the old one's time before the rename, and a rename keeps it. The path
         // then leads to a different file with the same length and time.
         const auto time = fs::last_write_time(p);
         const fs::path fresh = p.string() + ".new";
         WriteAll(fresh, RandomLevel(62).bytes());
         fs::last_write_time(fresh, time);
         fs::rename(fresh, p);
       }},
      {"grown",
       [](const fs::path& p) {
         const auto time = fs::last_write_time(p);
         std::vector<std::uint8_t> longer = ReadAll(p);
         // One byte longer with the old time put back, so the size gives the change away.
         longer.push_back(7);
         WriteAll(p, longer);
         fs::last_write_time(p, time);
       }},
  };
  for (const Change& change : changes) {
    // Four changes with two answers each give eight passes, and saveAfter writes and opens the
    // level anew in every one.
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(std::string(change.name) + (replace ? ", replace" : ", cancel"));
      kit.replaceQuestions.clear();
      // Needed after a cancelled pass, whose turned level is still unsaved when the next one
      // opens. Passes that follow a replacing save leave it unused, which is harmless as each
      // queued answer here is the same.
      kit.saveChangesAnswers.push_back(Answer::Discard);
      saveAfter(change.apply, replace);
      ASSERT_EQ(kit.replaceQuestions.size(), 1u);
      EXPECT_EQ(kit.replaceQuestions[0],
                "LEVL0001.DAT was changed by another program since it was opened. Replace it with this level?");
      if (replace) {
        const auto written = ReadAll(path);
        // Compares only as many bytes as the level has, because in the "grown" case the file was
        // longer than a level.
        EXPECT_TRUE(std::equal(editor.level().bytes().begin(), editor.level().bytes().end(), written.begin()));
        EXPECT_FALSE(editor.hasUnsavedChanges());
      } else {
        EXPECT_EQ(ReadAll(path), onDisk);
        EXPECT_TRUE(kit.messages.empty());
        EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");
      }
    }
  }
}

// A file last written an hour before it was opened, then rewritten with its
// time put back: nothing but its bytes tells.
TEST_F(ChangedFileTest, AChangeWhoseTimeWasPutBackIsNoticedByItsBytes) {
  path = dir / "LEVL0001.DAT";
  WriteAll(path, RandomLevel(60).bytes());
  const auto anHourAgo = fs::last_write_time(path) - std::chrono::hours(1);
  fs::last_write_time(path, anHourAgo);
  // Opened through the dialog and not with openLevel, which writes and opens in one go: the old
  // time has to be on the file before the editor reads it.
  kit.openAnswers.push_back({path.string(), "LEVL0001.DAT"});
  editor.Open();
  editor.Rotate();
  WriteAll(path, RandomLevel(61).bytes());
  fs::last_write_time(path, anHourAgo);
  onDisk = ReadAll(path);
  editor.Save();  // cancelled at the question
  ASSERT_EQ(kit.replaceQuestions.size(), 1u);
  EXPECT_EQ(ReadAll(path), onDisk);
  EXPECT_TRUE(editor.hasUnsavedChanges());
}

TEST_F(ChangedFileTest, AFileOnlyThisProgramWroteIsSavedWithoutAQuestion) {
  // The change does nothing, and the queued false would cancel the save if a question came up
  // after all.
  saveAfter([](const fs::path&) {}, false);
  editor.Mirror();
  // The first save must have updated what the editor remembers of the file, or its own write would
  // look like another program's.
  editor.Save();  // over what the first save wrote
  kit.saveChangesAnswers.push_back(Answer::Save);
  editor.Rotate();
  editor.Close();  // saves at the question
  EXPECT_TRUE(kit.replaceQuestions.empty());
  EXPECT_EQ(ReadAll(path), BytesOf(editor.level()));
}

TEST_F(ChangedFileTest, AFileThatIsGoneIsWrittenAgain) {
  // A missing file has nothing to lose, so Save writes it without asking. The queued false would
  // have stopped it at a question.
  saveAfter([](const fs::path& p) { fs::remove(p); }, false);
  EXPECT_TRUE(kit.replaceQuestions.empty());
  EXPECT_EQ(ReadAll(path), BytesOf(editor.level()));
}

// ---- Read-only levels --------------------------------------------------------------

TEST_F(EditorFilesTest, ReadOnlyLevelSaysSoAndSaveAsksForAnotherName) {
  const LevelImage level = RandomLevel(63);
  const fs::path path = dir / "LEVL0001.DAT";
  WriteAll(path, level.bytes());
  // Set before the file is opened, as the caption names the state straight after Open.
  MakeReadOnly(path);
  kit.openAnswers.push_back({path.string(), "LEVL0001.DAT"});
  editor.Open();
  EXPECT_EQ(kit.caption, "LEVL0001.DAT (read-only) - Tellurin Symmetry Tool");
  editor.Rotate();
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* (read-only) - Tellurin Symmetry Tool");

  const fs::path copy = dir / "LEVL0002.DAT";
  kit.saveAnswers.push_back({copy.string(), "LEVL0002.DAT"});
  // Save does not try the read-only file: it goes to the Save As dialog, whose title gives the
  // reason.
  editor.Save();

  ASSERT_EQ(kit.saveFilters.size(), 1u);
  EXPECT_EQ(kit.saveTitles[0], "Save As (LEVL0001.DAT is read-only)");
  EXPECT_EQ(ReadAll(path), BytesOf(level));
  EXPECT_EQ(ReadAll(copy), BytesOf(editor.level()));
  // The copy is now the level's file, so both the star and the read-only mark are gone.
  EXPECT_EQ(kit.caption, "LEVL0002.DAT - Tellurin Symmetry Tool");
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text, copy.string() + " saved");
}

TEST_F(EditorFilesTest, ChoosingTheReadOnlyLevelAgainSaysWhyItIsNotSaved) {
  const LevelImage level = RandomLevel(66);
  const fs::path path = dir / "LEVL0001.DAT";
  WriteAll(path, level.bytes());
  MakeReadOnly(path);
  kit.openAnswers.push_back({path.string(), "LEVL0001.DAT"});
  editor.Open();
  editor.Rotate();
  // The level's own path again, so there is no question about replacing it; the write is refused
  // and the message gives the reason.
  kit.saveAnswers.push_back({path.string(), "LEVL0001.DAT"});
  editor.Save();
  EXPECT_EQ(ReadAll(path), BytesOf(level));
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "Error saving " + path.string() + ". Check that file properties are not set to read-only.");
  EXPECT_TRUE(editor.hasUnsavedChanges());
}

// ---- Pictures and heights ask before they replace a file ---------------------------

TEST_F(EditorFilesTest, ExportsAskBeforeReplacingAFile) {
  openLevel(RandomLevel(67));
  // Three bytes that no exported picture can equal, so one comparison tells whether the file was
  // replaced.
  const std::vector<std::uint8_t> old{1, 2, 3};
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {{"north.BMP", [&] { editor.ExportNorth(); }}, {"heights.png", [&] { editor.ExportHeights(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir / c.name;
    WriteAll(target, old);
    // Cancel comes first, so the old bytes are still there when the second pass replaces them.
    for (const bool replace : {false, true}) {
      kit.messages.clear();
      kit.replaceQuestions.clear();
      kit.saveAnswers.push_back({target.string(), c.name});
      kit.replaceAnswers.push_back(replace);
      c.run();
      ASSERT_EQ(kit.replaceQuestions.size(), 1u);
      EXPECT_EQ(kit.replaceQuestions[0], std::string(c.name) + " already exists. Replace it?");
      EXPECT_EQ(ReadAll(target) == old, !replace);
      EXPECT_EQ(kit.messages.size(), replace ? 1u : 0u);
    }
  }
}

#ifndef _WIN32
// ---- A file-size limit (ulimit -f) -----------------------------------------------

// Lowers this process's file-size limit for one test and puts it back.
class FileSizeLimit {
 public:
  // Lowers only the soft limit. The hard limit stays, so the destructor can raise the soft one
  // again without special rights. The limit holds for the whole process, hence the narrow scopes
  // around single saves.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // Folders are listed in no fixed order, so the names are sorted before they are compared.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What the program does at start: past the limit a write fails instead of
// ending the program. The level and the picture stay whole and no temporary
// file is left; the work stays open, unsaved.
TEST_F(EditorFilesTest, AFileSizeLimitFailsTheWriteAndKeepsTheWork) {
  // Has to come before the first limited write: by default the system sends SIGXFSZ for a write
  // past the limit, which ends the process. With that out of the way the write fails with "File
  // too large".
  FailWritesPastTheFileSizeLimit();
  const LevelImage level = RandomLevel(68);
  const fs::path path = openLevel(level);
  // With two names on one file, a rename over one of them would leave the other with the old
  // level.
  fs::create_hard_link(path, dir / "LINK.DAT");  // written in place, not through a new file
  editor.Mirror();
  {
    // 40,960 bytes, well short of a level, so the save cannot finish.
    const FileSizeLimit limit(40 * 1024);
    editor.Save();
  }
  // Even when written in place, the file must hold the whole old level after the failure.
  EXPECT_EQ(ReadAll(path), BytesOf(level));
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  EXPECT_NE(kit.messages[0].text.find("File too large"), std::string::npos) << kit.messages[0].text;
  EXPECT_TRUE(editor.hasUnsavedChanges());

  // With one name left, the next Save can take the other route, a new file renamed over the old
  // one.
  fs::remove(dir / "LINK.DAT");
  kit.messages.clear();
  kit.replaceAnswers.push_back(true);  // the link's removal may count as a change by another program
  {
    const FileSizeLimit limit(40 * 1024);
    editor.Save();  // through a temporary file this time
  }
  EXPECT_EQ(ReadAll(path), BytesOf(level));
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_NE(kit.messages[0].text.find("File too large"), std::string::npos) << kit.messages[0].text;

  kit.messages.clear();
  kit.saveAnswers.push_back({(dir / "north.BMP").string(), "north.BMP"});
  {
    // A larger limit, 102,400 bytes, that the picture still exceeds.
    const FileSizeLimit limit(100 * 1024);
    editor.ExportNorth();
  }
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_NE(kit.messages[0].text.find("File too large"), std::string::npos) << kit.messages[0].text;
  // The level alone: no part of the picture and no temporary file from either failed write.
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"LEVL0001.DAT"});

  kit.replaceAnswers.push_back(true);
  editor.Save();  // without the limit
  EXPECT_EQ(ReadAll(path), BytesOf(editor.level()));
  EXPECT_FALSE(editor.hasUnsavedChanges());
}
#endif

// ---- The extension of a typed name -----------------------------------------------

TEST_F(EditorFilesTest, LevelNameWithoutExtensionGetsDat) {
  // A folder with a dot in its name: the extension has to be looked for in the file name only, or
  // "set.v2/turned" would seem to have one already.
  fs::create_directory(dir / "set.v2");
  struct Case {
    const char* typed;
    const char* written;
  };
  // Only names with no extension gain ".DAT". "level.dat" keeps its small letters, and
  // "two.parts.lvl" keeps ".lvl" although it is not the usual one.
  for (const Case c :
       {Case{"turned", "turned.DAT"}, Case{"LEVL0003.DAT", "LEVL0003.DAT"}, Case{"level.dat", "level.dat"},
        Case{"set.v2/turned", "set.v2/turned.DAT"}, Case{"two.parts.lvl", "two.parts.lvl"}}) {
    openLevel(RandomLevel(64));
    kit.messages.clear();
    kit.saveAnswers.push_back({(dir / c.typed).string(), fs::path(c.typed).filename().string()});
    editor.SaveAs();
    EXPECT_TRUE(fs::exists(dir / c.written)) << c.typed;
    EXPECT_EQ(editor.levelPath(), (dir / c.written).string()) << c.typed;
    ASSERT_EQ(kit.messages.size(), 1u) << c.typed;
    EXPECT_EQ(kit.messages[0].text, (dir / c.written).string() + " saved") << c.typed;
  }
  EXPECT_FALSE(fs::exists(dir / "turned"));
  // The question names the file that would be replaced.
  openLevel(RandomLevel(65));
  // The loop left turned.DAT behind. The extension is added before the check for an existing file;
  // checking the typed "turned" would find nothing and replace that level unasked.
  kit.saveAnswers.push_back({(dir / "turned").string(), "turned"});
  editor.SaveAs();
  ASSERT_EQ(kit.replaceQuestions.size(), 1u);
  EXPECT_EQ(kit.replaceQuestions[0], "turned.DAT already exists. Replace it?");
}

}  // namespace
}  // namespace tellurin
