/*
 * Puts the editor's Toolkit interface onto a single MainWindow. Some calls ask the user and return
 * the answer, others change what the window shows, and the rest reach settings, folders, the timer
 * and the followed file. Text crosses the interface as std::string, and the wide strings Win32
 * needs stay in the implementation. The object holds only a reference to the window, so there is
 * no copy of the shown state to keep in step.
 */
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/Toolkit.h"

namespace tellurin::win32 {

// Naming the class is enough for a reference; the implementation includes its full definition.
class MainWindow;

// The toolkit operations on the Win32 main window: the controls show what the
// editor sets through their handles; dialogs are the system's own.
class Win32Toolkit : public Toolkit {
 public:
  // Only binds the reference and calls nothing on the window, so it can run before the window is
  // fully built. Most other methods need the window's handle or controls.
  explicit Win32Toolkit(MainWindow& window) : window_(window) {}

  std::string ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                             const std::string& folder) override;
  std::string ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter,
                             const std::string& folder) override;
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  Answer Ask(Question question, const std::string& text, const std::string& title) override;
  void ShowAbout() override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& value) override;
  // The limits go to the number box as given; they are not compared or swapped here.
  std::optional<int> AskNumber(const std::string& title, const std::string& prompt, int value, int low,
                               int high) override;

  void SetCommandState(Command command, CommandState state) override;
  void SetCommandCaption(Command command, const std::string& caption, const std::string& detail) override;
  void SetControlValue(Control control, int value) override;
  void SetControlText(Control control, const std::string& text) override;
  void SetViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) override;
  void SetStatusText(const std::string& text) override;
  void ShowBrushRadius(int radius) override;
  void ShowPictures(const Raster& north, const Raster& south) override;
  void UpdatePictures(const Raster& north, const Raster& south, const std::vector<PixelBox>& northBoxes,
                      const std::vector<PixelBox>& southBoxes) override;

  void SetCaption(const std::string& caption) override;
  void ShowSouthView(bool shown) override;
  void ShowObjectPanel(bool shown) override;
  void ShowFindingsPanel(bool shown) override;
  void SetFindingsList(const std::string& heading, const std::vector<std::string>& lines,
                       std::optional<std::size_t> current) override;
  void SetObjectPanelText(const std::string& text) override;
  void PlaceViews(const ViewPlace& north, const ViewPlace& south) override;
  // Positions and sizes are in twips, not pixels, scaled by the window's DPI.
  WindowPlacement Placement() override;
  void CloseOtherWindows() override;
  void ShowBalance(const BalanceTable& table, const std::string& levelName) override;
  void ShowHelpText(const std::string& title, const std::string& text) override;
  void ExitNow() override;

  void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& text) override;
  std::optional<std::string> ReadSetting(const std::string& application, const std::string& section,
                                         const std::string& key) override;
  void FollowFile(const std::string& path) override;
  void StartTimer(int milliseconds) override;
  std::string ProgramFolder() override;
  // Empty when the system does not give the profile folder.
  std::string HomeFolder() override;

 private:
  // The folder a file dialog starts in: the one asked for, else the home folder.
  std::string startFolder(const std::string& folder);

  // Not owned: the window must outlive this object.
  MainWindow& window_;
};

}  // namespace tellurin::win32
