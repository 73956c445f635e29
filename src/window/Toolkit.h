#pragma once

#include <string>
#include <vector>

#include "preview/Raster.h"
#include "symmetry/BalanceTable.h"

namespace tellurin {

enum class MessageIcon { Information, Warning };

// Menu items whose enabled state or check mark the editor sets.
enum class MenuItem {
  FileSave,       // mnuFileSave
  FileSaveAs,     // mnuFileSaveAs
  Undo,           // mnuUndo
  Redo,           // MnuRedo
  ShowLines,      // mnuOptionsShowLines
  ShowObjects,    // mnuOptionsShowObjects
  ShowSouthPole,  // mnuOptionsShowSouthPole
  Shading,        // mnuShading
  Turn,           // mnuTurn: "&Turn Instead of Mirror"
  Preview,        // mnuPreview: "&Preview Result"
  MarkAsymmetry,  // mnuMarkAsymmetry: "&Mark Asymmetry"
  NextFinding,      // mnuNextFinding: "Next Finding" (F8)
  PreviousFinding,  // mnuPreviousFinding: "Previous Finding" (Shift+F8)
};

enum class CheckBox { MirrorLand, MirrorObjects };  // chkMirrorLand, chkMirrorObjects

// The owner option groups, in owner order: optBlue, optRed, optYellow, optGreen.
enum class OwnerGroup { Blue = 0, Red = 1, Yellow = 2, Green = 3 };

// The answers to the question before unsaved changes would be lost.
enum class SaveChangesAnswer { Save, Discard, Cancel };

// What a file dialog returns: the full path and the bare name, both empty on cancel.
struct DialogResult {
  std::string path;
  std::string name;
};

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
};

// Everything the editor needs from a window toolkit: each shell (Qt, Windows)
// implements it, tests use a scripted fake. The editor keeps the whole state;
// a shell only shows what it is told here and reports what the user did by
// calling the editor's commands.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // ---- Modal dialogs ----
  // The open dialog, starting in the given folder; an empty result on cancel.
  virtual DialogResult ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                      const std::string& initialFolder) = 0;
  // The save dialog, starting where the last file dialog ended; an empty result on cancel.
  virtual DialogResult ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter) = 0;
  // A message box with one OK button.
  virtual void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  // Asks the question with Save, Discard and Cancel buttons; closing the box is Cancel.
  virtual SaveChangesAnswer AskSaveChanges(const std::string& text, const std::string& title) = 0;
  // Asks whether to replace a file, with Replace and Cancel buttons (Cancel the
  // default); closing the box is Cancel. True for Replace.
  virtual bool AskToReplace(const std::string& text, const std::string& title) = 0;
  // The folder the next file dialog starts in (a level opened without the dialog moves it).
  virtual void setDialogFolder(const std::string& folder) = 0;
  // The About box, modal over the main window.
  virtual void ShowAbout() = 0;

  // ---- Controls: what they show ----
  // A menu item's check mark (the Options menu).
  virtual void setMenuChecked(MenuItem item, bool checked) = 0;
  // A menu item's enabled state (File and Edit menus, the finding steps).
  virtual void setMenuEnabled(MenuItem item, bool enabled) = 0;
  // Selects the optAxis button of a mode, 0..5.
  virtual void setModeSelected(int mode) = 0;
  // Selects the button of a colour, 0..3 (B, R, Y, G), in one owner group.
  virtual void setOwnerSelected(OwnerGroup group, int colour) = 0;
  // Ticks or clears one of the two check boxes.
  virtual void setCheckBox(CheckBox box, bool checked) = 0;
  // The step scroll bar's position (HScroll1) and the step it stands for (txtRotate).
  virtual void setStep(int position, const std::string& text) = 0;
  // The Mirror button's caption and the caption of the "Symmetry" frame around the mode buttons.
  virtual void setSymmetryCaptions(const std::string& button, const std::string& frame) = 0;
  // The labels above the north and the south pole view. A north caption
  // longer than its label gives way to `northBrief` when one is given (the
  // current finding said shorter); the label's tooltip then shows it whole.
  virtual void setViewCaptions(const std::string& north, const std::string& south,
                               const std::string& northBrief = "") = 0;

  // ---- The window ----
  // The title bar's text.
  virtual void setCaption(const std::string& caption) = 0;
  // The window's outer width, in twips.
  virtual void setOuterWidthTwips(int twips) = 0;
  // Where the window stands now, in twips, and whether it is minimized.
  virtual WindowPlacement placement() = 0;
  // Closes the program's other windows, most recently opened first.
  virtual void closeOtherWindows() = 0;
  // Shows the freshly drawn rasters in the two picture boxes.
  virtual void showPictures(const Raster& north, const Raster& south) = 0;
  // Shows the modeless Balance window with this table, opening it when it is
  // closed; the shell reports its closing with Editor::BalanceClosed. A shell
  // without such a window shows nothing.
  virtual void showBalance(const BalanceTable& table, const std::string& levelName) {
    (void)table;
    (void)levelName;
  }
  // Ends the program at once, without the close handler.
  virtual void exitNow() = 0;

  // ---- Settings, programs and folders ----
  // Writes one text value to the per-user settings store.
  virtual void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                            const std::string& text) = 0;
  // Shows the help text in a read-only, searchable window of the program
  // (one window, brought to the front when it is open already).
  virtual void ShowHelpText(const std::string& title, const std::string& text) = 0;
  // The folder that holds the program.
  virtual std::string programFolder() = 0;
  // The user's home folder.
  virtual std::string homeFolder() = 0;
};

}  // namespace tellurin
