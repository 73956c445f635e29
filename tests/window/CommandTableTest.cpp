// The window's command rows, as both shells build their menus, keys and
// toolbar from them, and every command reaching its work through Run.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CommandEffects.h"
#include "EditorFixture.h"
#include "window/Commands.h"

namespace tellurin {
namespace {

// ParseShortcut answers a text it can't read with an empty KeyChord, the same as for no shortcut
// at all, so the table holds both kinds side by side.
TEST(CommandTable, ShortcutsReadAsTheShellsTakeThem) {
  struct Case {
    const char* text;
    KeyChord chord;
  };
  // The values are Ctrl, Shift, letter, function key, Escape and symbol. A digit goes in as a
  // letter, while plus, minus and equals go in as symbols. In "Ctrl++" the second plus is the key,
  // whereas "Ctrl+" has no key and reads as empty. So do a lower-case letter, F13, Alt, "Escape"
  // written out and a text with something left over, such as "F1x".
  const Case cases[] = {
      {"Ctrl+O", {true, false, 'O', 0}},
      {"Ctrl+Shift+S", {true, true, 'S', 0}},
      {"F5", {false, false, 0, 5}},
      {"Shift+F8", {false, true, 0, 8}},
      {"F12", {false, false, 0, 12}},
      {"", {}},
      {"F13", {}},
      {"Ctrl+", {}},
      {"Ctrl+o", {}},
      {"Alt+X", {}},
      {"F1x", {}},
      {"Esc", {false, false, 0, 0, true}},
      {"Escape", {}},
      {"Ctrl+0", {true, false, '0', 0}},
      {"Ctrl++", {true, false, 0, 0, false, '+'}},
      {"Ctrl+-", {true, false, 0, 0, false, '-'}},
      {"Ctrl+=", {true, false, 0, 0, false, '='}},
      {"Ctrl+*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShortcut(c.text), c.chord) << c.text;
}

// Duplicates show through the sets: insert gives false in second when the value is already there.
TEST(CommandTable, EveryRowIsWholeAndNoKeyOrNameIsTakenTwice) {
  std::set<std::string> names;
  std::set<std::string> shortcuts;
  std::set<int> menus;
  // Gathered before the rows are walked, so that each row's menu can be looked up among the menus
  // that exist.
  for (const MenuRow& menu : MenuRows()) menus.insert(static_cast<int>(menu.id));
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second);
    if (*row.shortcut != '\0') {
      // Main and second shortcuts go into one set, so a key can't be the main one of one row and
      // the second one of another.
      EXPECT_TRUE(shortcuts.insert(row.shortcut).second);
      const KeyChord chord = ParseShortcut(row.shortcut);
      // Ctrl or Shift alone isn't enough: the chord must name a key of one of these kinds. A
      // misspelt shortcut reads as an empty chord and fails here.
      EXPECT_TRUE(chord.letter != 0 || chord.function != 0 || chord.escape || chord.symbol != 0 ||
                  chord.named != NamedKey::None)
          << row.shortcut;
    }
    if (*row.alsoShortcut != '\0') {
      EXPECT_TRUE(shortcuts.insert(row.alsoShortcut).second);
      EXPECT_NE(ParseShortcut(row.alsoShortcut), KeyChord{}) << row.alsoShortcut;
    }
    if (row.menu == Menu::None) {
      // A push button of the layout: its caption and place are the layout's;
      // the Object panel's buttons have their captions here.
      const auto panel = ObjectPanelCommands();
      // Holds both ways: a row with no menu has an empty caption exactly when its command is not
      // one of the Object panel's.
      EXPECT_EQ(std::string(row.caption).empty(), std::find(panel.begin(), panel.end(), row.id) == panel.end());
      // The checks below are about menu rows and would fail for a row with no menu.
      continue;
    }
    EXPECT_TRUE(menus.count(static_cast<int>(row.menu)));
    EXPECT_NE(std::string(row.caption), "");
    // A row may start checked only if it can be checked at all.
    EXPECT_TRUE(row.checkable || !row.checked);
    // A toolbar button has both a name and a picture, or the row has neither.
    EXPECT_EQ(row.toolbarName == nullptr, row.toolbarPicture == nullptr);
  }
  // The ampersand goes wherever it stands, at the start or inside the word, and so do the three
  // dots at the end.
  EXPECT_EQ(PlainCaption("&Open..."), "Open");
  EXPECT_EQ(PlainCaption("B&alance..."), "Balance");
}

// Every command, run by its id, does its own work and no other's.
class RunTest : public testing::EditorTest {
 protected:
  // The base class goes first, because dir is used right after it. The test below calls this again
  // for each case, so whatever a case relies on at its start belongs here.
  void SetUp() override {
    EditorTest::SetUp();
    kit.programDir = dir.string();
    testing::WriteAll(dir / "Readme-Help.txt", std::vector<std::uint8_t>{'h', 'e', 'l', 'p'});
    // Opening the level uses up one open dialog, which is why Open and ImportHeights are known by
    // a count of 2.
    openLevel(testing::RandomLevel(5));
    // The last step is now labelled Rotate already, so the Rotate command has to be told by the
    // number of checkpoints, 3, and not by the label.
    editor.Rotate();  // something to undo, and unsaved
    // Answers the question about unsaved changes for a command that leaves the level; the rotation
    // above makes it come up.
    kit.saveChangesAnswers.push_back(Answer::Discard);
  }
};

// Each case starts afresh: its preparation runs, its check must be false, the command goes through
// Run, and the check must be true. Commands that need findings follow after the loop. The set of
// covered commands is held against kCommandCount at the end, so a command added without a case
// here makes the test fail.
TEST_F(RunTest, EveryCommandReachesItsWork) {
  struct Case {
    Command command;
    // Asked twice, before and after the command, so it may only look and must change nothing.
    std::function<bool()> happened;
    // Runs after the fresh start and before the first check; a row that needs nothing more leaves
    // it out.
    std::function<void()> prepare = [] {};
  };
  // The object a click selects, and where it stood then.
  int chosen = -1;
  Position chosenAt;
  // An ASSERT leaves only the function it stands in, so a failed click ends this preparation and
  // not the whole test. The place is noted now because movedBy measures from it.
  const std::function<void()> selectOne = [&] {
    chosen = clickObject(0);
    ASSERT_GE(chosen, 0);
    chosenAt = PositionOf(editor.level().slot(chosen));
  };
  // Reads the slot anew at each call, so it shows the object as the command left it; at(0) throws
  // if nothing is selected.
  const auto selected = [&]() { return editor.level().slot(editor.selectedObjects().at(0)); };
  // Eight levels opened, the last one then changed: a recent level opens after the question.
  std::vector<std::string> recent;
  const std::function<void()> openEight = [&] {
    for (int n = 0; n < kRecentLevels; ++n) {
      const std::filesystem::path path = dir / ("RECENT" + std::to_string(n) + ".DAT");
      testing::WriteAll(path, testing::RandomLevel(static_cast<unsigned>(n)).bytes());
      editor.OpenPath(path.string());
    }
    // Noted before the command runs, so that the indexes below mean the list as the command found
    // it.
    recent = editor.recentLevels();
    // Makes the last step a Rotate and the level unsaved, so the recent command brings up the
    // question that the next line answers.
    editor.Rotate();
    kit.saveChangesAnswers.push_back(Answer::Discard);
  };
  const auto openedRecent = [&](int index) -> std::function<bool()> {
    // The index is copied because the parameter is gone by the time the check runs. The list is
    // taken by reference because it is still empty while the table is built and gets filled by
    // openEight.
    return [&, index] {
      // The path alone could match beforehand if the entry is the level already open. The last
      // step is Rotate until the command opens something, so this part keeps the first check
      // false.
      return editor.checkpoints().lastCheckpointType() == "Open" &&
             SameFile(editor.levelPath(), recent.at(static_cast<std::size_t>(index)));
    };
  };
  const auto lastStep = [this](const char* label) -> std::function<bool()> {
    return [this, label] { return editor.checkpoints().lastCheckpointType() == label; };
  };
  // Checks both axes exactly, so a nudge in the wrong direction or by the wrong amount fails. Up
  // is towards larger y, and a cell is 2 units: from 40, 30 NudgeCellUp must give 40, 32.
  const auto movedBy = [&](int dx, int dy) -> std::function<bool()> {
    return [&, dx, dy] {
      const Position now = PositionOf(editor.level().slot(editor.selectedObjects().at(0)));
      return now.x == chosenAt.x + dx && now.y == chosenAt.y + dy;
    };
  };
  const auto saveTitled = [this](const char* title) -> std::function<bool()> {
    // The list is empty on a fresh toolkit, and back() must not be called on an empty one, so that
    // is asked first.
    return [this, title] { return !kit.saveTitles.empty() && kit.saveTitles.back() == title; };
  };
  // The plain numbers follow from the fresh start. A cell is 3 pixels wide, so one step in gives 4
  // and one out gives 2; the brush radius is 4, so larger gives 5 and smaller 3. If one of those
  // defaults changes, these rows must change with it.
  const std::vector<Case> cases = {
      {Command::Open, [this] { return kit.openDialogFolders.size() == 2; }},
      {Command::OpenSample, [this] { return kit.caption == "Sample - Tellurin Symmetry Tool"; }},
      {Command::Save, [this] { return !editor.hasUnsavedChanges(); }},
      {Command::SaveAs, saveTitled("Save As")},
      {Command::SaveNorth, saveTitled("Save As")},
      {Command::SaveSouth, saveTitled("Save As")},
      {Command::ExportHeights, saveTitled("Export Heights")},
      {Command::ImportHeights, [this] { return kit.openDialogFolders.size() == 2; }},
      {Command::Exit, [this] { return kit.exited; }},
      {Command::Undo, [this] { return editor.checkpoints().redoEnabled(); }},
      {Command::Redo, [this] { return !editor.checkpoints().redoEnabled(); }, [this] { editor.Undo(); }},
      {Command::DetectSymmetry,
       [this] { return kit.northLabel.starts_with("North Pole View (300 %): not symmetrical; closest: "); }},
      {Command::PairPlayers, [this] { return testing::OwnersShareFairly(editor); },
       [this] { testing::GiveEachPlayerItsOwnCopies(editor); }},
      {Command::SelectAll, [this] { return editor.selection() == MapRegion{}; }},
      {Command::SelectNone, [this] { return !editor.selection(); }, [this] { editor.SelectAll(); }},
      {Command::ZoomIn, [this] { return editor.zoom().cellPixels() == 4; }},
      {Command::ZoomOut, [this] { return editor.zoom().cellPixels() == 2; }},
      {Command::FitViews, [this] { return editor.zoom().fitting(); }, [this] { editor.ZoomIn(); }},
      {Command::ShowGrid, [this] { return !editor.gridShown(); }},
      {Command::ToolSelect, [this] { return editor.tool() == EditTool::Select; },
       [this] { editor.ChooseTool(EditTool::Raise); }},
      {Command::ToolRaise, [this] { return editor.tool() == EditTool::Raise; }},
      {Command::ToolLower, [this] { return editor.tool() == EditTool::Lower; }},
      {Command::ToolFlatten, [this] { return editor.tool() == EditTool::Flatten; }},
      {Command::ToolSmooth, [this] { return editor.tool() == EditTool::Smooth; }},
      {Command::ToolSetHeight, [this] { return editor.tool() == EditTool::SetHeight && editor.setHeight() == 300; },
       [this] { kit.numberAnswers.push_back(300); }},
      {Command::EditSymmetrically, [this] { return !editor.editingSymmetrically(); }},
      {Command::BrushSmaller, [this] { return editor.brush().radius == 3; }},
      {Command::BrushLarger, [this] { return editor.brush().radius == 5; }},
      {Command::SoftEdge, [this] { return !editor.brush().softEdge; }},
      {Command::BrushStrength, [this] { return editor.brush().strength == 70; },
       [this] { kit.numberAnswers.push_back(70); }},
      {Command::Turn, [this] { return editor.family() == SymmetryFamily::Turn; }},
      {Command::ShowLines, [this] { return !editor.viewMarks().lines; }},
      {Command::ShowObjects, [this] { return !editor.viewMarks().objects; }},
      {Command::ShowSouthPole, [this] { return !editor.viewMarks().southView; }},
      {Command::Shading, [this] { return !editor.viewMarks().highlight; }},
      {Command::Preview, [this] { return editor.viewMarks().preview; }},
      {Command::MarkAsymmetry, [this] { return editor.viewMarks().asymmetry; }},
      {Command::FindingsPanel, [this] { return editor.findingsPanelShown() && kit.findingsPanelShown; }},
      {Command::ShowPaths, [this] { return editor.viewMarks().paths; }},
      {Command::Balance, [this] { return editor.balanceShown(); }},
      {Command::FollowFile, [this] { return !editor.followingFile(); }},
      {Command::Help, [this] { return kit.helpShown.size() == 1; }},
      {Command::About, [this] { return kit.aboutShown == 1; }},
      {Command::Symmetry, [this] { return editor.checkpoints().lastCheckpointType() == "Symmetry"; }},
      {Command::Rotate, [this] { return editor.checkpoints().checkpointCount() == 3; }},
      {Command::MoveUp, [this] { return editor.checkpoints().lastCheckpointType() == "Move"; }},
      {Command::MoveDown, [this] { return editor.checkpoints().lastCheckpointType() == "Move"; }},
      {Command::MoveLeft, [this] { return editor.checkpoints().lastCheckpointType() == "Move"; }},
      {Command::MoveRight, [this] { return editor.checkpoints().lastCheckpointType() == "Move"; }},
      {Command::Recent1, openedRecent(0), openEight},
      {Command::Recent2, openedRecent(1), openEight},
      {Command::Recent3, openedRecent(2), openEight},
      {Command::Recent4, openedRecent(3), openEight},
      {Command::Recent5, openedRecent(4), openEight},
      {Command::Recent6, openedRecent(5), openEight},
      {Command::Recent7, openedRecent(6), openEight},
      {Command::Recent8, openedRecent(7), openEight},
      {Command::DuplicateObject, lastStep("Place Object"), selectOne},
      {Command::DeleteObjects, lastStep("Delete Objects"), selectOne},
      {Command::NudgeLeft, movedBy(-1, 0), selectOne},
      {Command::NudgeRight, movedBy(1, 0), selectOne},
      {Command::NudgeUp, movedBy(0, 1), selectOne},
      {Command::NudgeDown, movedBy(0, -1), selectOne},
      {Command::NudgeCellLeft, movedBy(-2, 0), selectOne},
      {Command::NudgeCellRight, movedBy(2, 0), selectOne},
      {Command::NudgeCellUp, movedBy(0, 2), selectOne},
      {Command::NudgeCellDown, movedBy(0, -2), selectOne},
      {Command::ObjectPanel, [this] { return editor.objectPanelShown() && kit.objectPanelShown; }},
      {Command::ObjectOwner,
       [&] { return selected().Owner() == 2 && editor.checkpoints().lastCheckpointType() == "Change Object"; },
       [&] {
         selectOne();
         // Queued for the number the command asks for. The object may have owner 2 already, so the
         // row also looks for the Change Object step.
         kit.numberAnswers.push_back(2);
       }},
      {Command::ObjectKind, [&] { return selected().Type() == 4 && selected().Subtype() == 7; },
       [&] {
         selectOne();
         // Two numbers are asked for, the type first and then the subtype.
         kit.numberAnswers = {4, 7};
       }},
      {Command::ObjectFacing, [&] { return selected().Facing() == 5; },
       [&] {
         selectOne();
         // The three answers serve two commands: ObjectKind, run just below, takes 2 and 1 for the
         // kind, and 5 is left for ObjectFacing itself. Their order matters.
         kit.numberAnswers = {2, 1, 5};
         editor.Run(Command::ObjectKind);  // a kind with a facing
       }},
      {Command::NameKind, [&] { return editor.kindNames().nameOf(selected().Type(), selected().Subtype()) == "Tower"; },
       [&] {
         selectOne();
         kit.textAnswers.push_back("Tower");
       }},
      {Command::LoadKindNames, [this] { return editor.kindNames().nameOf(2, 1) == "Base"; },
       [this] {
         // The line after the heading gives type, subtype and name, so kind 2, 1 must then be
         // called Base.
         const std::string names = "# kinds\n2 1 Base\n";
         testing::WriteAll(dir / "kinds.txt", std::vector<std::uint8_t>(names.begin(), names.end()));
         kit.openAnswers.push_back({(dir / "kinds.txt").string(), "kinds.txt"});
       }},
  };
  std::set<int> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(RowOf(c.command).name);
    // The fixture has been set up once before the test body starts, so each round first tears down
    // what is there. The SetUp of the last round is matched by the tear-down that follows the
    // test.
    TearDown();
    dir.clear();
    // Assigned in place, so whatever refers to the toolkit still refers to the same object, now
    // with no answers queued and nothing recorded.
    kit = testing::FakeToolkit();
    SetUp();
    c.prepare();
    // Without this, a check that holds from the start would pass even if the command did nothing.
    EXPECT_FALSE(c.happened()) << "before";
    editor.Run(c.command);
    EXPECT_TRUE(c.happened());
    covered.insert(static_cast<int>(c.command));
  }
  // The finding steps need findings: the marks on a level Mirror would change.
  editor.Run(Command::MarkAsymmetry);
  // The editor is still as the last case left it, with a level open. At least two findings are
  // needed, or the first and the last would be the same and the two steps couldn't be told apart.
  ASSERT_GT(editor.findingCount(), 1u);
  editor.Run(Command::NextFinding);
  EXPECT_EQ(editor.currentFinding(), std::optional<std::size_t>(0));
  // Going back from index 0 wraps round to the last finding: with 5 of them, to index 4.
  editor.Run(Command::PreviousFinding);
  EXPECT_EQ(editor.currentFinding(), std::optional<std::size_t>(editor.findingCount() - 1));
  covered.insert({static_cast<int>(Command::NextFinding), static_cast<int>(Command::PreviousFinding)});
  // The current finding, mended either way: one undo step each.
  for (const auto& [command, label] :
       {std::pair{Command::FixFinding, "Fix Finding"}, std::pair{Command::FixFromCopy, "Fix From This Copy"}}) {
    SCOPED_TRACE(label);
    const std::size_t findings = editor.findingCount();
    // Each round needs a current finding to mend, and the first round's fix has changed the list.
    editor.Run(Command::NextFinding);
    editor.Run(command);
    EXPECT_EQ(editor.checkpoints().lastCheckpointType(), label);
    // Fewer, not exactly one fewer, since one fix may settle more than one finding.
    EXPECT_LT(editor.findingCount(), findings);
    covered.insert(static_cast<int>(command));
  }
  // Kept on purpose, then taken back.
  editor.Run(Command::NextFinding);
  const std::size_t before = editor.findingCount();
  editor.Run(Command::AcceptFinding);
  EXPECT_EQ(editor.findingCount(), before - 1);
  // With 4 findings before, accepting one leaves 3 at 0 to 2, and index 3 is the accepted one.
  // Taking it back must give 4 again.
  editor.FindingChosen(editor.findingCount());
  editor.Run(Command::UnacceptFinding);
  EXPECT_EQ(editor.findingCount(), before);
  covered.insert({static_cast<int>(Command::AcceptFinding), static_cast<int>(Command::UnacceptFinding)});
  // A set counts a command once even if two cases run it, so the size can reach the total only
  // when none is left out.
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(kCommandCount));
}

}  // namespace
}  // namespace tellurin
