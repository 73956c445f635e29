#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/Raster.h"
#include "preview/Readout.h"
#include "symmetry/BalanceTable.h"
#include "window/Commands.h"
#include "window/MainLayout.h"

namespace tellurin {

enum class MessageIcon { Information, Warning };

// What the left button did on a view: went down, moved while down, or came
// up. A shell reports it with the pixel of the view's box, beyond the box
// when the cursor left the view while the button was held
// (Editor::ViewPointer). Hover: the pointer moved with no button held; Leave:
// it left the view (its pixel then means nothing). PressAdding: the button
// went down with Ctrl held (an object clicked so joins the selection).
enum class Pointer { Press, Drag, Release, Hover, Leave, PressAdding };

// The two questions the editor asks: whether to save unsaved changes (Save,
// Discard, Cancel; Save the default) and whether to replace a file (Replace,
// Cancel; Cancel the default). Closing the box is Cancel.
// And, when another program changed the level's file while this one has
// unsaved changes, whether to reload it (Reload, Keep Mine; Keep Mine the
// default, as closing the box is). And whether to delete objects that other
// objects link to (Delete, Cancel; Cancel the default), and whether Mirror
// or Turn in a region may cut links that follow nothing (Cut Links, Cancel;
// Cancel the default).
enum class Question { SaveChanges, Replace, Reload, DeleteLinked, CutLinks };
enum class Answer { Save, Discard, Cancel, Replace, Reload, KeepMine, Delete, CutLinks };

// One file-dialog filter entry: a description and a pattern such as "LEVL*.DAT".
struct FileFilter {
  std::string description;
  std::string pattern;
};

// The window's place in twips when it closes.
struct WindowPlacement {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool minimized = false;
  bool maximized = false;  // left, top, width and height are then the place it goes back to
};

// Everything the editor needs from a window toolkit: each shell (Qt, Windows)
// implements it, tests use a scripted fake. The editor keeps the whole state;
// a shell only shows what it is told here and reports what the user did by
// calling the editor (Run, ControlChanged and the rest).
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // ---- Modal dialogs ----
  // The file dialogs, starting in `folder` (the home folder when that is no
  // folder): the chosen full path, empty on cancel.
  virtual std::string ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                     const std::string& folder) = 0;
  virtual std::string ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                     const std::string& folder) = 0;
  // A message box with one OK button.
  virtual void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  virtual Answer Ask(Question question, const std::string& text, const std::string& title) = 0;
  // A whole number from `low` to `high`, starting at `value`: the one the
  // user chose, or nothing on cancel.
  virtual std::optional<int> AskNumber(const std::string& title, const std::string& prompt, int value, int low,
                                       int high) = 0;
  // A line of text, starting as `value`: what the user typed, or nothing on cancel.
  virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                             const std::string& value) = 0;
  // The About box, modal over the main window.
  virtual void ShowAbout() = 0;

  // ---- What the controls show ----
  // A command's menu item (and toolbar button): enabled, and its check mark.
  virtual void SetCommandState(Command command, CommandState state) = 0;
  // The caption of a menu item whose row has `captionFromEditor`, and its
  // detail: the item's tooltip on Linux, the status line while the item is
  // highlighted on Windows. An empty caption hides the item.
  virtual void SetCommandCaption(Command command, const std::string& caption, const std::string& detail) = 0;
  // An option button or check box: 1 selected or ticked, 0 not (selecting
  // one button of a group clears the others). The step bar: its position.
  virtual void SetControlValue(Control control, int value) = 0;
  // A control's caption or text.
  virtual void SetControlText(Control control, const std::string& text) = 0;
  // The labels above the views (FitViewCaption: a north caption too long
  // gives way to `northBrief`, and the label's tooltip shows it whole).
  virtual void SetViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) = 0;
  // The status line under the views: where the pointer is and what the tool does.
  virtual void SetStatusText(const std::string& text) = 0;
  // The brush's radius, in the control beside the tool buttons; the shell
  // reports a radius the user sets there with Editor::BrushRadiusChosen.
  virtual void ShowBrushRadius(int radius) = 0;
  // Shows the freshly drawn rasters in the two picture boxes.
  virtual void ShowPictures(const Raster& north, const Raster& south) = 0;
  // The same rasters, of which only these boxes changed since they were last
  // shown: what a stroke or the brush changed, many times a second.
  virtual void UpdatePictures(const Raster& north, const Raster& south, const std::vector<PixelBox>& northBoxes,
                              const std::vector<PixelBox>& southBoxes) = 0;
  // Where each picture shows in its box: drawn with its top-left corner at
  // box pixel (left, top), a grey margin round it where it is smaller than the
  // box; where larger, the box's scroll bars run over the picture and stand
  // at (-left, -top). The shell reports the boxes' size with
  // Editor::ViewBoxResized and the user's scrolling with Editor::ViewScrolled.
  virtual void PlaceViews(const ViewPlace& north, const ViewPlace& south) = 0;

  // ---- The window and the program's other windows ----
  // The title bar's text.
  virtual void SetCaption(const std::string& caption) = 0;
  // Shows or hides the south view and its caption; the views take their
  // places anew (LayOutViews) and the shell reports their boxes' new size.
  virtual void ShowSouthView(bool shown) = 0;
  // Shows or hides the Object panel beside the views (LayOutViews places
  // it), which the views make room for, and sets the panel's text.
  virtual void ShowObjectPanel(bool shown) = 0;
  virtual void SetObjectPanelText(const std::string& text) = 0;
  // The Findings panel beside the views (LayOutViews): shown or hidden, and
  // what it lists: a heading with the counts, a line a finding in the order
  // F8 steps, the current one selected (none: nullopt). The shell reports a
  // click or Enter on a line with Editor::FindingChosen.
  virtual void ShowFindingsPanel(bool shown) = 0;
  virtual void SetFindingsList(const std::string& heading, const std::vector<std::string>& lines,
                               std::optional<std::size_t> current) = 0;
  // Where the window stands now, in twips, and whether it is minimized.
  virtual WindowPlacement Placement() = 0;
  // Closes the program's other windows, most recently opened first.
  virtual void CloseOtherWindows() = 0;
  // Shows the modeless Balance window with this table, opening it when it is
  // closed; the shell reports its closing with Editor::BalanceClosed.
  virtual void ShowBalance(const BalanceTable& table, const std::string& levelName) = 0;
  // Shows the help text in a read-only, searchable window of the program
  // (one window, brought to the front when it is open already).
  virtual void ShowHelpText(const std::string& title, const std::string& text) = 0;
  // Ends the program at once, without the close handler.
  virtual void ExitNow() = 0;

  // ---- Following the level's file ----
  // Watches the file by the system's notification, with its folder and that
  // folder's parent, so that a write in place, a rename over it, a delete and
  // a renamed folder are all noticed, and reports each notification with
  // Editor::FileChangedOnDisk; the editor decides whether it changed. An
  // empty path: nothing is watched.
  virtual void FollowFile(const std::string& path) = 0;
  // Calls Editor::TimerElapsed once, `milliseconds` from now; a call while
  // one is waiting replaces it.
  virtual void StartTimer(int milliseconds) = 0;

  // ---- Settings and folders ----
  // One text value in the per-user settings store.
  virtual void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                            const std::string& text) = 0;
  virtual std::optional<std::string> ReadSetting(const std::string& application, const std::string& section,
                                                 const std::string& key) = 0;
  // The folder that holds the program, and the user's home folder.
  virtual std::string ProgramFolder() = 0;
  virtual std::string HomeFolder() = 0;
};

}  // namespace tellurin
