#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "window/Toolkit.h"

namespace tellurin::testing {

struct RecordedMessage {
  std::string text;
  MessageIcon icon;
  std::string title;
};

// A scripted window: dialogs answer from queues, and everything the editor
// shows or stores is recorded.
class FakeToolkit : public Toolkit {
 public:
  std::deque<DialogResult> openAnswers;
  std::deque<DialogResult> saveAnswers;
  std::vector<std::string> saveTitles;
  std::vector<std::string> openDialogFolders;
  std::vector<std::vector<FileFilter>> openFilters;
  std::vector<std::vector<FileFilter>> saveFilters;
  std::vector<RecordedMessage> messages;
  std::deque<SaveChangesAnswer> saveChangesAnswers;  // Cancel once they run out
  std::vector<std::string> questions;
  std::deque<bool> replaceAnswers;  // Cancel once they run out
  std::vector<std::string> replaceQuestions;
  std::string dialogFolder;                    // where the toolkit's file dialog stands
  std::vector<std::string> saveDialogFolders;  // where each save dialog started
  int aboutShown = 0;

  // What the controls show, as the editor last set it.
  int axis = -1;
  int owners[4] = {-1, -1, -1, -1};
  bool land = false;
  bool objects = false;
  int scroll = -1;
  std::map<MenuItem, bool> checked;
  std::map<MenuItem, bool> enabled{{MenuItem::FileSave, true}, {MenuItem::FileSaveAs, true},
                                   {MenuItem::Undo, true}, {MenuItem::Redo, true}};
  std::string stepText;
  std::string symmetryButton = "Mirror";
  std::string symmetryFrame = "Symmetry";
  std::string northLabel = "North Pole View";
  std::string southLabel = "South Pole View";
  std::string northBrief;
  std::string caption = "Tellurin Symmetry Tool";
  int widthTwips = 12165;
  WindowPlacement place{1200, 900, 12165, 10965, false};
  int otherWindowsClosed = 0;
  int picturesShown = 0;
  std::vector<BalanceTable> balanceTables;  // every table shown, the last one on top
  std::string balanceLevel;
  bool exited = false;
  std::vector<std::vector<std::string>> settings;
  struct ShownHelp {
    std::string title;
    std::string text;
  };
  std::vector<ShownHelp> helpShown;
  std::string programDir = "/nonexistent-program-folder";
  std::string home = "/home/designer";

  DialogResult ShowOpenDialog(const std::string&, const std::vector<FileFilter>& filter,
                              const std::string& initialFolder) override {
    openDialogFolders.push_back(initialFolder);
    openFilters.push_back(filter);
    return pop(openAnswers);
  }
  DialogResult ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter) override {
    saveTitles.push_back(title);
    saveFilters.push_back(filter);
    saveDialogFolders.push_back(dialogFolder);
    return pop(saveAnswers);
  }
  SaveChangesAnswer AskSaveChanges(const std::string& text, const std::string&) override {
    questions.push_back(text);
    if (saveChangesAnswers.empty()) return SaveChangesAnswer::Cancel;
    const SaveChangesAnswer answer = saveChangesAnswers.front();
    saveChangesAnswers.pop_front();
    return answer;
  }
  bool AskToReplace(const std::string& text, const std::string&) override {
    replaceQuestions.push_back(text);
    if (replaceAnswers.empty()) return false;
    const bool answer = replaceAnswers.front();
    replaceAnswers.pop_front();
    return answer;
  }
  void setDialogFolder(const std::string& folder) override { dialogFolder = folder; }
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
    messages.push_back({text, icon, title});
  }
  void ShowAbout() override { ++aboutShown; }

  void setMenuChecked(MenuItem item, bool value) override { checked[item] = value; }
  void setMenuEnabled(MenuItem item, bool value) override { enabled[item] = value; }
  void setModeSelected(int mode) override { axis = mode; }
  void setOwnerSelected(OwnerGroup group, int colour) override { owners[static_cast<int>(group)] = colour; }
  void setCheckBox(CheckBox box, bool value) override { (box == CheckBox::MirrorLand ? land : objects) = value; }
  void setStep(int position, const std::string& text) override {
    scroll = position;
    stepText = text;
  }
  void setSymmetryCaptions(const std::string& button, const std::string& frame) override {
    symmetryButton = button;
    symmetryFrame = frame;
  }
  void setViewCaptions(const std::string& north, const std::string& south, const std::string& brief) override {
    northLabel = north;
    southLabel = south;
    northBrief = brief;
  }

  void setCaption(const std::string& text) override { caption = text; }
  void setOuterWidthTwips(int twips) override { widthTwips = twips; }
  WindowPlacement placement() override { return place; }
  void closeOtherWindows() override { ++otherWindowsClosed; }
  void showPictures(const Raster&, const Raster&) override { ++picturesShown; }
  void showBalance(const BalanceTable& table, const std::string& levelName) override {
    balanceTables.push_back(table);
    balanceLevel = levelName;
  }
  void exitNow() override { exited = true; }

  void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& text) override {
    settings.push_back({application, section, key, text});
  }
  void ShowHelpText(const std::string& title, const std::string& text) override {
    helpShown.push_back({title, text});
  }
  std::string programFolder() override { return programDir; }
  std::string homeFolder() override { return home; }

 private:
  static DialogResult pop(std::deque<DialogResult>& answers) {
    if (answers.empty()) return {};
    DialogResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace tellurin::testing
