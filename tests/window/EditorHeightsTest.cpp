// File > Export Heights and File > Import Heights through the scripted toolkit.

#include "EditorFixture.h"
#include "preview/HeightPicture.h"

namespace tellurin::testing {
namespace {

// Drives the height export and import commands with dialog answers queued in the fake toolkit,
// then checks the level, the undo history, the files on disk and the messages shown. Pictures to
// import are written into the scratch folder first, either encoded from known heights or as raw
// bytes. Answers have to be queued before the command that opens the dialog; a dialog with none
// queued counts as cancelled. Messages pile up in the toolkit, so tests that import in a loop
// clear them between rounds.
class EditorHeightsTest : public EditorTest {
 protected:
  // A level with other land than `RandomLevel(1)` but the same objects.
  static LevelImage OtherLand() {
    LevelImage level = RandomLevel(1);
    // Columns stay below 500, so no two cells share a height and a swapped row and column would
    // show: row 1, column 0 is 500, while row 0, column 1 is 1. The largest, 127 * 500 + 127 =
    // 63627, still fits in 16 bits.
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, static_cast<std::uint16_t>(r * 500 + c));
    return level;
  }

  void importPicture(const fs::path& path) {
    kit.openAnswers.push_back({path.string(), path.filename().string()});
    editor.ImportHeights();
  }
};

TEST_F(EditorHeightsTest, ExportThenImportIsOneUndoableStep) {
  for (const char* name : {"land.png", "land.r16"}) {
    SCOPED_TRACE(name);
    const LevelImage level = OtherLand();
    // Queued ahead of openLevel, because the redo that ends a round leaves the level changed when
    // the next round opens its own.
    kit.saveChangesAnswers.push_back(Answer::Discard);  // the last round's import
    openLevel(RandomLevel(1));
    const fs::path picture = dir / name;
    WriteAll(picture, EncodeHeights(HeightsOf(level), *HeightFormatForPath(name)));
    // A copy from before the import, to compare with after the undo.
    const LevelImage opened = editor.level();
    const int checkpoints = editor.checkpoints().checkpointCount();

    importPicture(picture);

    // Whole levels can be compared because both come from seed 1 and differ only in their heights.
    EXPECT_TRUE(editor.level() == level) << "the land of the picture, every other byte as it was";
    EXPECT_EQ(editor.checkpoints().checkpointCount(), checkpoints + 1);
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Import Heights");
    EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");
    ASSERT_EQ(kit.messages.size(), 1u);
    EXPECT_EQ(kit.messages[0].icon, MessageIcon::Information);
    // rfind from position 0 tests the start of the text only; the prefix stops before the part
    // that depends on the picture's format.
    EXPECT_EQ(kit.messages[0].text.rfind("Heights imported from " + picture.string() + " (128 x 128, ", 0), 0u)
        << kit.messages[0].text;
    kit.messages.clear();
    EXPECT_EQ(kit.openDialogFolders.back(), dir.string()) << "the level's folder first";
    EXPECT_EQ(kit.openFilters.back().front().pattern, "*.png;*.r16");

    editor.Undo();
    EXPECT_TRUE(editor.level() == opened);
    // Undoing back to the opened state also takes the unsaved mark out of the caption.
    EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
    editor.Redo();
    EXPECT_TRUE(editor.level() == level);
  }
}

TEST_F(EditorHeightsTest, ExportWritesTheLevelsHeights) {
  openLevel(OtherLand());
  struct Case {
    std::string typed;
    std::string written;
    HeightFormat format;
  };
  // The upper-case ending is recognised and kept as typed.
  const Case cases[] = {
      {"a.png", "a.png", HeightFormat::Png},
      {"b.R16", "b.R16", HeightFormat::Raw},
      {"c", "c.png", HeightFormat::Png},  // no picture ending: the default format's is added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kit.saveAnswers.push_back({(dir / c.typed).string(), c.typed});
    editor.ExportHeights();
    const fs::path written = dir / c.written;
    EXPECT_EQ(ReadAll(written), EncodeHeights(HeightsOf(OtherLand()), c.format));
    ASSERT_FALSE(kit.messages.empty());
    EXPECT_EQ(kit.messages.back().text, written.string() + " heights saved");
    EXPECT_EQ(kit.messages.back().icon, MessageIcon::Information);
    EXPECT_EQ(kit.saveDialogFolders.back(), dir.string());
    EXPECT_EQ(kit.saveFilters.back().size(), 2u);
  }
  EXPECT_FALSE(editor.hasUnsavedChanges()) << "exporting changes nothing";
}

TEST_F(EditorHeightsTest, CancelledDialogsDoNothing) {
  openLevel(RandomLevel(2));
  const int checkpoints = editor.checkpoints().checkpointCount();
  // No answers are queued here, which is how both dialogs get cancelled.
  editor.ExportHeights();
  editor.ImportHeights();
  EXPECT_TRUE(kit.messages.empty());
  EXPECT_EQ(editor.checkpoints().checkpointCount(), checkpoints);
  EXPECT_TRUE(editor.level() == RandomLevel(2));
  // The one entry is the level file itself; a stray export would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(EditorHeightsTest, RefusedPictureSaysWhyAndChangesNothing) {
  openLevel(RandomLevel(3));
  const fs::path small = dir / "small.r16";
  // 8192 bytes are 4096 two-byte heights, a 64 x 64 square. The bytes are all alike, so only the
  // file's length can tell the size.
  WriteAll(small, std::vector<std::uint8_t>(2 * 64 * 64, 9));
  const int checkpoints = editor.checkpoints().checkpointCount();
  const std::string caption = kit.caption;

  importPicture(small);

  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text, "Error importing heights from " + small.string() +
                                      ". The picture is 64 x 64 heights; a height picture has 128 x 128.");
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(kit.messages[0].title, "Tellurin Symmetry Tool");
  EXPECT_TRUE(editor.level() == RandomLevel(3));
  EXPECT_EQ(editor.checkpoints().checkpointCount(), checkpoints) << "no undo step for a refused picture";
  EXPECT_EQ(kit.caption, caption);
}

// The report names the size, the range and, when heights run past what the
// views tell apart, how many cells do.
TEST_F(EditorHeightsTest, ImportSaysWhatItBroughtIn) {
  openLevel(RandomLevel(5));
  struct Case {
    std::uint16_t high;
    int highCells;
    std::string tail;
  };
  // The limit itself, one above it, and several cells above it: 1024 adds no remark, 1025 gives
  // the singular wording and 65000 in three cells the plural.
  const Case cases[] = {
      {1024, 1, "lowest 0, highest 1024."},
      {1025, 1,
       "lowest 0, highest 1025. 1 cell lies above 1024, the highest height the views tell apart: they "
       "show it in the darkest colour."},
      {65000, 3,
       "lowest 0, highest 65000. 3 cells lie above 1024, the highest height the views tell apart: they "
       "show them in the darkest colour."},
  };
  for (const Case& c : cases) {
    // Cells not raised stay zero, hence the "lowest 0" in each report.
    HeightSamples heights{};
    for (int i = 0; i < c.highCells; ++i) heights[static_cast<std::size_t>(i)] = c.high;
    const fs::path picture = dir / "peaks.r16";
    WriteAll(picture, EncodeHeights(heights, HeightFormat::Raw));
    kit.messages.clear();
    importPicture(picture);
    ASSERT_EQ(kit.messages.size(), 1u);
    EXPECT_EQ(kit.messages[0].text,
              "Heights imported from " + picture.string() + " (128 x 128, raw 16-bit heights): " + c.tail);
  }
}

TEST_F(EditorHeightsTest, ReadOnlyExportTargetIsRefused) {
  openLevel(RandomLevel(4));
  const fs::path locked = dir / "locked.png";
  WriteAll(locked, std::vector<std::uint8_t>{1, 2, 3});
  // Replaces the permissions outright, leaving only the owner's read; TearDown gives them back
  // before it deletes the folder.
  fs::permissions(locked, fs::perms::owner_read);
  kit.saveAnswers.push_back({locked.string(), "locked.png"});
  // The file exists, so replacing it is agreed to, and the refusal comes from the write itself.
  kit.replaceAnswers.push_back(true);
  editor.ExportHeights();
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "Error saving heights " + locked.string() + ". Check that file properties are not set to read-only.");
  EXPECT_EQ(ReadAll(locked), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tellurin::testing
