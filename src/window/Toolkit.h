#pragma once

#include <string>
#include <vector>

#include "preview/Raster.h"

namespace tellurin {

enum class MessageIcon { Information, Warning };

// Menu items whose enabled state or check mark the commands set or read.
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

// Everything the commands need from the window toolkit. The Qt window
// implements it; tests use a scripted fake.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Modal dialogs.
  virtual DialogResult ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                      const std::string& initialFolder) = 0;
  virtual DialogResult ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter) = 0;
  virtual void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) = 0;
  // Asks the question with Save, Discard and Cancel buttons; closing the box is Cancel.
  virtual SaveChangesAnswer AskSaveChanges(const std::string& text, const std::string& title) = 0;
  // The folder the next file dialog starts in (a level opened without the dialog moves it).
  virtual void setDialogFolder(const std::string& folder) = 0;
  virtual void ShowAbout() = 0;

  // Controls, read at the moment a command runs.
  virtual int selectedAxis() = 0;                 // index of the selected optAxis button, -1 if none
  virtual int selectedOwner(OwnerGroup group) = 0;  // index 0..3 of the selected button, -1 if none
  virtual int checkBoxValue(CheckBox box) = 0;    // 0 unchecked, 1 checked, 2 greyed
  virtual int scrollValue() = 0;                  // HScroll1
  virtual bool isMenuChecked(MenuItem item) = 0;
  virtual void setMenuChecked(MenuItem item, bool checked) = 0;
  virtual void setMenuEnabled(MenuItem item, bool enabled) = 0;
  virtual void setStepText(const std::string& text) = 0;  // txtRotate
  // The Mirror button's caption and the caption of the "Symmetry" frame around the mode buttons.
  virtual void setSymmetryCaptions(const std::string& button, const std::string& frame) = 0;
  // The labels above the north and the south pole view.
  virtual void setViewCaptions(const std::string& north, const std::string& south) = 0;

  // The window.
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setOuterWidthTwips(int twips) = 0;
  virtual WindowPlacement placement() = 0;
  virtual void closeOtherWindows() = 0;
  // Shows the freshly drawn rasters in the two picture boxes.
  virtual void showPictures(const Raster& north, const Raster& south) = 0;
  // Ends the program at once, without the close handler.
  virtual void exitNow() = 0;

  // Settings, programs and folders.
  virtual void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                            const std::string& text) = 0;
  // Opens a text file in the system's text viewer; false when none starts.
  virtual bool StartTextViewer(const std::string& path) = 0;
  virtual std::string programFolder() = 0;
  virtual std::string homeFolder() = 0;
};

}  // namespace tellurin
