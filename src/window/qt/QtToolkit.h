#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "window/Toolkit.h"
#include "window/qt/FileWatch.h"
#include "window/qt/MainWidgets.h"

class QLabel;
class QMainWindow;

namespace tellurin {

class BalanceWindow;
class HelpWindow;

// The toolkit operations on Qt: dialogs and message boxes over the main
// window, the main window's controls, settings and the help viewer.
class QtToolkit : public Toolkit {
 public:
  // The widgets are made after the toolkit (they report to the editor, which
  // needs the toolkit first) and before the editor starts.
  QtToolkit(QMainWindow& window, const MainWidgets& widgets, FileWatch& fileWatch);

  std::string ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                             const std::string& folder) override;
  std::string ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter,
                             const std::string& folder) override;
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  Answer Ask(Question question, const std::string& text, const std::string& title) override;
  void ShowAbout() override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& value) override;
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
  void PlaceViews(const ViewPlace& north, const ViewPlace& south) override;

  void SetCaption(const std::string& caption) override;
  void ShowSouthView(bool shown) override;
  void ShowObjectPanel(bool shown) override;
  void ShowFindingsPanel(bool shown) override;
  void SetFindingsList(const std::string& heading, const std::vector<std::string>& lines,
                       std::optional<std::size_t> current) override;
  void SetObjectPanelText(const std::string& text) override;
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
  std::string HomeFolder() override;

  // What the window does when the views must take their places anew.
  void setOnViewsChanged(std::function<void()> changed) { onViewsChanged_ = std::move(changed); }
  // Fits the captions the editor last set to the labels' widths now.
  void refitViewCaptions();

  // Whom the timer tells (the editor).
  void setOnTimer(std::function<void()> elapsed) { onTimer_ = std::move(elapsed); }

  // What the Balance window calls when the user closes it.
  void setOnBalanceClosed(std::function<void()> closed) { onBalanceClosed_ = std::move(closed); }
  // The Balance window, once it was opened; nullptr before.
  BalanceWindow* balanceWindow() const { return balance_; }
  // True once ExitNow has run: the window then closes without its close handler.
  bool exitRequested() const { return exitRequested_; }

 private:
  std::string runFileDialog(bool save, const std::string& title, const std::vector<FileFilter>& filter,
                            const std::string& folder);
  // Whether the application's settings file may be read and written: it is
  // missing or a regular file. Said once on stderr when it is not.
  bool settingsUsable(const std::string& application);

  QMainWindow& window_;
  const MainWidgets& widgets_;
  QLabel* status_ = nullptr;  // the status line, in the window's status bar
  bool exitRequested_ = false;
  BalanceWindow* balance_ = nullptr;  // owned by the main window
  std::function<void()> onBalanceClosed_;
  std::function<void()> onViewsChanged_;
  std::function<void()> onTimer_;
  FileWatch& fileWatch_;
  QTimer timer_;
  // The views' captions as the editor last set them, fitted again when the labels change width.
  std::string northCaption_, southCaption_, northBrief_;
  QPointer<HelpWindow> help_;  // the open help window, if any
  std::optional<bool> settingsUsable_;
};

}  // namespace tellurin
