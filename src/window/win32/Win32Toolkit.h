#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/Toolkit.h"

namespace tellurin::win32 {

class MainWindow;

// The toolkit operations on the Win32 main window: the controls show what the
// editor sets through their handles; dialogs are the system's own.
class Win32Toolkit : public Toolkit {
 public:
  explicit Win32Toolkit(MainWindow& window) : window_(window) {}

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
  void exitNow() override;

  void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& text) override;
  void ShowHelpText(const std::string& title, const std::string& text) override;
  std::string programFolder() override;
  std::string homeFolder() override;

 private:
  HWND control(int id) const;

  MainWindow& window_;
  std::string lastFolder_;  // where the last file dialog ended, or the last level lies
};

}  // namespace tellurin::win32
