#pragma once

#include <deque>
#include <functional>
#include <optional>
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

// What a scripted file dialog answers: the path chosen (empty: cancelled) and
// the name the user saw in it.
struct DialogAnswer {
  std::string path;
  std::string name;
};

// A scripted window: dialogs answer from queues, and everything the editor
// shows or stores is recorded.
class FakeToolkit : public Toolkit {
 public:
  std::deque<DialogAnswer> openAnswers;
  std::deque<DialogAnswer> saveAnswers;
  std::vector<std::string> saveTitles;
  std::vector<std::string> openDialogFolders;
  std::vector<std::vector<FileFilter>> openFilters;
  std::vector<std::vector<FileFilter>> saveFilters;
  std::vector<RecordedMessage> messages;
  std::deque<Answer> saveChangesAnswers;  // Cancel once they run out
  std::vector<std::string> questions;
  std::deque<bool> replaceAnswers;  // Cancel once they run out
  std::vector<std::string> replaceQuestions;
  std::vector<std::string> saveDialogFolders;  // where each save dialog started
  int aboutShown = 0;
  std::deque<Answer> reloadAnswers;  // Keep Mine once they run out
  std::vector<std::string> reloadQuestions;
  std::function<void()> whileAskingReload;  // what happens on disk while that question is open
  std::function<void()> onMessage;          // what happens while a message box is open

  // The file the editor follows (empty: none), and the fake clock: the time
  // in milliseconds and when the wait asked for ends, while one waits.
  std::string following;
  int followCalls = 0;
  int now = 0;
  std::optional<int> timerDue;

  // What the controls show, as the editor last set it.
  std::map<Command, CommandState> commands;
  std::map<Command, std::pair<std::string, std::string>> captions;  // caption and detail, as the editor set them
  std::map<Control, int> values;
  std::map<Control, std::string> texts;
  std::string northLabel = "North Pole View (300 %)";
  std::string southLabel = "South Pole View (300 %)";
  std::string northBrief;
  std::string caption = "Tellurin Symmetry Tool";
  bool southViewShown = true;
  ViewPlace northPlace;  // where the pictures were last placed in their boxes
  ViewPlace southPlace;
  int placed = 0;
  WindowPlacement place{1200, 900, 12165, 10965, false};
  int otherWindowsClosed = 0;
  int picturesShown = 0;
  int picturesUpdated = 0;
  Raster shownNorth;  // the pictures last shown
  Raster shownSouth;
  std::vector<BalanceTable> balanceTables;  // every table shown, the last one on top
  std::string balanceLevel;
  bool exited = false;
  std::vector<std::vector<std::string>> settings;
  std::map<std::string, std::string> storedSettings;  // by key, what ReadSetting finds
  struct ShownHelp {
    std::string title;
    std::string text;
  };
  std::vector<ShownHelp> helpShown;
  std::deque<std::optional<int>> numberAnswers;  // cancelled once they run out
  std::vector<std::string> numberPrompts;
  std::deque<Answer> deleteAnswers;  // Cancel once they run out
  std::vector<std::string> deleteQuestions;
  std::vector<std::string> cutQuestions;  // Mirror Region may cut these links
  std::deque<Answer> cutAnswers;
  std::deque<std::optional<std::string>> textAnswers;  // cancelled once they run out
  std::vector<std::string> textPrompts;
  bool objectPanelShown = false;
  bool findingsPanelShown = false;
  std::string findingsHeading;
  std::vector<std::string> findingsLines;
  std::optional<std::size_t> findingsCurrent;
  std::string objectPanelText;
  std::string status;   // the status line
  int brushRadius = 0;  // as the control beside the tools shows it
  std::string programDir = "/nonexistent-program-folder";
  std::string home = "/home/designer";

  // The selected button of the modes (0..5) or of an owner group, -1 for none.
  int axis() const { return selectedOf(AxisButton(0)); }
  int owner(int group) const { return selectedOf(OwnerButton(group, 0)); }
  bool ticked(Control box) const { return value(box) != 0; }
  int value(Control control) const {
    const auto it = values.find(control);
    return it == values.end() ? -1 : it->second;
  }
  std::string text(Control control) const {
    const auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
  }
  bool enabled(Command command) const { return stateOf(command).enabled; }
  bool checked(Command command) const { return stateOf(command).checked; }

  std::string ShowOpenDialog(const std::string&, const std::vector<FileFilter>& filter,
                             const std::string& folder) override {
    openDialogFolders.push_back(folder);
    openFilters.push_back(filter);
    return pop(openAnswers);
  }
  std::string ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter,
                             const std::string& folder) override {
    saveTitles.push_back(title);
    saveFilters.push_back(filter);
    saveDialogFolders.push_back(folder);
    return pop(saveAnswers);
  }
  Answer Ask(Question question, const std::string& text, const std::string&) override {
    if (question == Question::Reload) {
      reloadQuestions.push_back(text);
      if (whileAskingReload) whileAskingReload();
      if (reloadAnswers.empty()) return Answer::KeepMine;
      const Answer answer = reloadAnswers.front();
      reloadAnswers.pop_front();
      return answer;
    }
    if (question == Question::SaveChanges) {
      questions.push_back(text);
      if (saveChangesAnswers.empty()) return Answer::Cancel;
      const Answer answer = saveChangesAnswers.front();
      saveChangesAnswers.pop_front();
      return answer;
    }
    if (question == Question::DeleteLinked) {
      deleteQuestions.push_back(text);
      if (deleteAnswers.empty()) return Answer::Cancel;
      const Answer answer = deleteAnswers.front();
      deleteAnswers.pop_front();
      return answer;
    }
    if (question == Question::CutLinks) {
      cutQuestions.push_back(text);
      if (cutAnswers.empty()) return Answer::Cancel;
      const Answer answer = cutAnswers.front();
      cutAnswers.pop_front();
      return answer;
    }
    replaceQuestions.push_back(text);
    if (replaceAnswers.empty()) return Answer::Cancel;
    const bool replace = replaceAnswers.front();
    replaceAnswers.pop_front();
    return replace ? Answer::Replace : Answer::Cancel;
  }
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
    messages.push_back({text, icon, title});
    if (onMessage) onMessage();
  }
  void ShowAbout() override { ++aboutShown; }
  std::optional<int> AskNumber(const std::string&, const std::string& prompt, int, int, int) override {
    numberPrompts.push_back(prompt);
    if (numberAnswers.empty()) return std::nullopt;
    const std::optional<int> answer = numberAnswers.front();
    numberAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> AskText(const std::string&, const std::string& prompt, const std::string&) override {
    textPrompts.push_back(prompt);
    if (textAnswers.empty()) return std::nullopt;
    const std::optional<std::string> answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
  }
  void ShowObjectPanel(bool shown) override { objectPanelShown = shown; }
  void ShowFindingsPanel(bool shown) override { findingsPanelShown = shown; }
  void SetFindingsList(const std::string& heading, const std::vector<std::string>& lines,
                       std::optional<std::size_t> current) override {
    findingsHeading = heading;
    findingsLines = lines;
    findingsCurrent = current;
  }
  void SetObjectPanelText(const std::string& text) override { objectPanelText = text; }
  void SetStatusText(const std::string& text) override { status = text; }
  void ShowBrushRadius(int radius) override { brushRadius = radius; }

  void SetCommandState(Command command, CommandState state) override { commands[command] = state; }
  void SetCommandCaption(Command command, const std::string& caption, const std::string& detail) override {
    captions[command] = {caption, detail};
  }
  void SetControlValue(Control control, int value) override {
    // Selecting an option button clears the others of its group.
    for (const ControlRow& row : GroupOf(control)) values[row.id] = 0;
    values[control] = value;
  }
  void SetControlText(Control control, const std::string& text) override { texts[control] = text; }
  void SetViewCaptions(const std::string& north, const std::string& south, const std::string& brief) override {
    northLabel = north;
    southLabel = south;
    northBrief = brief;
  }
  void ShowPictures(const Raster& north, const Raster& south) override {
    ++picturesShown;
    shownNorth = north;
    shownSouth = south;
  }
  void UpdatePictures(const Raster& north, const Raster& south, const std::vector<PixelBox>& northBoxes,
                      const std::vector<PixelBox>& southBoxes) override {
    ++picturesUpdated;
    // Only the boxes are taken, as a shell takes them.
    const auto take = [](Raster& shown, const Raster& drawn, const std::vector<PixelBox>& boxes) {
      if (shown.side() != drawn.side()) return;
      for (const PixelBox& box : boxes)
        CopyRegion(drawn, box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1, shown, box.left,
                   box.top);
    };
    take(shownNorth, north, northBoxes);
    take(shownSouth, south, southBoxes);
  }
  void PlaceViews(const ViewPlace& north, const ViewPlace& south) override {
    ++placed;
    northPlace = north;
    southPlace = south;
  }

  void SetCaption(const std::string& text) override { caption = text; }
  void ShowSouthView(bool shown) override { southViewShown = shown; }
  WindowPlacement Placement() override { return place; }
  void CloseOtherWindows() override { ++otherWindowsClosed; }
  void ShowBalance(const BalanceTable& table, const std::string& levelName) override {
    balanceTables.push_back(table);
    balanceLevel = levelName;
  }
  void ShowHelpText(const std::string& title, const std::string& text) override { helpShown.push_back({title, text}); }
  void ExitNow() override { exited = true; }

  void StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                    const std::string& text) override {
    settings.push_back({application, section, key, text});
    storedSettings[key] = text;
  }
  std::optional<std::string> ReadSetting(const std::string&, const std::string&, const std::string& key) override {
    const auto it = storedSettings.find(key);
    if (it == storedSettings.end()) return std::nullopt;
    return it->second;
  }
  void FollowFile(const std::string& path) override {
    following = path;
    ++followCalls;
  }
  void StartTimer(int milliseconds) override { timerDue = now + milliseconds; }

  std::string ProgramFolder() override { return programDir; }
  std::string HomeFolder() override { return home; }

 private:
  CommandState stateOf(Command command) const {
    const auto it = commands.find(command);
    return it == commands.end() ? CommandState{} : it->second;
  }
  int selectedOf(Control first) const {
    const std::span<const ControlRow> group = GroupOf(first);
    for (std::size_t i = 0; i < group.size(); ++i)
      if (value(group[i].id) == 1) return static_cast<int>(i);
    return -1;
  }
  static std::string pop(std::deque<DialogAnswer>& answers) {
    if (answers.empty()) return {};
    DialogAnswer answer = answers.front();
    answers.pop_front();
    return answer.path;
  }
};

}  // namespace tellurin::testing
