#pragma once

#include <QString>

#include "window/Toolkit.h"
#include "window/qt/MainControls.h"

class QAction;
class QMainWindow;

namespace tellurin {

// The toolkit operations on Qt: dialogs and message boxes over the main
// window, the main window's controls, settings and the help viewer.
class QtToolkit : public Toolkit {
 public:
  QtToolkit(QMainWindow& window, const MainControls& controls);

  DialogResult ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                              const std::string& initialFolder) override;
  DialogResult ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter) override;
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  SaveChangesAnswer AskSaveChanges(const std::string& text, const std::string& title) override;
  bool AskToReplace(const std::string& text, const std::string& title) override;
  void setDialogFolder(const std::string& folder) override;
  void ShowAbout() override;

  void setMenuChecked(MenuItem item, bool checked) override;
  void setMenuEnabled(MenuItem item, bool enabled) override;
  void setModeSelected(int mode) override;
  void setOwnerSelected(OwnerGroup group, int colour) override;
  void setCheckBox(CheckBox box, bool checked) override;
  void setStep(int position, const std::string& text) override;
  void setSymmetryCaptions(const std::string& button, const std::string& frame) override;
  void setViewCaptions(const std::string& north, const std::string& south) override;

  void setCaption(const std::string& caption) override;
  void setOuterWidthTwips(int twips) override;
  WindowPlacement placement() override;
  void closeOtherWindows() override;
  void showPictures(const Raster& north, const Raster& south) override;
  void exitNow() override;

  void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& text) override;
  bool StartTextViewer(const std::string& path) override;
  std::string programFolder() override;
  std::string homeFolder() override;

  // True once exitNow has run: the window then closes without its close handler.
  bool exitRequested() const { return exitRequested_; }

  // The menu item's action.
  QAction* menuAction(MenuItem item) const;

 private:
  DialogResult runFileDialog(bool save, const std::string& title, const std::vector<FileFilter>& filter,
                             const QString& folder);

  QMainWindow& window_;
  const MainControls& controls_;
  QString lastFolder_;  // one file dialog serves every command, so its folder carries over
  bool exitRequested_ = false;
};

}  // namespace tellurin
