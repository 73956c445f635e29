#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adjust/FixFinding.h"
#include "symmetry/AcceptedFindings.h"
#include "adjust/LandBrush.h"
#include "adjust/ObjectEdit.h"
#include "adjust/Move.h"
#include "adjust/StepTable.h"
#include "level/CheckpointRing.h"
#include "level/FileState.h"
#include "level/LevelImage.h"
#include "level/FollowedFile.h"
#include "level/KindNames.h"
#include "level/LevelFileName.h"
#include "preview/Raster.h"
#include "preview/Readout.h"
#include "preview/Views.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Mirror.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/Region.h"
#include "window/Commands.h"
#include "window/FindingSteps.h"
#include "window/ShownLevel.h"
#include "window/StoredPlacement.h"
#include "window/Toolkit.h"
#include "window/ViewZoom.h"

namespace tellurin {

// The owner option groups, in owner order: optBlue, optRed, optYellow, optGreen.
enum class OwnerGroup { Blue = 0, Red = 1, Yellow = 2, Green = 3 };

enum class CheckBox { MirrorLand, MirrorObjects };  // chkMirrorLand, chkMirrorObjects

// What the left button does on a view: the pointer of old (readout, region
// drags), or one of the land tools.
enum class EditTool { Select, Raise, Lower, Flatten, Smooth, SetHeight };

// The editor state and every command of the main window, free of any window
// toolkit. The editor keeps every choice the user made (mode, owners, check
// boxes, options, step) and the state of every command, and tells the shell
// what to show; the shell reports what the user did through Run and
// ControlChanged (or a command below by name), and each ends by repainting
// when the level or the view changed.
class Editor {
 public:
  explicit Editor(Toolkit& toolkit);

  // Start-up: the empty level, the start state, both views painted in mode 2.
  void Load();

  // A menu item, shortcut, toolbar button or push button: its command.
  void Run(Command command);
  // An option button was selected (value 1; 0 is ignored), a check box
  // ticked (1) or cleared (0), the step bar moved (its position).
  void ControlChanged(Control control, int value);
  // What a command's menu item shows now.
  CommandState commandState(Command command) const { return commands_[static_cast<std::size_t>(command)]; }

  // File menu and toolbar.
  void Open();
  // Opens a named level as Open does after its dialog (command line, drop),
  // asking first about unsaved changes as Open does.
  void OpenPath(const std::string& path);
  // The program's own sample level, as a new level named "Sample" that has
  // no file yet: Save asks for one.
  void OpenSample();
  void Save();
  void SaveAs();
  void ExportNorth();
  void ExportSouth();
  // The height map as a 16-bit picture (PNG or raw .r16), and back in as one undoable step.
  void ExportHeights();
  void ImportHeights();
  void Exit();  // asks about unsaved changes, then ends at once
  // File > Recent Levels: the level at `index` (0 the newest), opened as
  // OpenPath opens it; one that is gone leaves the list, with a message.
  void OpenRecent(int index);
  const std::vector<std::string>& recentLevels() const { return recentLevels_; }

  // Edit commands. Mirror runs the family the Turn item chooses.
  void Mirror();
  void Rotate();
  void Move(MoveDirection direction);
  void Undo();
  void Redo();
  // Edit > Detect Symmetry: selects the family, mode and owners in which the
  // level is symmetrical (or the closest), and says so in the north label.
  // The level does not change: no checkpoint.
  void DetectSymmetry();

  // The region Mirror (Turn), the preview and the marks work in
  // (EditorSelection.cpp). A left-button drag on either view selects the
  // cells from where it starts to where it is now; a click that stays on
  // its first cell clears the selection. x and y are pixels of the view's
  // box, inside its border: CellAtPixel maps them at the zoom and scroll.
  void ViewPressed(View view, int x, int y);
  void ViewDragged(View view, int x, int y);
  void ViewReleased(View view, int x, int y);
  // What a shell reports: one of the three above.
  void ViewPointer(View view, Pointer pointer, int x, int y);
  void SelectAll();
  void SelectNone();
  const std::optional<MapRegion>& selection() const { return selection_; }

  // The user's choices, each reported with its new value.
  // An optAxis button was selected: mode 0..5 (other values are ignored).
  void ModeChosen(int mode);
  // A button of an owner group was selected: colour 0..3 (other values are ignored).
  void OwnerChosen(OwnerGroup group, int colour);
  void CheckBoxChanged(CheckBox box, bool checked);
  // The step scroll bar moved to a position.
  void StepChosen(int position);

  // Tools menu (EditorTools.cpp). With a land tool chosen, a left-button
  // stroke on a view paints with the brush; the stroke is one undo step,
  // named for its tool, and Esc during it puts the level back as it was.
  void ChooseTool(EditTool tool);
  EditTool tool() const { return tool_; }
  void ToggleEditSymmetrically();
  bool editingSymmetrically() const { return editSymmetrically_; }
  // The radius the control beside the tools was set to (taken into 1..32).
  void BrushRadiusChosen(int radius);
  const Brush& brush() const { return brush_; }
  bool stroking() const { return stroke_.has_value(); }
  // The height Set Height paints.
  std::uint16_t setHeight() const { return setHeight_; }
  bool gridShown() const { return marks_.grid; }
  // How often what is shown of the level was worked out afresh (the preview
  // made, the check run): for tests that a change of the view does not.
  std::size_t levelUpdates() const { return levelUpdates_; }
  // What the status line says now.
  const std::string& statusText() const { return status_; }

  // Objects (EditorObjects.cpp). With the Select tool a click on an
  // object's mark selects it (Ctrl+click adds or takes it away; a click on
  // bare land clears the selection; clicks at one place step through marks
  // that lie on one another), and a drag moves the selected objects. With
  // Edit Symmetrically their copies follow every action. Each action is one
  // undo step: "Move Object", "Place Object", "Delete Objects", "Change Object".
  const std::vector<int>& selectedObjects() const { return selectedObjects_; }
  // Selects these objects (slots from 0) as clicks would: empty slots are left out.
  void SelectObjects(std::vector<int> chosen);
  void DuplicateObject();
  void DeleteObjects();
  void ToggleObjectPanel();
  bool objectPanelShown() const { return objectPanel_; }
  // View > Findings Panel (F7); Mark Asymmetry turned on shows it too.
  void ToggleFindingsPanel();
  bool findingsPanelShown() const { return findingsPanel_; }
  // A click or Enter on line `index` of the Findings panel: that finding becomes the current one.
  void FindingChosen(std::size_t index);
  const KindNames& kindNames() const { return kindNames_; }
  bool draggingObjects() const { return objectDrag_.has_value(); }

  // View menu, the wheel and the scroll bars (EditorViews.cpp): the views'
  // zoom and where they are scrolled to. None changes the level or its history.
  void ZoomIn();
  void ZoomOut();
  // Back to the largest zoom that fits the boxes, following them as they grow.
  void FitViews();
  // The shell's report of the side of each view's box inside its border, in
  // pixels (both boxes are alike), and the width its scroll bars take when
  // shown: at start and whenever the window's size changes.
  void ViewBoxResized(int side, int scrollBar = 0);
  // Ctrl + wheel over a view: `steps` zoom steps (positive in) about box pixel (x, y).
  void ViewZoomed(View view, int steps, int x, int y);
  // The scroll bars, the wheel or a middle-button drag moved a view: the
  // picture pixel now wanted at the box's top-left corner.
  void ViewScrolled(View view, int x, int y);
  const ViewZoom& zoom() const { return zoom_; }

  // Options > Next Finding and Previous Finding: step through what the marks
  // found, wrapping around at the ends; only while the marks are on and found something.
  void NextFinding();
  void PreviousFinding();
  // Options > Fix Finding (Ctrl+F8): the current finding's copies take the
  // source's version; Fix From This Copy (Ctrl+Shift+F8): the copy's version
  // goes to the source and every other copy (FixFinding.h). One undo step
  // each; a stray object that links name is removed only when the user says so.
  void FixCurrentFinding(FixFrom from);
  // Options > Accept Finding: the current finding is kept on purpose, in
  // accepted-findings.txt beside the level (AcceptedFindings.h); the marks
  // no longer count it and the Findings panel lists it apart. Unaccept
  // Finding takes back the accepted one chosen in the panel.
  void AcceptFinding();
  void UnacceptFinding();
  // Options > Balance...: shows the balance of the level the views show, and
  // keeps it up to date until the shell reports the window closed.
  void ShowBalance();
  void BalanceClosed();
  // Edit > Pair Players: an owner map under which each player of the source
  // sector gets its fair share of the sectors (PairPlayers); no undo step, as
  // for a click on an owner button.
  void PairPlayers();

  // Following the level's file (EditorDisk.cpp). When another program
  // changes it, the level is reloaded as an undoable step, or, with unsaved
  // changes here, the user chooses; the file is read only once it has held
  // still for kSettleMilliseconds. The shell reports each notification of the
  // file it follows (Toolkit::FollowFile) and the end of each wait it was
  // asked for (Toolkit::StartTimer).
  void FileChangedOnDisk();
  void TimerElapsed();
  // Options > Follow File on Disk.
  void ToggleFollowFile();
  bool followingFile() const { return followFile_; }
  // What the north label last said of the file on disk; empty before.
  const std::string& diskSaid() const { return diskSaid_; }

  // Help menu and closing.
  void Help();
  void About();
  // The close box: asks about unsaved changes, then stores the window placement
  // unless minimized. False when the user cancelled: the window stays open.
  bool Close();
  // Where the window was left when it last closed, from the settings store.
  std::optional<StoredPosition> StoredWindowPosition();

  // True when a level file is named and the image differs from the bytes last
  // read from or written to it.
  bool hasUnsavedChanges() const;
  // True when the named file was read-only when it was last read or written:
  // Save then asks for another name.
  bool levelReadOnly() const;

  // Tooltip text for the cursor at box pixel (x, y) of a view, on the image shown
  // there (the previewed one while the preview is on); reads, never changes.
  std::string ReadoutAt(View view, int x, int y);

  // State, for the window and for tests.
  const LevelImage& level() const { return level_; }
  // The image the views show: the level, or its preview.
  const LevelImage& shownLevel() const { return shown_.image(); }
  SymmetryFamily family() const { return family_; }
  // The mode, owners, check boxes and family that Mirror, the preview and the marks use.
  MirrorOptions symmetryChoices() const;
  const ViewOptions& viewMarks() const { return marks_; }
  // The finding stepped to, counted from 0, and how many there are.
  std::optional<std::size_t> currentFinding() const { return steps_.current(); }
  std::size_t findingCount() const { return shown_.findings().order.size(); }
  // The findings the check found but the level keeps on purpose.
  std::size_t acceptedFindingCount() const { return shown_.accepted().size(); }
  bool balanceShown() const { return balanceShown_; }
  // The balance of the shown image, worked out afresh with every change of the level.
  const BalanceTable& balance() const { return balance_; }
  // What Detect Symmetry last said in the north label; empty before it ran.
  const std::string& detectionSaid() const { return detectionSaid_; }
  int stepPosition() const { return stepPosition_; }
  const Raster& northPicture() const { return north_; }
  const Raster& southPicture() const { return south_; }
  const CheckpointRing& checkpoints() const { return checkpoints_; }
  std::int16_t scrollInc() const { return scrollInc_; }
  std::int16_t symmetryType() const { return static_cast<std::int16_t>(static_cast<int>(mode_)); }
  const std::string& levelPath() const { return levelFile_.path; }
  const std::string& imagePath() const { return imagePath_; }

 private:
  // Drawing and checkpoints (Editor.cpp). A change of the level takes
  // RefreshViews; a change of how it is viewed only drawViews.
  void RefreshViews(KnownMode mode);
  void drawViews();
  // The labels above the views, with the zoom, the findings and the fairness.
  void showViewCaptions();
  void DrawSouthView();
  void showPictures();
  // After a change of heights in these cells only (none: the brush moved),
  // with the pictures drawn anew there: the shell is shown only what changed.
  void showCellsChanged(std::span<const MapCell> cells);
  // The views show the level itself with nothing over it that a change in a
  // cell could move elsewhere: cells can be drawn anew one by one.
  bool drawnCellByCell() const;
  void drawOverlays();
  // Something is drawn over the views: the region, the brush or the selected objects.
  bool wantsOverlay() const;
  // The views' zoom and scrolling (EditorViews.cpp).
  void placeViews();
  // After a change of zoom: the pictures drawn anew when it changed, else only placed.
  void zoomed(bool changed);
  void centreFinding();
  // While a drag goes past a box's edge, the view scrolls that way.
  void scrollWithDrag(View view, int x, int y);
  // A view as Save Image writes it: at the standard size, whatever the zoom.
  Raster standardPicture(View view);
  void readStoredZoom();
  // Says something of the level in the north label until the views next change.
  void sayInNorthLabel(const std::string& said, const std::string& brief);
  void storeZoom();
  void PushCheckpoint(const char* label);
  void updateUndoMenus();
  // Undo (true) or Redo (false): the image and the file it belongs to.
  void stepHistory(bool back);

  // Choices and options (Editor.cpp).
  void showChoices();
  void showFamily();
  void setEnabled(Command command, bool enabled);
  void setChecked(Command command, bool checked);
  void toggleViewMark(Command command, bool& mark);
  void ToggleSouthPole();
  void ToggleTurn();
  void refreshIfShowingSymmetry();
  // For the north label after a level came in (Open, a reload), whole and
  // brief: that another symmetry fits it exactly, when the mode, family and
  // owners chosen find fault with it; nothing else.
  std::pair<std::string, std::string> anotherSymmetryFitting() const;
  // Selection (EditorSelection.cpp).
  void setSelection(const std::optional<MapRegion>& region);
  // Clears the selection without repainting: for commands that repaint anyway.
  void dropSelection();
  void showSelection();
  void stepFinding(bool forward);
  // The Findings panel's list, as the marks found it, when the panel shows.
  void showFindingsList();
  // The accepted findings for the level as it is checked now; the file is read
  // when the level's folder is not the one read last.
  std::vector<AcceptedFinding> acceptedForLevel();
  // Writes the list beside the level; false, having said why, when it could not.
  bool writeAccepted(const AcceptedList& list);
  // Asks whether to remove objects these links (linking slot, slot named) name; true to go ahead.
  bool mayCutLinks(const std::vector<std::pair<int, int>>& links);
  // Asks whether Mirror (Turn) in the region may cut these links; true to go ahead.
  bool mayCutRegionLinks(const std::vector<std::pair<int, int>>& links);
  // Fairness (EditorFairness.cpp): the balance measured on the level's road,
  // and what the north label says of it and of the owners, whole and brief.
  void measureBalance();
  std::pair<std::string, std::string> fairnessSaid() const;
  void showBalanceTable();

  // Files (EditorFiles.cpp).
  void loadLevel(const std::string& path);
  // Each is false when nothing was written (refused, cancelled or failed).
  bool saveLevel();
  bool saveLevelAs(const std::string& title = "Save As");
  // Writes the level to `path`. With `asRead`, a file another program
  // changed since this one read or wrote it is replaced only when the user says so.
  bool writeLevel(const std::string& path, bool asRead);
  // Asks about unsaved changes; false when the command that asked must end.
  bool mayDiscardChanges();
  // A file that exists is replaced only when the user says so.
  bool mayReplace(const std::string& path);
  // Names the file the level belongs to, with the caption and the File menu;
  // a level with no file may have a name of its own ("Sample").
  void enterFile(const LevelFileName& file);
  // The level's name as the caption and the questions say it: its file's
  // name, or its own name while it has no file; empty for neither.
  std::string levelName() const;
  void rememberFile(const std::string& path, const FileState& state);
  void showCaption();
  void exportPicture(const Raster& picture);
  // The file dialogs: the chosen path, empty on cancel; the folder of a
  // chosen file is where the next dialog starts.
  std::string chooseFileToOpen(const std::string& title, const std::vector<FileFilter>& filter,
                               const std::string& folder);
  std::string chooseFileToSave(const std::string& title, const std::vector<FileFilter>& filter,
                               const std::string& folder);
  std::string openDialogFolder();
  void readRecentLevels();
  void storeRecentLevels();
  void showRecentLevels();
  // A level opened or saved: first on the list, each file once, at most kRecentLevels.
  void rememberRecent(const std::string& path);

  // The file on disk (EditorDisk.cpp).
  // Tells the shell which file to watch: the level's, while following.
  void followLevelFile();
  void readFollowSetting();
  void settledOnDisk(const LevelOnDisk& look);
  void reloadFromDisk(const LevelOnDisk& look);
  void sayOfDisk(const std::string& said, const std::string& brief);

  // Modal boxes, counted: a change on disk waits until none is open.
  void tell(const std::string& text, MessageIcon icon);
  Answer ask(Question question, const std::string& text);
  class ModalBox {
   public:
    explicit ModalBox(int& depth) : depth_(depth) { ++depth_; }
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;
    ~ModalBox() { --depth_; }

   private:
    int& depth_;
  };

  // Tools and strokes (EditorTools.cpp).
  void showTools();
  void toolPointer(View view, Pointer pointer, int x, int y);
  void hoverAt(View view, int x, int y);
  void endStroke();
  void cancelStroke();
  void dab(std::span<const MapCell> centres);
  DabCopies dabCopies() const;
  std::vector<MapCell> drawBrush(Raster& north, Raster* south) const;
  void showStatus();
  void changeBrushRadius(int radius);
  void askBrushStrength();
  void readToolSettings();
  void storeToolSettings();

  // Objects (EditorObjects.cpp).
  ObjectCopies objectCopies() const;
  // The selected objects an action may touch: with a region, those in it and its images.
  std::vector<int> actionableObjects() const;
  // A press of the Select tool on a view: true when it hit an object (or was
  // refused for one), false for bare land, which is the region's.
  bool objectPress(View view, int x, int y, bool adding);
  void selectObjects(std::vector<int> objects);
  void showObjectSelection();
  void keepSelectedObjects();
  void objectDragTo(View view, int x, int y);
  // The level with objects moved, drawn anew only where marks moved.
  void showObjectsMoved(LevelImage& moved);
  void endObjectDrag();
  void cancelObjectDrag();
  std::string roomNote(const char* action, const ObjectEditResult& result) const;
  std::string heldNote(const ObjectEditResult& result) const;
  // Takes an action's result as one undo step; false when nothing changed.
  bool applyObjectEdit(const char* label, LevelImage& edited, const ObjectEditResult& result);
  void nudgeObjects(int dx, int dy);
  void changeObjects(const ObjectChange& change);
  void askObjectOwner();
  void askObjectKind();
  void askObjectFacing();
  void askKindName();
  void loadKindNames();
  void readObjectSettings();
  void storeKindNames();
  std::string kindSaid(ConstObjectRecord record) const;
  std::string objectSaid(int slot) const;
  std::string linksSaid(int slot) const;
  std::string objectPanelText() const;
  std::string objectStatus() const;
  // The selected objects' rings, their copies' and their links, over copies
  // of the views: the cells they cover.
  std::vector<MapCell> drawObjectOverlay(Raster& north, Raster* south) const;

  // Height pictures (EditorHeights.cpp).
  std::string heightDialogFolder();

  Toolkit& toolkit_;

  LevelImage level_;
  CheckpointRing checkpoints_;
  std::int16_t scrollInc_ = 16;
  KnownMode mode_ = 2;
  LevelFileName levelFile_;  // what the level belongs to
  std::string imagePath_;

  Raster north_;
  Raster south_;
  Raster overNorth_;  // the pictures with the selection and the brush drawn over them
  Raster overSouth_;
  bool overlaid_ = false;              // the shell shows overNorth_ and overSouth_
  std::vector<MapCell> overlayShown_;  // the cells the brush, the objects' rings and links cover there
  ViewZoom zoom_;
  std::string lastFolder_;                 // folder of the last file used, where the file dialogs start
  std::vector<std::string> recentLevels_;  // full paths, the newest first

  // The user's choices; Load sets their start state.
  SymmetryFamily family_ = SymmetryFamily::Mirror;
  OwnerMap owners_ = kStartOwnerMap;
  bool mirrorLand_ = true;
  bool mirrorObjects_ = true;
  int stepPosition_ = kStartScrollValue;
  ViewOptions marks_;
  std::array<CommandState, kCommandCount> commands_{};

  std::optional<MapRegion> selection_;
  struct Drag {
    MapCell start;
    bool moved = false;  // reached another cell: a drag, not a click
  };
  std::optional<Drag> drag_;

  // The tools and the brush.
  EditTool tool_ = EditTool::Select;
  Brush brush_;
  bool editSymmetrically_ = true;
  std::uint16_t setHeight_ = 0;
  struct Stroke {
    LevelImage before;         // the level as it stood when the button went down
    MapCell last;              // where the last dab went
    std::uint16_t target = 0;  // the height Flatten and Set Height paint
    bool changed = false;
  };
  std::optional<Stroke> stroke_;
  struct PointerAt {
    View view;
    MapCell cell;
    int x = 0;  // box pixel
    int y = 0;
  };
  std::optional<PointerAt> pointer_;       // where the pointer is over a view
  std::optional<PointerAt> lastOverView_;  // where it last was: Duplicate places there
  std::string status_;

  // The objects.
  std::vector<int> selectedObjects_;  // their slots, in the order they were chosen
  struct ObjectDrag {
    LevelImage before;
    View view;
    Position start;  // where the button went down
    std::vector<int> objects;
    std::vector<int> selectedBefore;
    int dx = 0;
    int dy = 0;
    bool moved = false;
  };
  std::optional<ObjectDrag> objectDrag_;
  struct LastClick {
    View view;
    int x, y;
    std::vector<int> hits;
    std::size_t index;
  };
  std::optional<LastClick> lastClick_;
  std::string objectNote_;  // what the last object action has to say
  bool objectPanel_ = false;
  bool findingsPanel_ = false;
  // The accepted findings of the level's folder, as last read, and which of
  // those the views' check found is chosen in the panel.
  std::string acceptedFile_;
  AcceptedRead acceptedRead_;
  std::optional<std::size_t> acceptedChosen_;
  KindNames kindNames_;

  ShownLevel shown_;
  std::size_t levelUpdates_ = 0;
  FindingSteps steps_;
  bool balanceShown_ = false;
  BalanceTable balance_;
  std::string unreachableSaid_;          // the pairs of players no walk joins, as the status line says them
  std::size_t balancePlayers_ = 0;       // the players that own objects
  std::optional<LevelImage> balanceOf_;  // the image the balance was measured on
  std::string detectionSaid_;
  // What this program last read from or wrote to each level file that the
  // level or a checkpoint belongs to: its image and how the file looked then.
  struct FileRecord {
    LevelImage saved;
    FileState state;
  };
  const FileRecord* fileRecord() const;  // the record of what the level belongs to, if any
  std::map<LevelFileName, FileRecord> files_;
  std::string caption_;

  // Following the level's file.
  bool followFile_ = true;
  FollowedFile followed_;  // the file the shell was last told to watch
  // The file as it stood when the user chose Keep Mine: no question again until it changes once more.
  std::optional<FileState> keptMine_;
  std::string diskSaid_;
  int modalDepth_ = 0;
};

}  // namespace tellurin
