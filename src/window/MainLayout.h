#pragma once

// The main window and the About box as every shell builds them: each
// control's kind, name, caption, place in twips and what it reports. A shell
// creates its controls from these rows, in their order, which is also the
// order the Tab key visits them, and draws what the editor sets.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adjust/StepTable.h"
#include "window/Commands.h"

namespace tellurin {

// The program's title: the window's caption, the message boxes' title and
// the application under which the settings are kept.
inline constexpr const char* kAppTitle = "Tellurin Symmetry Tool";

// The main window's controls, by the names the program has always given them.
enum class Control {
  None,
  tbToolBar,
  Line1,
  fraSymmetry,
  optAxis_0,
  optAxis_1,
  optAxis_2,
  optAxis_3,
  optAxis_4,
  optAxis_5,
  fraBlue,
  optBlue_0,
  optBlue_1,
  optBlue_2,
  optBlue_3,
  fraRed,
  optRed_0,
  optRed_1,
  optRed_2,
  optRed_3,
  fraYellow,
  optYellow_0,
  optYellow_1,
  optYellow_2,
  optYellow_3,
  fraGreen,
  optGreen_0,
  optGreen_1,
  optGreen_2,
  optGreen_3,
  chkMirrorLand,
  chkMirrorObjects,
  cmdSymmetry,
  cmdRotate,
  fraMoveMap,
  MoveUp,
  MoveLeft,
  MoveRight,
  MoveDown,
  Label3,
  txtRotate,
  Label4,
  HScroll1,
  Image1,
  Label2,
  Picture1,
  Label1,
  Picture2,
};
inline constexpr int kControlCount = static_cast<int>(Control::Picture2) + 1;

// The option button of a mode, 0..5, and of a colour, 0..3, in an owner group 0..3 (blue, red, yellow, green).
Control AxisButton(int mode);
Control OwnerButton(int group, int colour);

enum class ControlKind {
  Toolbar,  // the command rows' toolbar buttons
  Rule,     // a one-pixel line in the dark shadow colour
  Frame,    // a group box with a caption in its top edge
  Radio,    // an option button; those in one frame form a group
  CheckBox,
  Button,        // runs its command
  Label,         // left-aligned text, an ampersand shown as typed
  CentredLabel,  // a view's caption; too long, it gives way (FitViewCaption)
  StepBox,       // shows the step; clicked into, never reached with Tab
  ScrollBar,     // the step bar, over its row's range
  Logo,          // the logo picture, stretched to its box
  View,          // a picture box showing a 384 x 384 view at a whole factor
  // The About box's
  Icon,         // the program's icon on grey in a sunken border
  Title,        // bold, half as large again
  Description,  // wraps; may grow down to its `growTo`
  EtchedRule,   // a sunken two-pixel line
  OkButton,     // the default and the cancel button: Enter and Esc press it
};

// A control's place in twips, inside the window's area below the menu bar or
// inside the frame that holds it.
struct TwipsPlace {
  int left, top, width, height;
};

// The values a scroll bar runs through, and where it starts.
struct ValueRange {
  int first;
  int last;
  int start;
};

struct ControlRow {
  Control id;
  ControlKind kind;
  const char* name;     // the widget's name
  const char* caption;  // with its access key where it has one
  Control frame;        // the frame that holds it; Control::None for the window
  TwipsPlace place;
  std::optional<Command> command;                  // what a button runs
  int growTo = 0;                                  // a Description's lowest bottom edge, in twips
  std::optional<ValueRange> range = std::nullopt;  // a ScrollBar's
};

// The main window's inside area below the menu bar at 96 DPI, in pixels, at
// the first start on a screen that holds it: both views at three pixels a cell.
inline constexpr int kInsideWidth = 805;
inline constexpr int kInsideHeight = 670;
// The About box's inside area, in twips.
inline constexpr int kAboutWidthTwips = 5865;
inline constexpr int kAboutHeightTwips = 3075;
inline constexpr const char* kAboutTitle = "About Tellurin Symmetry Tool";

std::span<const ControlRow> MainControlRows();
std::span<const ControlRow> AboutControlRows();
const ControlRow& RowOf(Control control);

// The place of a control inside the window (a frame's own place added).
TwipsPlace WindowPlaceOf(const ControlRow& row);

// The option buttons of one group (a mode, or the owner group of a frame), in order.
std::span<const ControlRow> GroupOf(Control radio);

// ---- How the window grows ---------------------------------------------------
// The controls keep their places above the views; the room below the views'
// captions goes to the two views, side by side from the left, each box square
// and as large as the room allows (the views draw the largest whole number of
// pixels a cell that fits, a grey margin round it). With the south view
// hidden, the north view takes both places. In pixels at 96 DPI; a shell on
// another scale multiplies them.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};
struct ViewsLayout {
  PixelRect northLabel, north, southLabel, south;  // a view's box, its border included
  PixelRect panel;                                 // the Object panel, when shown
  PixelRect findings;                              // the Findings panel, when shown
};
// With the Object panel or the Findings panel shown, it stands at the right,
// from the views' captions down, and the views take the room left of it; with
// both, the Object panel takes the upper part of the column.
inline constexpr int kObjectPanelWidth = 200;
ViewsLayout LayOutViews(int insideWidth, int insideHeight, bool southShown, bool panelShown = false,
                        bool findingsShown = false);

// The Findings panel: a heading with the counts, and the list of findings below it.
struct FindingsPanelLayout {
  PixelRect heading;
  PixelRect list;
};
FindingsPanelLayout LayOutFindingsPanel(const PixelRect& panel);

// The Object panel: a read-only text that says what is selected, and below
// it the panel's buttons (ObjectPanelCommands, in that order), two a row.
struct ObjectPanelLayout {
  PixelRect text;
  std::vector<PixelRect> buttons;
};
std::span<const Command> ObjectPanelCommands();
ObjectPanelLayout LayOutObjectPanel(const PixelRect& panel);
// The nearest whole pixel at 96 DPI for a length in twips (15 a pixel).
int TwipsToPixels96(int twips);
// The sunken border round a view's picture.
inline constexpr int kViewBorder = 2;
// The smallest inside area that keeps every control whole and reachable:
// the controls' width, and the views at one pixel a cell below them.
int MinInsideWidth();
int MinInsideHeight();

// ---- Captions that do not fit ---------------------------------------------
// The captions were laid out for a face of Arial's widths; most desktops'
// faces run wider. Where a caption does not fit its control, an option button
// or check box first grows to the right, as far as its GrowLimit; where that
// is not enough, the whole window's font narrows step by step, first in width
// and then in size, until every caption shows whole. A shell measures text;
// these decide.

// How far an option button or check box may grow: the window x, in twips, of
// its limit, less `lessPixels` pixels. Nothing for the other kinds.
struct GrowLimit {
  int twips;
  int lessPixels;
};
std::optional<GrowLimit> GrowLimitOf(const ControlRow& row);

// The width a growing control takes: its own, or what its caption needs up to the limit.
int GrownWidth(int width, int needed, int limitWidth);

// One font to try: `smaller` pixels less than the desktop's, `stretch` percent of its width.
struct FontStep {
  int smaller;
  int stretch;
};
// The fonts to try, in order.
std::span<const FontStep> FontSteps();
// Tries the fonts of FontSteps in turn: `fits(step)` puts the shell's
// controls in that font and says whether every caption then shows whole. The
// first that fits stays (true); when none does, the shell goes back to the
// desktop's font as it is (false).
bool FitFont(const std::function<bool(const FontStep&)>& fits);

// Where a frame's caption runs: it starts `left` pixels (at 96 DPI) in from
// the frame's left edge and may reach `right` pixels short of its right
// edge. The shells draw it there and measure it against that room.
struct CaptionInsets {
  int left;
  int right;
};
inline constexpr CaptionInsets kFrameCaptionInsets{7, 2};

// A view's caption longer than its label gives way to its brief form, where
// it has one; the shell cuts what is still too long with an ellipsis and
// shows the whole caption in the label's tooltip.
struct FittedCaption {
  std::string shown;
  bool cut = false;  // the tooltip shows the whole caption
};
FittedCaption FitViewCaption(const std::string& caption, const std::string& brief, bool fits);

}  // namespace tellurin
