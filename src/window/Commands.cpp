#include "window/Commands.h"

#include <array>

namespace tellurin {
namespace {

using C = Command;
using M = Menu;

constexpr std::array kMenus = {
    MenuRow{M::File, "mnuFile", "&File", M::None},
    MenuRow{M::SaveImage, "mnuSavepic", "Sa&ve Image", M::File},
    MenuRow{M::Edit, "mnuEdit", "&Edit", M::None},
    MenuRow{M::Options, "mnuOptions", "O&ptions", M::None},
    MenuRow{M::Help, "mnuHelp", "&Help", M::None},
};

// Columns: command, menu, name, caption, shortcut, checkable, enabled, checked,
// separator before, toolbar button, its picture.
constexpr std::array kCommands = {
    // The desktop's usual keys for Open, Save and Save As; Save and Save As
    // wait for a level file.
    CommandRow{C::Open, M::File, "mnuFileOpen", "&Open...", "Ctrl+O", false, true, false, false, "tbOpen",
               "document-open"},
    CommandRow{C::Save, M::File, "mnuFileSave", "&Save", "Ctrl+S", false, false, false, false, "tbSave",
               "document-save"},
    CommandRow{C::SaveAs, M::File, "mnuFileSaveAs", "Save &As...", "Ctrl+Shift+S", false, false, false, false,
               nullptr, nullptr},
    CommandRow{C::SaveNorth, M::SaveImage, "mnuNorth", "North Pole", "F5", false, true, false, false, nullptr,
               nullptr},
    CommandRow{C::SaveSouth, M::SaveImage, "mnuSouth", "South Pole", "", false, true, false, false, nullptr, nullptr},
    CommandRow{C::ExportHeights, M::File, "mnuExportHeights", "Export &Heights...", "", false, true, false, false,
               nullptr, nullptr},
    CommandRow{C::ImportHeights, M::File, "mnuImportHeights", "&Import Heights...", "", false, true, false, false,
               nullptr, nullptr},
    CommandRow{C::Exit, M::File, "mnuFileExit", "E&xit", "", false, true, false, true, nullptr, nullptr},

    CommandRow{C::Undo, M::Edit, "mnuUndo", "&Undo", "Ctrl+Z", false, false, false, false, nullptr, nullptr},
    CommandRow{C::Redo, M::Edit, "MnuRedo", "&Redo", "Ctrl+Y", false, false, false, false, nullptr, nullptr},
    // Chooses the family, mode and owners the level follows; the level stays as it is.
    CommandRow{C::DetectSymmetry, M::Edit, "mnuDetectSymmetry", "&Detect Symmetry", "", false, true, false, true,
               nullptr, nullptr},
    // A region chosen on the views: Mirror and Turn then change only it and its images.
    CommandRow{C::SelectAll, M::Edit, "mnuSelectAll", "Select &All", "Ctrl+A", false, true, false, true, nullptr,
               nullptr},
    CommandRow{C::SelectNone, M::Edit, "mnuSelectNone", "Select &None", "Esc", false, false, false, false, nullptr,
               nullptr},

    CommandRow{C::Turn, M::Options, "mnuTurn", "&Turn Instead of Mirror", "Ctrl+T", true, true, false, false, nullptr,
               nullptr},
    CommandRow{C::ShowLines, M::Options, "mnuOptionsShowLines", "Sho&w Symmetry Lines", "", true, true, true, true,
               nullptr, nullptr},
    CommandRow{C::ShowObjects, M::Options, "mnuOptionsShowObjects", "Show O&bjects", "", true, true, true, false,
               nullptr, nullptr},
    CommandRow{C::ShowSouthPole, M::Options, "mnuOptionsShowSouthPole", "Show South Pole &View", "", true, true, true,
               false, nullptr, nullptr},
    CommandRow{C::Shading, M::Options, "mnuShading", "Hi&ghlight Source", "", true, true, true, false, nullptr,
               nullptr},
    CommandRow{C::Preview, M::Options, "mnuPreview", "&Preview Result", "Ctrl+P", true, true, false, true, nullptr,
               nullptr},
    CommandRow{C::MarkAsymmetry, M::Options, "mnuMarkAsymmetry", "&Mark Asymmetry", "Ctrl+M", true, true, false,
               false, nullptr, nullptr},
    // On while the marks are on and found something.
    CommandRow{C::NextFinding, M::Options, "mnuNextFinding", "Next Finding", "F8", false, false, false, false,
               nullptr, nullptr},
    CommandRow{C::PreviousFinding, M::Options, "mnuPreviousFinding", "Previous Finding", "Shift+F8", false, false,
               false, false, nullptr, nullptr},
    CommandRow{C::ShowPaths, M::Options, "mnuShowPaths", "Show Pat&hs", "", true, true, false, true, nullptr,
               nullptr},
    CommandRow{C::Balance, M::Options, "mnuBalance", "B&alance...", "", false, true, false, false, nullptr, nullptr},

    CommandRow{C::Help, M::Help, "mnuHelpFile", "He&lp", "F1", false, true, false, false, nullptr, nullptr},
    CommandRow{C::About, M::Help, "mnuHelpAbout", "&About ", "", false, true, false, false, nullptr, nullptr},

    // The push buttons: their captions and places are in the layout.
    CommandRow{C::Symmetry, M::None, "cmdSymmetry", "", "", false, true, false, false, nullptr, nullptr},
    CommandRow{C::Rotate, M::None, "cmdRotate", "", "", false, true, false, false, nullptr, nullptr},
    CommandRow{C::MoveUp, M::None, "MoveUp", "", "", false, true, false, false, nullptr, nullptr},
    CommandRow{C::MoveDown, M::None, "MoveDown", "", "", false, true, false, false, nullptr, nullptr},
    CommandRow{C::MoveLeft, M::None, "MoveLeft", "", "", false, true, false, false, nullptr, nullptr},
    CommandRow{C::MoveRight, M::None, "MoveRight", "", "", false, true, false, false, nullptr, nullptr},
};

static_assert(kCommands.size() == kCommandCount);

constexpr bool InCommandOrder() {
  for (std::size_t i = 0; i < kCommands.size(); ++i)
    if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
  return true;
}
static_assert(InCommandOrder(), "RowOf looks a command up by its number");

}  // namespace

std::span<const MenuRow> MenuRows() { return kMenus; }
std::span<const CommandRow> CommandRows() { return kCommands; }
const CommandRow& RowOf(Command command) { return kCommands[static_cast<std::size_t>(command)]; }

std::string PlainCaption(std::string_view caption) {
  std::string text;
  for (const char c : caption)
    if (c != '&') text += c;
  if (text.ends_with("...")) text.resize(text.size() - 3);
  return text;
}

KeyChord ParseShortcut(std::string_view text) {
  KeyChord chord;
  while (true) {
    if (text.starts_with("Ctrl+")) {
      chord.ctrl = true;
      text.remove_prefix(5);
    } else if (text.starts_with("Shift+")) {
      chord.shift = true;
      text.remove_prefix(6);
    } else {
      break;
    }
  }
  if (text == "Esc") {
    chord.escape = true;
    return chord;
  }
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') {
    chord.letter = text[0];
    return chord;
  }
  if (text.size() >= 2 && text.size() <= 3 && text[0] == 'F') {
    int number = 0;
    for (const char digit : text.substr(1)) {
      if (digit < '0' || digit > '9') return {};
      number = number * 10 + (digit - '0');
    }
    if (number >= 1 && number <= 12) {
      chord.function = number;
      return chord;
    }
  }
  return {};
}

}  // namespace tellurin
