#pragma once

// The main window's commands, once for every shell: the menus and their
// items, the keys that reach them, the toolbar's buttons and the push buttons
// of the layout. A shell builds its menus, keys and toolbar from these rows
// and reports the command the user chose to Editor::Run.

#include <span>
#include <string>
#include <string_view>

namespace tellurin {

enum class Command {
  // File
  Open,
  Save,
  SaveAs,
  SaveNorth,
  SaveSouth,
  ExportHeights,
  ImportHeights,
  Recent1,  // File > Recent Levels: the last levels opened or saved, newest first
  Recent2,
  Recent3,
  Recent4,
  Recent5,
  Recent6,
  Recent7,
  Recent8,
  Exit,
  // Edit
  Undo,
  Redo,
  DetectSymmetry,
  PairPlayers,
  SelectAll,
  SelectNone,
  DuplicateObject,
  DeleteObjects,
  NudgeLeft,
  NudgeRight,
  NudgeUp,
  NudgeDown,
  NudgeCellLeft,
  NudgeCellRight,
  NudgeCellUp,
  NudgeCellDown,
  // View
  ZoomIn,
  ZoomOut,
  FitViews,
  ShowGrid,
  ObjectPanel,
  FindingsPanel,
  // Tools
  ToolSelect,
  ToolRaise,
  ToolLower,
  ToolFlatten,
  ToolSmooth,
  ToolSetHeight,
  EditSymmetrically,
  BrushSmaller,
  BrushLarger,
  SoftEdge,
  BrushStrength,
  // Options
  Turn,
  ShowLines,
  ShowObjects,
  ShowSouthPole,
  Shading,
  Preview,
  MarkAsymmetry,
  NextFinding,
  PreviousFinding,
  FixFinding,
  FixFromCopy,
  AcceptFinding,
  UnacceptFinding,
  ShowPaths,
  Balance,
  FollowFile,
  // Help
  Help,
  OpenSample,
  About,
  // The push buttons of the layout
  Symmetry,
  Rotate,
  MoveUp,
  MoveDown,
  MoveLeft,
  MoveRight,
  // The Object panel's buttons
  ObjectOwner,
  ObjectKind,
  ObjectFacing,
  NameKind,
  LoadKindNames,
};
inline constexpr int kCommandCount = static_cast<int>(Command::LoadKindNames) + 1;

inline constexpr int kRecentLevels = 8;
constexpr Command RecentCommand(int index) { return static_cast<Command>(static_cast<int>(Command::Recent1) + index); }

enum class Menu { None, File, SaveImage, Recent, Edit, MoveObjects, View, Tools, Options, Help };

// A menu: on the menu bar, or inside its parent where its first item stands.
struct MenuRow {
  Menu id;
  const char* name;     // "mnuFile"
  const char* caption;  // with its access key
  Menu parent;          // None: on the menu bar
};

struct CommandRow {
  Command id;
  Menu menu = Menu::None;                // None: not in a menu (a push button of the layout)
  const char* name = "";                 // the menu item's name ("mnuFileOpen")
  const char* caption = "";              // with its access key
  const char* shortcut = "";             // "Ctrl+Shift+S", "F5", "Shift+F8", "Ctrl++"; empty for none
  const char* alsoShortcut = "";         // a second key for it, not shown in the menu
  bool checkable = false;                // shows a check mark
  bool enabled = true;                   // at start
  bool checked = false;                  // at start
  bool separatorBefore = false;          // a line above it in its menu
  const char* toolbarName = nullptr;     // its toolbar button's name, when it has one ("tbOpen")
  const char* toolbarPicture = nullptr;  // that button's picture, named as the desktop's icon themes name it
  bool toolbarGapBefore = false;         // a gap before its button: the groups stand apart
  bool captionFromEditor = false;        // the editor sets its caption (Toolkit::SetCommandCaption)
};

// The menus, in menu-bar order.
std::span<const MenuRow> MenuRows();
// Every command, menu items in menu order; toolbar buttons in this order too.
std::span<const CommandRow> CommandRows();
const CommandRow& RowOf(Command command);
// A caption as a control shows it: the access key's ampersand takes no room,
// a doubled one shows as one ("&Save" is "Save", "R&&D" is "R&D").
std::string ShownCaption(std::string_view caption);
// A caption as a toolbar button's tooltip says it: as shown, without a
// closing "..." ("&Open..." is "Open").
std::string PlainCaption(std::string_view caption);

// What a shown command looks like: the editor keeps it, the shell shows it.
struct CommandState {
  bool enabled = true;
  bool checked = false;
  friend bool operator==(const CommandState&, const CommandState&) = default;
};

// A shortcut's keys. Letters are upper case, digits are letters too;
// function keys are 1..12; the symbols are '+', '-', '=', '[' and ']'.
enum class NamedKey { None, Delete, Left, Right, Up, Down };
struct KeyChord {
  bool ctrl = false;
  bool shift = false;
  char letter = 0;
  int function = 0;
  bool escape = false;
  char symbol = 0;
  NamedKey named = NamedKey::None;  // "Del", "Left", "Right", "Up", "Down"
  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};
// Reads "Ctrl+Shift+S", "F8", "Ctrl++", "[", "Esc", "Del" or "Ctrl+Left"; an empty chord for text it does not know.
KeyChord ParseShortcut(std::string_view text);

}  // namespace tellurin
