#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "window/Toolkit.h"
#include "window/qt/MainControls.h"

class QAction;
class QMainWindow;

namespace tellurin {

class BalanceWindow;
class HelpWindow;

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
  void setViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) override;

  void setCaption(const std::string& caption) override;
  void setOuterWidthTwips(int twips) override;
  WindowPlacement placement() override;
  void closeOtherWindows() override;
  void showPictures(const Raster& north, const Raster& south) override;
  void showBalance(const BalanceTable& table, const std::string& levelName) override;
  // What the Balance window calls when the user closes it.
  void setOnBalanceClosed(std::function<void()> closed) { onBalanceClosed_ = std::move(closed); }
  // The Balance window, once it was opened; nullptr before.
  BalanceWindow* balanceWindow() const { return balance_; }
  void exitNow() override;

  void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& text) override;
  void ShowHelpText(const std::string& title, const std::string& text) override;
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
  BalanceWindow* balance_ = nullptr;  // owned by the main window
  std::function<void()> onBalanceClosed_;
  QPointer<HelpWindow> help_;  // the open help window, if any
};

}  // namespace tellurin
