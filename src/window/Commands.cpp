/*
 * Holds the fixed tables of menus and commands that a shell builds its window from, and the
 * functions that read them. A command's number is its row's index, which lets RowOf fetch a row
 * without searching; checks at compile time hold the table to that. The rows keep captions and
 * shortcuts as text: ShownCaption and PlainCaption turn a caption into what a control or tooltip
 * displays, and ParseShortcut turns a shortcut into a KeyChord that can be compared. Nothing here
 * changes while the program runs; the current enabled and checked states are kept by the editor,
 * which starts them from these rows.
 */
#include "window/Commands.h"

#include <array>

namespace tellurin {
namespace {

using C = Command;
using M = Menu;

// Each parent's row stands before the rows of its submenus, so one pass from top to bottom can
// attach every menu to one already made. A row's index is not its Menu number, because Menu::None
// has no row: File is number 1 but row 0. The letters after the ampersands differ within the menu
// bar and within each menu, submenu titles included. In File, Save Image takes "v" and Recent
// Levels takes "L", so a new File item needs a letter that neither these nor the other File
// commands use.
constexpr std::array kMenus = {
    MenuRow{M::File, "mnuFile", "&File", M::None},
    MenuRow{M::SaveImage, "mnuSavepic", "Sa&ve Image", M::File},
    MenuRow{M::Recent, "mnuRecent", "Recent &Levels", M::File},
    MenuRow{M::Edit, "mnuEdit", "&Edit", M::None},
    MenuRow{M::MoveObjects, "mnuMoveObjects", "&Move Objects", M::Edit},
    MenuRow{M::View, "mnuView", "&View", M::None},
    MenuRow{M::Tools, "mnuTools", "&Tools", M::None},
    MenuRow{M::Options, "mnuOptions", "O&ptions", M::None},
    MenuRow{M::Help, "mnuHelp", "&Help", M::None},
};

// Each row names what it sets; the rest is as CommandRow starts it.
constexpr std::array kCommands = {
    // The desktop's usual keys for Open, Save and Save As; Save and Save As
    // wait for a level file.
    CommandRow{.id = C::Open,
               .menu = M::File,
               .name = "mnuFileOpen",
               .caption = "&Open...",
               .shortcut = "Ctrl+O",
               .toolbarName = "tbOpen",
               .toolbarPicture = "document-open"},
    CommandRow{.id = C::Save,
               .menu = M::File,
               .name = "mnuFileSave",
               .caption = "&Save",
               .shortcut = "Ctrl+S",
               .enabled = false,
               .toolbarName = "tbSave",
               .toolbarPicture = "document-save"},
    CommandRow{.id = C::SaveAs,
               .menu = M::File,
               .name = "mnuFileSaveAs",
               .caption = "Save &As...",
               .shortcut = "Ctrl+Shift+S",
               .enabled = false},
    CommandRow{.id = C::SaveNorth, .menu = M::SaveImage, .name = "mnuNorth", .caption = "North Pole", .shortcut = "F5"},
    CommandRow{.id = C::SaveSouth, .menu = M::SaveImage, .name = "mnuSouth", .caption = "South Pole"},
    CommandRow{.id = C::ExportHeights, .menu = M::File, .name = "mnuExportHeights", .caption = "Export &Heights..."},
    CommandRow{.id = C::ImportHeights, .menu = M::File, .name = "mnuImportHeights", .caption = "&Import Heights..."},
    // The editor names each item ("&1 LEVL0003.DAT", the full path as its
    // detail) and hides those it has no level for.
    CommandRow{.id = C::Recent1,
               .menu = M::Recent,
               .name = "mnuRecent1",
               .caption = "&1",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent2,
               .menu = M::Recent,
               .name = "mnuRecent2",
               .caption = "&2",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent3,
               .menu = M::Recent,
               .name = "mnuRecent3",
               .caption = "&3",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent4,
               .menu = M::Recent,
               .name = "mnuRecent4",
               .caption = "&4",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent5,
               .menu = M::Recent,
               .name = "mnuRecent5",
               .caption = "&5",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent6,
               .menu = M::Recent,
               .name = "mnuRecent6",
               .caption = "&6",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent7,
               .menu = M::Recent,
               .name = "mnuRecent7",
               .caption = "&7",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Recent8,
               .menu = M::Recent,
               .name = "mnuRecent8",
               .caption = "&8",
               .enabled = false,
               .captionFromEditor = true},
    CommandRow{.id = C::Exit, .menu = M::File, .name = "mnuFileExit", .caption = "E&xit", .separatorBefore = true},

    CommandRow{
        .id = C::Undo, .menu = M::Edit, .name = "mnuUndo", .caption = "&Undo", .shortcut = "Ctrl+Z", .enabled = false},
    // "MnuRedo": the name the program has always given it.
    CommandRow{
        .id = C::Redo, .menu = M::Edit, .name = "MnuRedo", .caption = "&Redo", .shortcut = "Ctrl+Y", .enabled = false},
    // Chooses the family, mode and owners the level follows; the level stays as it is.
    CommandRow{.id = C::DetectSymmetry,
               .menu = M::Edit,
               .name = "mnuDetectSymmetry",
               .caption = "&Detect Symmetry",
               .separatorBefore = true},
    // Chooses owners that give each player of the source sector its share of the sectors.
    CommandRow{.id = C::PairPlayers, .menu = M::Edit, .name = "mnuPairPlayers", .caption = "Pair Pla&yers"},
    // A region chosen on the views: Mirror and Turn then change only it and its images.
    CommandRow{.id = C::SelectAll,
               .menu = M::Edit,
               .name = "mnuSelectAll",
               .caption = "Select &All",
               .shortcut = "Ctrl+A",
               .separatorBefore = true},
    CommandRow{.id = C::SelectNone,
               .menu = M::Edit,
               .name = "mnuSelectNone",
               .caption = "Select &None",
               .shortcut = "Esc",
               .enabled = false},
    // The selected objects, and with Edit Symmetrically their copies. The
    // arrow keys stay with the mode and owner buttons: Ctrl moves the
    // objects a position unit, Ctrl+Shift a cell.
    CommandRow{.id = C::DuplicateObject,
               .menu = M::Edit,
               .name = "mnuDuplicateObject",
               .caption = "Du&plicate Object",
               .shortcut = "Ctrl+D",
               .enabled = false,
               .separatorBefore = true,
               .toolbarName = "tbDuplicate",
               .toolbarPicture = "object-duplicate",
               .toolbarGapBefore = true},
    CommandRow{.id = C::DeleteObjects,
               .menu = M::Edit,
               .name = "mnuDeleteObjects",
               .caption = "Dele&te Objects",
               .shortcut = "Del",
               .enabled = false},
    CommandRow{.id = C::NudgeLeft,
               .menu = M::MoveObjects,
               .name = "mnuNudgeLeft",
               .caption = "&Left",
               .shortcut = "Ctrl+Left",
               .enabled = false},
    CommandRow{.id = C::NudgeRight,
               .menu = M::MoveObjects,
               .name = "mnuNudgeRight",
               .caption = "&Right",
               .shortcut = "Ctrl+Right",
               .enabled = false},
    CommandRow{.id = C::NudgeUp,
               .menu = M::MoveObjects,
               .name = "mnuNudgeUp",
               .caption = "&Up",
               .shortcut = "Ctrl+Up",
               .enabled = false},
    CommandRow{.id = C::NudgeDown,
               .menu = M::MoveObjects,
               .name = "mnuNudgeDown",
               .caption = "&Down",
               .shortcut = "Ctrl+Down",
               .enabled = false},
    CommandRow{.id = C::NudgeCellLeft,
               .menu = M::MoveObjects,
               .name = "mnuNudgeCellLeft",
               .caption = "A Cell Le&ft",
               .shortcut = "Ctrl+Shift+Left",
               .enabled = false,
               .separatorBefore = true},
    CommandRow{.id = C::NudgeCellRight,
               .menu = M::MoveObjects,
               .name = "mnuNudgeCellRight",
               .caption = "A Cell Ri&ght",
               .shortcut = "Ctrl+Shift+Right",
               .enabled = false},
    CommandRow{.id = C::NudgeCellUp,
               .menu = M::MoveObjects,
               .name = "mnuNudgeCellUp",
               .caption = "A Cell U&p",
               .shortcut = "Ctrl+Shift+Up",
               .enabled = false},
    CommandRow{.id = C::NudgeCellDown,
               .menu = M::MoveObjects,
               .name = "mnuNudgeCellDown",
               .caption = "A Cell D&own",
               .shortcut = "Ctrl+Shift+Down",
               .enabled = false},

    // The views' zoom: pixels a map cell, both views alike. Ctrl++ is also
    // Ctrl+= on keyboards where + needs Shift.
    CommandRow{.id = C::ZoomIn,
               .menu = M::View,
               .name = "mnuZoomIn",
               .caption = "Zoom &In",
               .shortcut = "Ctrl++",
               .alsoShortcut = "Ctrl+="},
    CommandRow{.id = C::ZoomOut, .menu = M::View, .name = "mnuZoomOut", .caption = "Zoom &Out", .shortcut = "Ctrl+-"},
    CommandRow{.id = C::FitViews,
               .menu = M::View,
               .name = "mnuFitViews",
               .caption = "&Fit Views",
               .shortcut = "Ctrl+0",
               .checkable = true,
               .checked = true},
    // Faint lines between the cells, from 8 pixels a cell.
    CommandRow{.id = C::ShowGrid,
               .menu = M::View,
               .name = "mnuShowGrid",
               .caption = "Show &Grid",
               .checkable = true,
               .checked = true,
               .separatorBefore = true},
    // Beside the views, never over them: what the selected object is, and buttons that change it.
    CommandRow{.id = C::ObjectPanel,
               .menu = M::View,
               .name = "mnuObjectPanel",
               .caption = "O&bject Panel",
               .shortcut = "F9",
               .checkable = true},
    // Beside the views too: every finding of the marks, a line each; a click makes it the current one.
    CommandRow{.id = C::FindingsPanel,
               .menu = M::View,
               .name = "mnuFindingsPanel",
               .caption = "Fin&dings Panel",
               .shortcut = "F7",
               .checkable = true},

    // What the left button does on a view: select (the pointer), or shape
    // the land with the brush. One is checked at a time; on the toolbar they
    // stand apart from the other buttons, as paint programs place them.
    CommandRow{.id = C::ToolSelect,
               .menu = M::Tools,
               .name = "mnuToolSelect",
               .caption = "&Select",
               .shortcut = "Ctrl+1",
               .checkable = true,
               .checked = true,
               .toolbarName = "tbSelect",
               .toolbarPicture = "tool-select",
               .toolbarGapBefore = true},
    CommandRow{.id = C::ToolRaise,
               .menu = M::Tools,
               .name = "mnuToolRaise",
               .caption = "&Raise Land",
               .shortcut = "Ctrl+2",
               .checkable = true,
               .toolbarName = "tbRaise",
               .toolbarPicture = "tool-raise"},
    CommandRow{.id = C::ToolLower,
               .menu = M::Tools,
               .name = "mnuToolLower",
               .caption = "&Lower Land",
               .shortcut = "Ctrl+3",
               .checkable = true,
               .toolbarName = "tbLower",
               .toolbarPicture = "tool-lower"},
    CommandRow{.id = C::ToolFlatten,
               .menu = M::Tools,
               .name = "mnuToolFlatten",
               .caption = "&Flatten Land",
               .shortcut = "Ctrl+4",
               .checkable = true,
               .toolbarName = "tbFlatten",
               .toolbarPicture = "tool-flatten"},
    CommandRow{.id = C::ToolSmooth,
               .menu = M::Tools,
               .name = "mnuToolSmooth",
               .caption = "Sm&ooth Land",
               .shortcut = "Ctrl+5",
               .checkable = true,
               .toolbarName = "tbSmooth",
               .toolbarPicture = "tool-smooth"},
    // Asks for the height first.
    CommandRow{.id = C::ToolSetHeight,
               .menu = M::Tools,
               .name = "mnuToolSetHeight",
               .caption = "Set &Height...",
               .shortcut = "Ctrl+6",
               .checkable = true,
               .toolbarName = "tbSetHeight",
               .toolbarPicture = "tool-set-height"},
    // A stroke is written to every copy of what it paints.
    CommandRow{.id = C::EditSymmetrically,
               .menu = M::Tools,
               .name = "mnuEditSymmetrically",
               .caption = "&Edit Symmetrically",
               .checkable = true,
               .checked = true,
               .separatorBefore = true},
    CommandRow{.id = C::BrushSmaller,
               .menu = M::Tools,
               .name = "mnuBrushSmaller",
               .caption = "S&maller Brush",
               .shortcut = "[",
               .separatorBefore = true},
    CommandRow{
        .id = C::BrushLarger, .menu = M::Tools, .name = "mnuBrushLarger", .caption = "Lar&ger Brush", .shortcut = "]"},
    CommandRow{.id = C::SoftEdge,
               .menu = M::Tools,
               .name = "mnuSoftEdge",
               .caption = "Sof&t Edge",
               .checkable = true,
               .checked = true},
    CommandRow{.id = C::BrushStrength, .menu = M::Tools, .name = "mnuBrushStrength", .caption = "Brush Stre&ngth..."},

    CommandRow{.id = C::Turn,
               .menu = M::Options,
               .name = "mnuTurn",
               .caption = "&Turn Instead of Mirror",
               .shortcut = "Ctrl+T",
               .checkable = true},
    CommandRow{.id = C::ShowLines,
               .menu = M::Options,
               .name = "mnuOptionsShowLines",
               .caption = "Sho&w Symmetry Lines",
               .checkable = true,
               .checked = true,
               .separatorBefore = true},
    CommandRow{.id = C::ShowObjects,
               .menu = M::Options,
               .name = "mnuOptionsShowObjects",
               .caption = "Show O&bjects",
               .checkable = true,
               .checked = true},
    CommandRow{.id = C::ShowSouthPole,
               .menu = M::Options,
               .name = "mnuOptionsShowSouthPole",
               .caption = "Show South Pole &View",
               .checkable = true,
               .checked = true},
    CommandRow{.id = C::Shading,
               .menu = M::Options,
               .name = "mnuShading",
               .caption = "Hi&ghlight Source",
               .checkable = true,
               .checked = true},
    CommandRow{.id = C::Preview,
               .menu = M::Options,
               .name = "mnuPreview",
               .caption = "&Preview Result",
               .shortcut = "Ctrl+P",
               .checkable = true,
               .separatorBefore = true},
    CommandRow{.id = C::MarkAsymmetry,
               .menu = M::Options,
               .name = "mnuMarkAsymmetry",
               .caption = "&Mark Asymmetry",
               .shortcut = "Ctrl+M",
               .checkable = true},
    // On while the marks are on and found something.
    CommandRow{.id = C::NextFinding,
               .menu = M::Options,
               .name = "mnuNextFinding",
               .caption = "Next Finding",
               .shortcut = "F8",
               .enabled = false},
    CommandRow{.id = C::PreviousFinding,
               .menu = M::Options,
               .name = "mnuPreviousFinding",
               .caption = "Previous Finding",
               .shortcut = "Shift+F8",
               .enabled = false},
    // On while a finding is current.
    CommandRow{.id = C::FixFinding,
               .menu = M::Options,
               .name = "mnuFixFinding",
               .caption = "F&ix Finding",
               .shortcut = "Ctrl+F8",
               .enabled = false},
    CommandRow{.id = C::FixFromCopy,
               .menu = M::Options,
               .name = "mnuFixFromCopy",
               .caption = "Fix From This &Copy",
               .shortcut = "Ctrl+Shift+F8",
               .enabled = false},
    // Findings kept on purpose, in accepted-findings.txt beside the level; the Findings panel lists them apart.
    CommandRow{.id = C::AcceptFinding,
               .menu = M::Options,
               .name = "mnuAcceptFinding",
               .caption = "Accept Finding",
               .enabled = false},
    CommandRow{.id = C::UnacceptFinding,
               .menu = M::Options,
               .name = "mnuUnacceptFinding",
               .caption = "Unaccept Finding",
               .enabled = false},
    CommandRow{.id = C::ShowPaths,
               .menu = M::Options,
               .name = "mnuShowPaths",
               .caption = "Show Pat&hs",
               .checkable = true,
               .separatorBefore = true},
    CommandRow{.id = C::Balance, .menu = M::Options, .name = "mnuBalance", .caption = "B&alance..."},
    // Reloads the level when another program saves its file.
    CommandRow{.id = C::FollowFile,
               .menu = M::Options,
               .name = "mnuFollowFile",
               .caption = "&Follow File on Disk",
               .checkable = true,
               .checked = true,
               .separatorBefore = true},

    CommandRow{.id = C::Help, .menu = M::Help, .name = "mnuHelpFile", .caption = "He&lp", .shortcut = "F1"},
    // A level to try the tool on, made by the program: nothing on disk is touched.
    CommandRow{.id = C::OpenSample, .menu = M::Help, .name = "mnuHelpOpenSample", .caption = "Open &Sample Level"},
    CommandRow{.id = C::About, .menu = M::Help, .name = "mnuHelpAbout", .caption = "&About "},

    // The push buttons: their captions and places are in the layout.
    CommandRow{.id = C::Symmetry, .name = "cmdSymmetry"},
    CommandRow{.id = C::Rotate, .name = "cmdRotate"},
    CommandRow{.id = C::MoveUp, .name = "MoveUp"},
    CommandRow{.id = C::MoveDown, .name = "MoveDown"},
    CommandRow{.id = C::MoveLeft, .name = "MoveLeft"},
    CommandRow{.id = C::MoveRight, .name = "MoveRight"},
    CommandRow{.id = C::ObjectOwner, .name = "cmdObjectOwner", .caption = "&Owner...", .enabled = false},
    CommandRow{.id = C::ObjectKind, .name = "cmdObjectKind", .caption = "&Kind...", .enabled = false},
    CommandRow{.id = C::ObjectFacing, .name = "cmdObjectFacing", .caption = "Fa&cing...", .enabled = false},
    CommandRow{.id = C::NameKind, .name = "cmdNameKind", .caption = "&Name Kind...", .enabled = false},
    CommandRow{.id = C::LoadKindNames, .name = "cmdLoadKindNames", .caption = "Lo&ad Names..."},
};

// The array takes its size from the rows written above, while kCommandCount comes from the last
// enumerator, so a command without a row stops the build here. The order check below can't replace
// this one: with only the row of LoadKindNames left out, every remaining row would still stand at
// its own number. A command added to the enum after LoadKindNames also needs kCommandCount to be
// moved on to it, or neither check counts it.
static_assert(kCommands.size() == kCommandCount);

// Compares each row's id with the row's position, at compile time. If the rows of Undo (16) and
// Redo (17) were swapped, index 16 would hold id 17 and the result would be false.
constexpr bool InCommandOrder() {
  // The bound is the table's own size, so a missing last row goes unnoticed here and is left to
  // the size check above.
  for (std::size_t i = 0; i < kCommands.size(); ++i)
    if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
  // Matching every position also rules out duplicates: two rows with one id can't both stand at
  // that id's index.
  return true;
}
// Moving an item within its menu therefore means moving its enumerator and its row together, since
// the row order is also the menu order. The eight Recent commands must stay next to each other as
// well: RecentCommand adds to Recent1 and Editor::Run subtracts it, so Recent1 to Recent8 have to
// remain one unbroken run, now rows 7 to 14.
static_assert(InCommandOrder(), "RowOf looks a command up by its number");

}  // namespace

// The span points into a constant table with static storage, so callers may keep it, and the names
// and captions in it, for as long as the program runs.
std::span<const MenuRow> MenuRows() { return kMenus; }
// Editor::Load walks these rows to set each command's first enabled and checked state, then calls
// showChoices, which sets several check marks again from the editor's own fields. A different
// start value for ShowLines, for example, has to be changed in those fields too, or the one
// written in the row is overwritten at once.
std::span<const CommandRow> CommandRows() { return kCommands; }
// The index isn't checked against the table, so the command must be a real enumerator and not an
// arbitrary number cast to Command. RecentCommand(2) is 7 + 2 = 9, the row of Recent3, but
// RecentCommand(8) is 15, which is already Exit. The reference stays valid for the whole run.
const CommandRow& RowOf(Command command) { return kCommands[static_cast<std::size_t>(command)]; }

// Copies the caption while dropping each ampersand that marks an access key. Text put into a
// caption from elsewhere, such as a file name, must have its own ampersands doubled to keep them.
std::string ShownCaption(std::string_view caption) {
  // Built as a new string because the result can be shorter than the caption; an empty caption
  // gives an empty string.
  std::string text;
  // The index advances here once a round, and once more inside the body whenever an ampersand is
  // met.
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // The increment runs only when the character is an ampersand, thanks to the short circuit, and
    // steps on to the character after it. A lone ampersand at the very end has nothing after it:
    // it is dropped, and the break prevents a read past the end.
    if (caption[i] == '&' && ++i == caption.size()) break;
    // Whatever follows an ampersand is copied without being looked at again, which is how a
    // doubled one comes out as one. In "R&&D" the first is skipped, the second is copied here, and
    // the loop goes on with "D".
    text += caption[i];
  }
  return text;
}

// Removes the access key first and the dots afterwards, so "Brush Stre&ngth..." becomes "Brush
// Strength".
std::string PlainCaption(std::string_view caption) {
  std::string text = ShownCaption(caption);
  // Only three separate full stops at the very end count, and only one such group is taken off. A
  // caption that ends in a blank keeps it: "&About " becomes "About ".
  if (text.ends_with("...")) text.resize(text.size() - 3);
  return text;
}

// Strips the modifiers from the front, then matches what is left against one kind of key after
// another. A successful result has exactly one of letter, function, escape, symbol and named set,
// besides the modifiers. Text that matches nothing gives a chord equal to KeyChord{}, the same as
// empty text does, so a misspelt shortcut in a row can't be told from a row that has none.
// Matching is case sensitive throughout.
KeyChord ParseShortcut(std::string_view text) {
  KeyChord chord;
  // Modifiers may come in either order, and a repeated one changes nothing: "Ctrl+Shift+S" and
  // "Shift+Ctrl+S" give equal chords. Alt isn't among them, so "Alt+X" stays whole and ends as an
  // empty chord.
  while (true) {
    // The plus sign belongs to the prefix, which makes "Ctrl++" readable: taking off "Ctrl+"
    // leaves "+", which starts with neither prefix, ends the loop and is matched as a symbol
    // further down.
    if (text.starts_with("Ctrl+")) {
      chord.ctrl = true;
      // 5 is the length of "Ctrl+". Only this function's own view is shortened; the caller's text
      // stays as it is.
      text.remove_prefix(5);
    } else if (text.starts_with("Shift+")) {
      chord.shift = true;
      // 6 is the length of "Shift+", and must change along with the prefix tested above.
      text.remove_prefix(6);
    } else {
      break;
    }
  }
  // Escape has a field of its own in KeyChord instead of a NamedKey value, so it can't join the
  // table of named keys below.
  if (text == "Esc") {
    chord.escape = true;
    return chord;
  }
  // Only plain upper case letters and digits pass, so "Ctrl+s" gives an empty chord. A single "F"
  // is the letter key, because function keys need at least one digit after it.
  if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9'))) {
    // A digit is stored as its character, not its value: "Ctrl+0" gives '0', which differs from
    // the 0 that means no letter.
    chord.letter = text[0];
    return chord;
  }
  // A new NamedKey needs an entry here, and the array's count raised with it, before a shortcut
  // can use it. The spelling must match exactly: "Del" is known, "Delete" is not.
  constexpr std::array<std::pair<std::string_view, NamedKey>, 5> kNamed{{{"Del", NamedKey::Delete},
                                                                         {"Left", NamedKey::Left},
                                                                         {"Right", NamedKey::Right},
                                                                         {"Up", NamedKey::Up},
                                                                         {"Down", NamedKey::Down}}};
  for (const auto& [name, key] : kNamed)
    if (text == name) {
      // Modifiers read earlier are still in the chord, so "Ctrl+Shift+Left" comes back with both
      // flags and NamedKey::Left.
      chord.named = key;
      return chord;
    }
  // "+" and "=" give different chords although they can share a key, which is why Zoom In has a
  // second shortcut, "Ctrl+=", in its row.
  if (text == "+" || text == "-" || text == "=" || text == "[" || text == "]") {
    chord.symbol = text[0];
    return chord;
  }
  // Two or three characters leave room for one or two digits, so the number built below can't
  // exceed 99.
  if (text.size() >= 2 && text.size() <= 3 && text[0] == 'F') {
    int number = 0;
    for (const char digit : text.substr(1)) {
      // Returns a fresh chord instead of the one being filled, so modifiers already read don't
      // leak out with an unknown key: "Ctrl+Fx" gives no ctrl flag.
      if (digit < '0' || digit > '9') return {};
      // Shifts the earlier digits one decimal place up: for "F12" the number is 1 after the first
      // round and 1 * 10 + 2 = 12 after the second.
      number = number * 10 + (digit - '0');
    }
    // "F0" and "F13" fail this test and fall through to the empty chord. Zero has to be refused,
    // since a function of 0 means that no function key is set.
    if (number >= 1 && number <= 12) {
      chord.function = number;
      return chord;
    }
  }
  // Reached also by a modifier with nothing behind it: "Ctrl+" leaves empty text, and the ctrl
  // flag set on the way is discarded.
  return {};
}

}  // namespace tellurin
