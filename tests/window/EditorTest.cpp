/*
 * Drives the editor through its commands and checks what it shows, asks, stores and writes, with a
 * fake toolkit in place of the real window. The fixture supplies the editor, the toolkit kit and a
 * working folder dir. Answers to dialogs are queued in kit before the command that asks for them,
 * and a file dialog with no answer queued counts as cancelled. Messages, captions and settings
 * pile up in kit, so counts include earlier steps of the same test unless it clears them. Many
 * tests also look at the undo history, because even a refused or cancelled command can leave a
 * step there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "level/SampleLevel.h"
#include "preview/Views.h"
#include "window/Editor.h"

namespace tellurin {
namespace {

using testing::CrowdedLevel;
using testing::EditorTest;
using testing::kHighlightedWater;
using testing::MakeReadOnly;
using testing::RandomLevel;
using testing::ReadAll;
using testing::WriteAll;
namespace fs = std::filesystem;

TEST_F(EditorTest, StartsWithEmptyLevelInModeTwoAndEditMenusDisabled) {
  EXPECT_FALSE(kit.enabled(Command::Save));
  EXPECT_FALSE(kit.enabled(Command::SaveAs));
  EXPECT_FALSE(undoOn());
  EXPECT_FALSE(redoOn());
  for (auto item : {Command::ShowLines, Command::ShowObjects, Command::ShowSouthPole, Command::Shading})
    EXPECT_TRUE(kit.checked(item));
  EXPECT_EQ(editor.symmetryType(), 2);
  // The step counts map cells: 16 of 128 is the 1/8 in the text box, and the step bar's position 4
  // stands for 2 to the power 4, which is 16.
  EXPECT_EQ(editor.scrollInc(), 16);
  EXPECT_EQ(kit.text(Control::txtRotate), "1/8");
  // The window is told the start choices: mode 2, blue to red, red to yellow,
  // yellow to green, green to blue, both boxes ticked, the step bar at 1/8.
  EXPECT_EQ(kit.axis(), 2);
  EXPECT_EQ((std::vector<int>{kit.owner(0), kit.owner(1), kit.owner(2), kit.owner(3)}), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_TRUE(kit.ticked(Control::chkMirrorLand));
  EXPECT_TRUE(kit.ticked(Control::chkMirrorObjects));
  EXPECT_EQ(kit.value(Control::HScroll1), 4);
  for (auto item : {Command::Turn, Command::Preview, Command::MarkAsymmetry}) EXPECT_FALSE(kit.checked(item));
  EXPECT_EQ(kit.caption, "Tellurin Symmetry Tool");
  EXPECT_EQ(editor.level(), LevelImage());
  EXPECT_GE(kit.picturesShown, 1);
  // Water with the bottom-left quadrant highlighted, and the mode's middle line.
  EXPECT_EQ(editor.northPicture().pixel(300, 50), kWater);
  EXPECT_EQ(editor.northPicture().pixel(50, 300), kHighlightedWater);
  EXPECT_EQ(editor.northPicture().pixel(191, 50), kBlack);
  // The south view has the quadrants exchanged, so its pixel (300, 50) shows the north view's
  // (108, 242), which lies in the highlighted bottom-left quadrant.
  EXPECT_EQ(editor.southPicture().pixel(300, 50), kHighlightedWater);
}

TEST_F(EditorTest, CancelledOpenLeavesOneUndoStepThatRestoresTheSameImage) {
  const fs::path path = openLevel(RandomLevel(1));
  const LevelImage before = editor.level();
  // The count of pictures shown must not rise: a cancelled dialog repaints nothing.
  const int shown = kit.picturesShown;

  editor.Open();  // the dialog answers cancel

  EXPECT_EQ(editor.level(), before);
  EXPECT_EQ(editor.levelPath(), path.string());
  EXPECT_EQ(kit.picturesShown, shown);
  EXPECT_TRUE(kit.messages.empty());
  EXPECT_TRUE(undoOn());
  EXPECT_FALSE(redoOn());
  // This undoes the cancelled Open, so the level stays the same. Had that Open left no step, Undo
  // would take back the opening of the level itself.
  editor.Undo();
  EXPECT_EQ(editor.level(), before);
}

TEST_F(EditorTest, OpenReadsTheLevelAndNamesIt) {
  const LevelImage image = RandomLevel(2);
  const fs::path path = openLevel(image);
  EXPECT_EQ(editor.level(), image);
  EXPECT_EQ(editor.levelPath(), path.string());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT - Tellurin Symmetry Tool");
  EXPECT_TRUE(kit.enabled(Command::Save));
  EXPECT_TRUE(kit.enabled(Command::SaveAs));
  // openLevel goes through the open dialog, so one set of filters is already recorded. The asserts
  // guard the indexing below.
  ASSERT_EQ(kit.openFilters.size(), 1u);
  ASSERT_EQ(kit.openFilters[0].size(), 2u);
  EXPECT_EQ(kit.openFilters[0][0].description, "Tellurin Level Files (LEVL*.DAT)");
  EXPECT_EQ(kit.openFilters[0][1].pattern, "*.DAT");
  // Without the game's folder the dialog starts at home, then where the last level was.
  EXPECT_EQ(kit.openDialogFolders[0], kit.home);
  // No answer is queued, so this is cancelled; only the folder the dialog started in matters.
  editor.Open();
  EXPECT_EQ(kit.openDialogFolders[1], dir.string());
}

TEST_F(EditorTest, RefusedOpenChangesNothingButTheUndoStep) {
  const fs::path good = openLevel(RandomLevel(3));
  const LevelImage before = editor.level();
  const std::string caption = kit.caption;
  const fs::path shortFile = dir / "short.dat";
  // The length alone makes this file unacceptable, whatever its bytes hold.
  WriteAll(shortFile, std::vector<std::uint8_t>(1024, 7));

  kit.openAnswers.push_back({shortFile.string(), "short.dat"});
  editor.Open();

  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "Error opening " + shortFile.string() + ". The file is 1,024 bytes long; a level file has 192,137 bytes.");
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(kit.messages[0].title, "Tellurin Symmetry Tool");
  EXPECT_EQ(editor.level(), before);
  EXPECT_EQ(editor.levelPath(), good.string());
  EXPECT_EQ(kit.caption, caption);
  // One step from opening the good level and one from the refused Open.
  EXPECT_EQ(editor.checkpoints().checkpointCount(), 2);
}

TEST_F(EditorTest, SaveAsRenamesCaptionAndWritesTheImage) {
  openLevel(RandomLevel(4));
  // Mirroring first makes the level in memory differ from the file it came from, so the check
  // below shows that the current image is written and not the one opened.
  editor.Mirror();
  const fs::path target = dir / "LEVL0002.DAT";
  kit.saveAnswers.push_back({target.string(), "LEVL0002.DAT"});

  editor.SaveAs();

  EXPECT_EQ(kit.caption, "LEVL0002.DAT - Tellurin Symmetry Tool");
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text, target.string() + " saved");
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Information);
  const auto written = ReadAll(target);
  // std::equal below takes its length from the written bytes alone, so a file of the wrong size
  // has to stop the test here.
  ASSERT_EQ(written.size(), kLevelSize);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), editor.level().bytes().begin()));
  ASSERT_EQ(kit.saveFilters.back().size(), 1u);
  EXPECT_EQ(kit.saveFilters.back()[0].description, "TellurinLevelFiles (LEVL*.DAT)");
}

TEST_F(EditorTest, SaveOverReadOnlyFileReportsAndKeepsIt) {
  const fs::path path = openLevel(RandomLevel(5));
  const auto original = ReadAll(path);
  // With the level changed, a save that got through would show up as different bytes in the file.
  editor.Rotate();
  MakeReadOnly(path);

  editor.Save();

  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "Error saving " + path.string() + ". Check that file properties are not set to read-only.");
  EXPECT_EQ(ReadAll(path), original);
}

TEST_F(EditorTest, RunOfMovesUndoesInOneStep) {
  const LevelImage start = RandomLevel(6);
  openLevel(start);
  editor.Move(MoveDirection::Up);
  // Choosing another step, here 1 cell, does not end the run of moves, and neither does a change
  // of direction.
  editor.StepChosen(0);
  editor.Move(MoveDirection::Left);
  editor.Move(MoveDirection::Down);
  // The moves must not cancel out, or the Undo below would prove nothing: 16 up, 1 left and 1 down
  // leave the map 15 up and 1 left.
  EXPECT_NE(editor.level(), start);

  editor.Undo();

  EXPECT_EQ(editor.level(), start);
}

TEST_F(EditorTest, StepSelectorSetsTextAndStepOnly) {
  struct Case {
    int value;
    const char* text;
    int step;
  };
  // Position n gives a step of 2 to the power n cells, so 3 gives 8 and 5 gives 32. From 6 on it
  // stays at 64, half the map, as the case of 9 shows.
  for (const Case c :
       {Case{0, "1/128", 1}, Case{3, "1/16", 8}, Case{5, "1/4", 32}, Case{6, "1/2", 64}, Case{9, "1/2", 64}}) {
    const int shown = kit.picturesShown;
    editor.StepChosen(c.value);
    EXPECT_EQ(kit.text(Control::txtRotate), c.text);
    EXPECT_EQ(editor.scrollInc(), c.step);
    // Choosing a step is a setting and not an edit: nothing is repainted and no undo step is
    // taken.
    EXPECT_EQ(kit.picturesShown, shown);
    EXPECT_FALSE(undoOn());
  }
}

TEST_F(EditorTest, AtMostNineUndosAndNineRedos) {
  openLevel(RandomLevel(7));
  for (int i = 0; i < 11; ++i) editor.Rotate();  // twelve edits with the open
  const LevelImage newest = editor.level();
  int undos = 0;
  // The bound of 20 ends the loop even if Undo never becomes disabled; the count then fails the
  // check below.
  while (undoOn() && undos < 20) {
    editor.Undo();
    ++undos;
  }
  EXPECT_EQ(undos, 9);
  int redos = 0;
  while (redoOn() && redos < 20) {
    editor.Redo();
    ++redos;
  }
  EXPECT_EQ(redos, 9);
  // The oldest edits fall out of the history and not the newest, so nine redos lead back to the
  // last rotation.
  EXPECT_EQ(editor.level(), newest);
}

TEST_F(EditorTest, UndoAndRedoKeepFileNameModeAndStep) {
  const fs::path path = openLevel(RandomLevel(8));
  // Mode 4 differs from the start-up mode 2, so a history that also restored the mode would be
  // noticed.
  editor.ModeChosen(4);
  editor.Mirror();
  editor.Undo();
  editor.Redo();
  EXPECT_EQ(editor.levelPath(), path.string());
  EXPECT_EQ(kit.caption, "LEVL0001.DAT* - Tellurin Symmetry Tool");  // mirrored, not saved
  EXPECT_EQ(editor.symmetryType(), 4);
  EXPECT_EQ(editor.scrollInc(), 16);
}

TEST_F(EditorTest, ModeButtonRepaintsHighlightAndLines) {
  editor.ModeChosen(0);
  EXPECT_EQ(editor.symmetryType(), 0);
  // In mode 2 only the bottom-left quadrant is highlighted, so this top-left pixel shows that the
  // highlight has followed the mode.
  EXPECT_EQ(editor.northPicture().pixel(50, 50), kHighlightedWater);    // left half now
  EXPECT_EQ(editor.northPicture().pixel(100, 191), kHighlightedWater);  // no horizontal line
  // The mode is a choice and no edit, so it adds nothing to the history.
  EXPECT_EQ(editor.checkpoints().checkpointCount(), 0);
}

TEST_F(EditorTest, ViewOptionsToggleAndRepaint) {
  editor.Run(Command::ShowLines);
  EXPECT_FALSE(kit.checked(Command::ShowLines));
  EXPECT_EQ(editor.northPicture().pixel(191, 50), kWater);
  // Shading stays off for the rest of the test. The object's pixel below lies in the highlighted
  // quadrant, so with shading on it would not be plain water once the objects are hidden.
  editor.Run(Command::Shading);
  EXPECT_EQ(editor.northPicture().pixel(50, 300), kWater);
  editor.Run(Command::ShowLines);
  EXPECT_EQ(editor.northPicture().pixel(191, 50), kBlack);

  LevelImage withObject;
  auto slot = withObject.slot(0);
  slot.bytes()[1] = 1;
  slot.setPosX(100);
  slot.setPosY(100);
  openLevel(withObject);
  // Positions run from 0 to 255 over 384 pixels, so 100 falls 150 pixels from the left and from
  // the bottom. Pixel rows count from the top, which makes that row 384 - 150 = 234.
  EXPECT_EQ(editor.northPicture().pixel(151, 234), OwnerColour(0));
  editor.Run(Command::ShowObjects);
  EXPECT_EQ(editor.northPicture().pixel(151, 234), kWater);
}

TEST_F(EditorTest, SouthViewToggleHidesItAndStopsRepaintingIt) {
  editor.Run(Command::ShowSouthPole);
  EXPECT_FALSE(kit.checked(Command::ShowSouthPole));
  EXPECT_FALSE(kit.southViewShown);
  // Copied while the view is hidden. The mode change below would move its highlight if it were
  // still painted.
  const Raster southBefore = editor.southPicture();

  editor.ModeChosen(0);
  EXPECT_EQ(editor.southPicture(), southBefore);

  // The mode changed while the view was hidden, so showing it again has to paint it anew.
  editor.Run(Command::ShowSouthPole);
  EXPECT_TRUE(kit.checked(Command::ShowSouthPole));
  EXPECT_TRUE(kit.southViewShown);
  // The north view, lines included, copied with its quadrants exchanged.
  EXPECT_EQ(editor.southPicture().pixel(192, 50), kBlack);
  // Columns 192 and 191 here are the north view's columns 0 and 383, so the line in the middle of
  // this view is the one along the north view's side edges. Column 190 comes from 382, just beside
  // it.
  EXPECT_EQ(editor.southPicture().pixel(191, 50), kBlack);
  EXPECT_EQ(editor.southPicture().pixel(190, 50), kWater);
}

TEST_F(EditorTest, MirrorWithTooManyObjectsWarnsAndKeepsTheLevel) {
  // The start-up mode 2 makes four of each object in the source sector: 501 * 4 = 2004, just over
  // the 2000 slots, while 500 would fit exactly.
  const LevelImage crowded = CrowdedLevel(9);
  openLevel(crowded);
  editor.Mirror();
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "Too many objects to mirror: 501 objects in the source sector would need 2004 slots, and a level has "
            "2000.");
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(editor.level(), crowded);
  // The undo step is taken even though the mirror was refused.
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Symmetry");
}

TEST_F(EditorTest, MirrorUsesTheChosenModeBoxesAndOwners) {
  LevelImage image;
  // A height in one corner shows whether the land is mirrored: in mode 0, column 0 would be copied
  // to column 127.
  image.setHeight(0, 0, 500);
  auto slot = image.slot(0);
  slot.bytes()[1] = 1;
  slot.setOwner(kOwnerBlue);
  slot.setPosX(10);
  slot.setPosY(20);
  openLevel(image);
  editor.ModeChosen(0);
  editor.OwnerChosen(OwnerGroup::Blue, 3);
  editor.CheckBoxChanged(CheckBox::MirrorLand, false);
  editor.Mirror();
  EXPECT_EQ(editor.level().height(0, 127), 0);  // land box unchecked
  EXPECT_EQ(editor.level().slot(1).Owner(), kOwnerGreen);
  // Mode 0 mirrors left to right, so position 10 becomes 255 - 10 = 245.
  EXPECT_EQ(editor.level().slot(1).PosX(), 245);

  editor.CheckBoxChanged(CheckBox::MirrorLand, true);
  editor.ModeChosen(5);
  // Undo takes away the first mirror's copy, so the slots fill from 1 again. It leaves mode 5 and
  // the ticked land box as just chosen.
  editor.Undo();
  editor.Mirror();
  EXPECT_EQ(editor.level().slot(3).PosX(), 20);  // third copy of mode 5: slash mirror
  EXPECT_EQ(editor.level().slot(3).PosY(), 10);
}

TEST_F(EditorTest, ExportAppliesExtensionRuleAndReports) {
  // A name typed without an extension gets one.
  kit.saveAnswers.push_back({(dir / "west").string(), "west"});
  editor.ExportNorth();
  EXPECT_EQ(editor.imagePath(), (dir / "west.bmp").string());
  EXPECT_TRUE(fs::exists(dir / "west.bmp"));
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text, (dir / "west.bmp").string() + " image saved");
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(kit.saveFilters.back()[0].description, "Bitmap (*.BMP)");

  // A cancelled export gives no message and keeps the path of the last image.
  editor.ExportSouth();  // cancelled
  EXPECT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(editor.imagePath(), (dir / "west.bmp").string());

  // The message names the path written, after the extension rule, and says why it failed.
  const std::string typed = (dir / "no-such-folder" / "south.png").string();
  // An extension that was typed is replaced by .BMP in capitals, while a name without one gets
  // .bmp in small letters, as west did above.
  const std::string written = (dir / "no-such-folder" / "south.BMP").string();
  kit.saveAnswers.push_back({typed, "south.png"});
  editor.ExportSouth();
  ASSERT_EQ(kit.messages.size(), 2u);
  const std::string prefix = "Error saving image " + written + ". ";
  // Only the start of the message is compared, since the wording of the reason is not fixed here;
  // the size check then makes sure that a reason follows.
  EXPECT_EQ(kit.messages[1].text.substr(0, prefix.size()), prefix);
  EXPECT_GT(kit.messages[1].text.size(), prefix.size());
  EXPECT_EQ(kit.messages[1].icon, MessageIcon::Warning);
  // The path is remembered even though writing to it failed.
  EXPECT_EQ(editor.imagePath(), written);
}

TEST_F(EditorTest, CloseStoresPlacementUnlessMinimized) {
  // The values are left, top, width, height and whether the window is minimized. 1234.5 shows that
  // a fraction is stored, and 900 that a whole number gets no decimals.
  kit.place = {1234.5, 900, 12165, 10965, true};
  editor.Close();
  // A minimized window keeps the place it had; the views' zoom is stored still.
  const std::vector<std::string> zoom{"Tellurin Symmetry Tool", "Settings", "Zoom", "fit"};
  EXPECT_EQ(kit.settings, std::vector<std::vector<std::string>>{zoom});
  EXPECT_EQ(kit.otherWindowsClosed, 1);

  // Settings pile up from one Close to the next, so the first one's zoom entry has to go before
  // the full list is compared.
  kit.settings.clear();
  kit.place.minimized = false;
  editor.Close();
  // The vectors are compared in order, so the sequence in which Close stores the settings matters
  // here too.
  const std::vector<std::vector<std::string>> expected{
      {"Tellurin Symmetry Tool", "Settings", "MainLeft", "1234.5"},
      {"Tellurin Symmetry Tool", "Settings", "MainTop", "900"},
      {"Tellurin Symmetry Tool", "Settings", "MainWidth", "12165"},
      {"Tellurin Symmetry Tool", "Settings", "MainHeight", "10965"},
      {"Tellurin Symmetry Tool", "Settings", "MainMaximized", "0"},
      zoom,
  };
  EXPECT_EQ(kit.settings, expected);
}

TEST_F(EditorTest, ExitEndsAtOnceWithoutStoring) {
  editor.Exit();
  EXPECT_TRUE(kit.exited);
  EXPECT_TRUE(kit.settings.empty());
}

TEST_F(EditorTest, HelpShowsTheTextBesideTheProgramOrNamesItWhenMissing) {
  editor.Help();
  ASSERT_EQ(kit.messages.size(), 1u);
  // The fixture's program folder does not exist, so the message has to name the path that was
  // tried.
  EXPECT_NE(kit.messages[0].text.find((fs::path("/nonexistent-program-folder") / "Readme-Help.txt").string()),
            std::string::npos);
  EXPECT_TRUE(kit.helpShown.empty());

  // The whole text, byte for byte: line ends and UTF-8 stay as they are.
  const std::string text = "Tellurin\r\n  Rotate 90\xC2\xB0\nlast line without an end";
  // The folder changes while the editor runs, so Help has to look it up on each call.
  kit.programDir = dir.string();
  WriteAll(dir / "Readme-Help.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
  editor.Help();
  ASSERT_EQ(kit.helpShown.size(), 1u);
  EXPECT_EQ(kit.helpShown[0].title, "Tellurin Symmetry Tool Help");
  EXPECT_EQ(kit.helpShown[0].text, text);
  EXPECT_EQ(kit.messages.size(), 1u);

  // An empty file is still the help file: an empty window, no message.
  WriteAll(dir / "Readme-Help.txt", std::vector<std::uint8_t>{});
  editor.Help();
  ASSERT_EQ(kit.helpShown.size(), 2u);
  EXPECT_EQ(kit.helpShown[1].text, "");
  // Still the one message from the first Help; neither later call added any.
  EXPECT_EQ(kit.messages.size(), 1u);
}

TEST_F(EditorTest, HelpPrefersTheInstalledShareFolderOverTheProgramFolder) {
  // An installed program lives in <prefix>/bin with its help text in
  // <prefix>/share/tellurin-symmetry-tool; the build tree has it beside the program.
  struct Case {
    const char* name;
    bool inShare;
    bool shareIsFolder;  // a folder of that name is no help text
    bool besideProgram;
    const char* shown;  // the text of the file shown: "s" from share, "b" beside the program
  };
  const Case cases[] = {
      {"installed", true, false, false, "s"},  {"both, share first", true, false, true, "s"},
      {"build tree", false, false, true, "b"}, {"folder in share", false, true, true, "b"},
      {"neither", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, so no help file is left over from the case before.
    const fs::path prefix = dir / c.name;
    const fs::path share = prefix / "share" / "tellurin-symmetry-tool";
    fs::create_directories(prefix / "bin");
    // The share folder is made in every case, even when it stays empty: the folder alone must not
    // keep Help from looking beside the program.
    fs::create_directories(share);
    if (c.inShare) WriteAll(share / "Readme-Help.txt", std::vector<std::uint8_t>{'s'});
    if (c.shareIsFolder) fs::create_directory(share / "Readme-Help.txt");
    if (c.besideProgram) WriteAll(prefix / "bin" / "Readme-Help.txt", std::vector<std::uint8_t>{'b'});
    kit.programDir = (prefix / "bin").string();
    // The toolkit is shared by all cases, and the counts below are for one case.
    kit.helpShown.clear();
    kit.messages.clear();

    editor.Help();

    if (*c.shown != '\0') {
      // A failed assert leaves the whole test, so the remaining cases are not run.
      ASSERT_EQ(kit.helpShown.size(), 1u);
      EXPECT_EQ(kit.helpShown[0].text, c.shown);
      EXPECT_TRUE(kit.messages.empty());
    } else {
      EXPECT_TRUE(kit.helpShown.empty());
      ASSERT_EQ(kit.messages.size(), 1u);
      // When neither place has the text, the message names both, in the order they are searched.
      EXPECT_EQ(kit.messages[0].text, "The help file could not be found at " + (share / "Readme-Help.txt").string() +
                                          " or at " + (prefix / "bin" / "Readme-Help.txt").string() + ".");
      EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
    }
  }
}

// Programs are often unpacked under a user's folder, and user names are not
// all ASCII: the help text beside the program is found, and named, in UTF-8.
TEST_F(EditorTest, HelpFindsItsTextInAFolderNamedBeyondAscii) {
  // A u8 literal is read as UTF-8 on every platform, while a plain string would be taken in the
  // system's own encoding on Windows.
  const fs::path bin = dir / fs::path(u8"Pr\u00FCfung \u03A9") / "bin";
  fs::create_directories(bin);
  const std::u8string folder = bin.u8string();
  // u8string() gives char8_t units, which std::string does not take directly, so the bytes are
  // copied one by one.
  kit.programDir.assign(folder.begin(), folder.end());

  editor.Help();
  ASSERT_EQ(kit.messages.size(), 1u);
  // The literal is split because a hex escape takes in every hex digit that follows, and the f of
  // "fung" is one: unsplit, it would be read as part of the escape.
  EXPECT_NE(kit.messages[0].text.find("Pr\xC3\xBC"
                                      "fung \xCE\xA9"),
            std::string::npos)
      << kit.messages[0].text;

  WriteAll(bin / "Readme-Help.txt", std::vector<std::uint8_t>{'b'});
  editor.Help();
  ASSERT_EQ(kit.helpShown.size(), 1u);
  EXPECT_EQ(kit.helpShown[0].text, "b");
  EXPECT_EQ(kit.messages.size(), 1u);
}

TEST_F(EditorTest, OpenPathOfABadFileWarnsAndKeepsTheLevel) {
  const LevelImage before = editor.level();
  const std::string missing = (dir / "LEVL0404.DAT").string();
  editor.OpenPath(missing);
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text, "Error opening " + missing + ". The file does not exist.");
  EXPECT_EQ(editor.level(), before);
  // The path that failed is not kept, so Save still has no file and stays disabled.
  EXPECT_EQ(editor.levelPath(), "");
  EXPECT_EQ(kit.caption, "Tellurin Symmetry Tool");
  EXPECT_FALSE(kit.enabled(Command::Save));
  EXPECT_TRUE(undoOn());  // the "Open" checkpoint stays, as for a refused dialog pick
}

TEST_F(EditorTest, OpenPathTakesTheOpenCheckpoint) {
  const LevelImage image = RandomLevel(10);
  const fs::path path = dir / "LEVL0003.DAT";
  // The file is written by hand so that OpenPath is the only thing that opens a level; a single
  // Undo then leads to the empty start level.
  WriteAll(path, image.bytes());
  editor.OpenPath(path.string());
  EXPECT_EQ(editor.level(), image);
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Open");
  EXPECT_TRUE(undoOn());
  editor.Undo();
  EXPECT_EQ(editor.level(), LevelImage());
}

// The sample is a new level with a name and no file: untouched it asks
// nothing, changed it asks as any level does, and Save asks where to go.
TEST_F(EditorTest, OpenSampleLevelIsANewLevelNamedSample) {
  // A level with a file comes first, to show that the sample drops its path and that Undo can
  // bring it back.
  const fs::path path = openLevel(RandomLevel(4));
  editor.Run(Command::OpenSample);

  EXPECT_TRUE(editor.level() == MakeSampleLevel());
  EXPECT_EQ(kit.caption, "Sample - Tellurin Symmetry Tool");
  EXPECT_TRUE(editor.levelPath().empty());
  EXPECT_FALSE(editor.hasUnsavedChanges());
  EXPECT_TRUE(kit.enabled(Command::Save));
  EXPECT_EQ(editor.checkpoints().lastCheckpointType(), "Open Sample Level");

  editor.Mirror();
  EXPECT_EQ(kit.caption, "Sample* - Tellurin Symmetry Tool");
  editor.Undo();
  EXPECT_EQ(kit.caption, "Sample - Tellurin Symmetry Tool") << "undone within the sample, it keeps its name";
  editor.Redo();
  // Redo has made the sample changed again, so opening another asks first. Cancel keeps the
  // mirrored sample, which is the one saved below.
  kit.saveChangesAnswers.push_back(Answer::Cancel);
  editor.Run(Command::OpenSample);
  ASSERT_EQ(kit.questions.size(), 1u);
  EXPECT_EQ(kit.questions[0], "Save changes to Sample?");

  const fs::path target = dir / "LEVL0009.DAT";
  kit.saveAnswers.push_back({target.string(), "LEVL0009.DAT"});
  editor.Save();
  ASSERT_EQ(kit.saveTitles.size(), 1u) << "a level with no file asks for one";
  EXPECT_EQ(kit.caption, "LEVL0009.DAT - Tellurin Symmetry Tool");
  const auto written = ReadAll(target);
  ASSERT_EQ(written.size(), kLevelSize);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), editor.level().bytes().begin()));

  // Back through the history: the sample as made, then the level before it.
  editor.Undo();
  // One Undo goes past the mirror, so neither the save nor the cancelled Open Sample Level left a
  // step. The name goes back to Sample too, although the level has since been saved to a file.
  EXPECT_EQ(kit.caption, "Sample - Tellurin Symmetry Tool");
  EXPECT_TRUE(editor.level() == MakeSampleLevel());
  editor.Undo();
  // This undoes the opening of the sample, and the earlier level's path returns with it.
  EXPECT_EQ(editor.levelPath(), path.string());
}

}  // namespace
}  // namespace tellurin
