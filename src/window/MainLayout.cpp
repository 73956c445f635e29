/*
 * Holds the main window's and the About box's controls as tables and works out where things go.
 * The main table is built once, in twips and Tab order, and the lookups by control, by group and
 * by window position all read that one copy. The view and panel layouts take only their top edges
 * from it, converted to pixels, and compute the rest from the window's inside size. The remaining
 * functions decide how far a caption may widen its control and which font or caption text to use.
 */
#include "window/MainLayout.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "level/LevelImage.h"
#include "level/OwnerName.h"
#include "symmetry/SymmetryMode.h"

#ifndef TELLURIN_VERSION
// Has to be a string literal, because the About table joins it to "Version " at compile time.
#define TELLURIN_VERSION "unknown"
#endif

namespace tellurin {
namespace {

using K = ControlKind;
using C = Control;

// Also searched by GrowLimitOf to find the next column, so the owner buttons' left edges must come
// from this array.
constexpr int kOwnerLefts[] = {120, 600, 1080, 1560};
constexpr const char* kOwnerFrameNames[] = {"fraBlue", "fraRed", "fraYellow", "fraGreen"};
constexpr const char* kOwnerButtonNames[4][4] = {
    {"optBlue_0", "optBlue_1", "optBlue_2", "optBlue_3"},
    {"optRed_0", "optRed_1", "optRed_2", "optRed_3"},
    {"optYellow_0", "optYellow_1", "optYellow_2", "optYellow_3"},
    {"optGreen_0", "optGreen_1", "optGreen_2", "optGreen_3"},
};
constexpr int kOwnerFrameTops[] = {600, 1230, 1870, 2520};
constexpr const char* kAxisNames[] = {"optAxis_0", "optAxis_1", "optAxis_2", "optAxis_3", "optAxis_4", "optAxis_5"};
// Where each mode's button sits in its frame, and how wide; its caption comes with the mode.
constexpr int kAxisTops[] = {240, 600, 960, 1320, 1680, 2040};
constexpr int kAxisWidths[] = {1335, 1575, 1335, 1455, 1455, 1575};

// Counts on the Control values being numbered in a row: the six axis buttons one after another,
// and each owner's frame directly followed by its four buttons.
Control Offset(Control first, int by) { return static_cast<Control>(static_cast<int>(first) + by); }

// Five values for each owner, a frame and four buttons, so group 2 starts 10 after fraBlue.
Control OwnerFrame(int group) { return Offset(C::fraBlue, 5 * group); }

// In the order the Tab key visits them: the option groups, the check boxes,
// the push buttons, the step bar; labels, frames and pictures take no focus.
std::vector<ControlRow> BuildMainRows() {
  std::vector<ControlRow> rows{
      {C::tbToolBar, K::Toolbar, "tbToolBar", "", C::None, {0, 0, 12075, 420}, {}},
      {C::Line1, K::Rule, "Line1", "", C::None, {0, 480, 12120, 0}, {}},
      {C::fraSymmetry, K::Frame, "fraSymmetry", "Symmetry", C::None, {120, 600, 1815, 2415}, {}},
  };
  // A mode's index picks its button, name, top and width, so it must stay within the six entries
  // of the arrays above.
  for (const SymmetryMode& mode : SymmetryModes()) {
    const int i = mode.index;
    rows.push_back({AxisButton(i),
                    K::Radio,
                    kAxisNames[i],
                    mode.caption,
                    C::fraSymmetry,
                    {120, kAxisTops[i], kAxisWidths[i], 255},
                    {}});
  }
  // "Replicate blue objects as" over B, R, Y and G: the players' colours and letters.
  static const std::array<std::string, 4> frameCaptions = [] {
    // The rows keep only pointers to these texts, so the strings are static and live as long as
    // the rows do.
    std::array<std::string, 4> captions;
    for (std::size_t g = 0; g < 4; ++g)
      captions[g] = std::string("Replicate ") + kPlayerColours[g].name + " objects as";
    return captions;
  }();
  static const std::array<std::string, 4> letters = [] {
    std::array<std::string, 4> captions;
    for (std::size_t i = 0; i < 4; ++i) captions[i] = std::string(1, kPlayerColours[i].letter);
    return captions;
  }();
  for (int g = 0; g < 4; ++g) {
    const auto group = static_cast<std::size_t>(g);
    rows.push_back({OwnerFrame(g),
                    K::Frame,
                    kOwnerFrameNames[g],
                    frameCaptions[group].c_str(),
                    C::None,
                    {2040, kOwnerFrameTops[g], 2055, 495},
                    {}});
    // A group's four buttons are added one after another, with nothing between them; GroupOf finds
    // a group by such a run.
    for (int i = 0; i < 4; ++i)
      rows.push_back({OwnerButton(g, i),
                      K::Radio,
                      kOwnerButtonNames[g][i],
                      letters[static_cast<std::size_t>(i)].c_str(),
                      OwnerFrame(g),
                      {kOwnerLefts[i], 240, 375, 200},
                      {}});
  }
  const std::vector<ControlRow> rest{
      {C::chkMirrorLand, K::CheckBox, "chkMirrorLand", "Mirror / Rotate Land", C::None, {240, 3120, 1815, 255}, {}},
      {C::chkMirrorObjects,
       K::CheckBox,
       "chkMirrorObjects",
       "Mirror / Rotate Objects",
       C::None,
       {240, 3360, 1935, 255},
       {}},
      {C::cmdSymmetry, K::Button, "cmdSymmetry", "&Mirror", C::None, {2160, 3120, 1695, 495}, Command::Symmetry},
      {C::cmdRotate,
       K::Button,
       "cmdRotate",
       "&Rotate 90\u00B0 Clockwise",
       C::None,
       {3960, 3120, 1935, 495},
       Command::Rotate},
      {C::fraMoveMap, K::Frame, "fraMoveMap", "Move map", C::None, {4200, 600, 1695, 2415}, {}},
      {C::MoveUp, K::Button, "MoveUp", "&Up", C::fraMoveMap, {480, 240, 735, 495}, Command::MoveUp},
      {C::MoveLeft, K::Button, "MoveLeft", "&Left", C::fraMoveMap, {100, 750, 735, 495}, Command::MoveLeft},
      {C::MoveRight, K::Button, "MoveRight", "Ri&ght", C::fraMoveMap, {860, 750, 735, 495}, Command::MoveRight},
      {C::MoveDown, K::Button, "MoveDown", "&Down", C::fraMoveMap, {480, 1280, 735, 495}, Command::MoveDown},
      {C::Label3, K::Label, "Label3", "By", C::fraMoveMap, {240, 1845, 255, 255}, {}},
      {C::txtRotate, K::StepBox, "txtRotate", "", C::fraMoveMap, {540, 1800, 615, 285}, {}},
      {C::Label4, K::Label, "Label4", "Map", C::fraMoveMap, {1200, 1845, 375, 255}, {}},
      {C::HScroll1,
       K::ScrollBar,
       "HScroll1",
       "",
       C::fraMoveMap,
       {540, 2040, 615, 255},
       {},
       0,
       ValueRange{0, kLastScrollValue, kStartScrollValue}},
      {C::Image1, K::Logo, "Image1", "", C::None, {6120, 720, 5850, 2865}, {}},
      {C::Label2, K::CentredLabel, "Label2", "North Pole View", C::None, {120, 3720, 5775, 255}, {}},
      {C::Picture1, K::View, "Picture1", "", C::None, {120, 3960, 5760, 5760}, {}},
      {C::Label1, K::CentredLabel, "Label1", "South Pole View", C::None, {6120, 3720, 5775, 255}, {}},
      {C::Picture2, K::View, "Picture2", "", C::None, {6120, 3960, 5760, 5760}, {}},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// Indexed by Control, for RowOf.
std::vector<int> IndexRows(const std::vector<ControlRow>& rows) {
  // A control without a row keeps -1, which is no valid index, so RowOf may only be asked for
  // controls that are in the main table.
  std::vector<int> index(kControlCount, -1);
  for (std::size_t i = 0; i < rows.size(); ++i) index[static_cast<std::size_t>(rows[i].id)] = static_cast<int>(i);
  return index;
}

// Built at the first call and then kept, so references and spans into the rows stay valid while
// the program runs.
const std::vector<ControlRow>& MainRows() {
  static const std::vector<ControlRow> rows = BuildMainRows();
  return rows;
}

constexpr std::array kAboutRows = {
    ControlRow{C::None, K::Icon, "picIcon", "", C::None, {120, 240, 780, 780}, {}},
    ControlRow{C::None, K::Title, "lblTitle", "Tellurin Symmetry Tool", C::None, {1050, 240, 4092, 480}, {}},
    // A line of any common face fits, with room to spare.
    ControlRow{C::None, K::Label, "lblVersion", "Version " TELLURIN_VERSION, C::None, {1050, 780, 4092, 330}, {}},
    // The whole text shows, however wide the desktop's font runs: it may
    // grow down into the free space above the rule.
    ControlRow{C::None,
               K::Description,
               "lblDescription",
               "This tool converts Tellurin Level Data files into two or four-way symmetrical levels. Note all land "
               "and objects not located in the replicated sector of the map will be lost.",
               C::None,
               {1050, 1125, 4095, 690},
               {},
               2460},
    ControlRow{C::None, K::EtchedRule, "Line1", "", C::None, {0, 2520, 5880, 0}, {}},
    ControlRow{C::None,
               K::Label,
               "lblDisclaimer",
               "\u00A9 2026 The Tellurin Symmetry Tool project",
               C::None,
               {240, 2640, 3870, 345},
               {}},
    ControlRow{C::None, K::OkButton, "cmdOK", "OK", C::None, {4245, 2640, 1467, 345}, {}},
};

// The order is the order of preference: FitFont takes the steps from the top and stops at the
// first that fits.
constexpr std::array<FontStep, 12> kFontSteps{{
    {0, 100},
    {0, 94},
    {0, 87},
    {0, 81},
    {1, 100},
    {1, 94},
    {1, 87},
    {1, 81},
    {2, 100},
    {2, 94},
    {2, 87},
    {2, 81},
}};

}  // namespace

Control AxisButton(int mode) { return Offset(C::optAxis_0, mode); }
Control OwnerButton(int group, int colour) { return Offset(C::optBlue_0, 5 * group + colour); }

std::span<const ControlRow> MainControlRows() { return MainRows(); }
std::span<const ControlRow> AboutControlRows() { return kAboutRows; }

const ControlRow& RowOf(Control control) {
  static const std::vector<int> index = IndexRows(MainRows());
  return MainRows()[static_cast<std::size_t>(index[static_cast<std::size_t>(control)])];
}

// A control inside a frame is placed relative to that frame. MoveUp at 480, 240 in fraMoveMap at
// 4200, 600 comes out at 4680, 840. Only one level is added, which is enough because the frames in
// the table lie directly in the window.
TwipsPlace WindowPlaceOf(const ControlRow& row) {
  TwipsPlace place = row.place;
  if (row.frame != C::None) {
    const TwipsPlace& frame = RowOf(row.frame).place;
    place.left += frame.left;
    place.top += frame.top;
  }
  return place;
}

// Finds the radio button's row and widens from there in both directions while the neighbours are
// radio buttons in the same frame. The result is empty for a control that isn't a radio button or
// has no row.
std::span<const ControlRow> GroupOf(Control radio) {
  const std::span<const ControlRow> rows = MainControlRows();
  const auto at = std::find_if(rows.begin(), rows.end(), [radio](const ControlRow& row) { return row.id == radio; });
  if (at == rows.end() || at->kind != K::Radio) return {};
  const auto sameGroup = [frame = at->frame](const ControlRow& row) {
    return row.kind == K::Radio && row.frame == frame;
  };
  auto first = at;
  while (first != rows.begin() && sameGroup(*(first - 1))) --first;
  auto last = at;
  while (last + 1 != rows.end() && sameGroup(*(last + 1))) ++last;
  // last is the group's final row, and the span's end is one past it.
  return {first, last + 1};
}

// Gives the position in window twips that a widened caption may reach; only radio buttons and
// check boxes have one. The first owner button in the blue frame may go to 2040 + 600 = 2640,
// where the second begins, while the fourth may go to the frame's right edge, 2040 + 2055 = 4095.
std::optional<GrowLimit> GrowLimitOf(const ControlRow& row) {
  if (row.kind != K::Radio && row.kind != K::CheckBox) return std::nullopt;
  if (row.frame == C::None) {
    // A check box up to the Mirror button.
    return GrowLimit{RowOf(C::cmdSymmetry).place.left, 2};
  }
  const TwipsPlace frame = RowOf(row.frame).place;
  const int frameRight = frame.left + frame.width;
  if (row.frame != C::fraSymmetry) {
    // An owner button up to the next column; the last one to its frame's inner edge.
    const auto* column = std::find(std::begin(kOwnerLefts), std::end(kOwnerLefts), row.place.left);
    // The last column has no next one and falls through to the frame's edge below.
    if (column + 1 < std::end(kOwnerLefts)) return GrowLimit{frame.left + *(column + 1), 1};
  }
  return GrowLimit{frameRight, 3};
}

// Widens a control to what its caption needs but never narrows it. From 375 with 500 needed, a
// limit of 450 gives 450, and a limit of 300 still gives 375.
int GrownWidth(int width, int needed, int limitWidth) {
  if (needed <= width) return width;
  return std::max(width, std::min(needed, limitWidth));
}

namespace {

// The views' boxes of the first start (805 x 670): 8 pixels in from the left,
// 12 between them, 9 to the right edge and 18 below them.
constexpr int kViewsLeft = 8;
constexpr int kViewsGap = 12;
constexpr int kViewsRight = 9;
constexpr int kViewsBelow = 18;
constexpr int kSmallestBox = kMapCells + 2 * kViewBorder;  // one pixel a cell

// The picture's top of 3960 twips gives 264 pixels.
int ViewsTop() { return TwipsToPixels96(RowOf(C::Picture1).place.top); }

}  // namespace

// 1440 twips make an inch, so at 96 pixels an inch a pixel is 15 twips. Adding 7 rounds to the
// nearest pixel for values from 0 up: 22 twips give 1 and 23 give 2.
int TwipsToPixels96(int twips) { return (twips + 7) / 15; }

// Sizes the square view boxes first, then puts the labels above them and the panels beside them.
// At 805 x 670 with both views and no panel, the width leaves (805 - 8 - 9 - 12) / 2 = 388 and the
// height 670 - 264 - 18 = 388, so the boxes are 388 pixels a side.
ViewsLayout LayOutViews(int insideWidth, int insideHeight, bool southShown, bool panelShown, bool findingsShown) {
  const int top = ViewsTop();
  const int labelTop = TwipsToPixels96(RowOf(C::Label2).place.top);
  const bool column = panelShown || findingsShown;
  // The two panels share one column, so its width is taken off once whether one or both are shown.
  const int panel = column ? kObjectPanelWidth + kViewsGap : 0;
  const int across = insideWidth - kViewsLeft - kViewsRight - (southShown ? kViewsGap : 0) - panel;
  // The smaller of the free width and height keeps the boxes square and within the window. The
  // lower limit wins over both, so in a window that is too small the boxes run past its edge.
  const int box = std::max(kSmallestBox, std::min(southShown ? across / 2 : across, insideHeight - top - kViewsBelow));
  ViewsLayout layout;
  if (column) {
    // At the window's right edge; where the window is too narrow for it and
    // the smallest views, it gives way to the right rather than cover them.
    const int viewsRight = kViewsLeft + (southShown ? 2 * box + kViewsGap : box);
    const int left = std::max(insideWidth - kViewsRight - kObjectPanelWidth, viewsRight + kViewsGap);
    // The column starts level with the labels, not the boxes, and ends where the space below the
    // views begins.
    const int height = std::max(0, insideHeight - labelTop - kViewsBelow);
    // Both panels: the Object panel above, the findings below.
    const int objects = panelShown && findingsShown ? (height - kViewsGap) / 2 : height;
    if (panelShown) layout.panel = {left, labelTop, kObjectPanelWidth, objects};
    if (findingsShown) {
      const int findingsTop = panelShown ? labelTop + objects + kViewsGap : labelTop;
      // The lower panel takes what is left, so an odd pixel goes to it: of a height of 405, 196 go
      // to the upper panel, 12 to the gap and 197 to this one.
      layout.findings = {left, findingsTop, kObjectPanelWidth, std::max(0, labelTop + height - findingsTop)};
    }
  }
  layout.north = {kViewsLeft, top, box, box};
  layout.northLabel = {kViewsLeft, labelTop, box, top - labelTop};
  // The south places are filled in even when that view isn't shown; they then lie to the right of
  // the north box.
  const int southLeft = kViewsLeft + box + kViewsGap;
  layout.south = {southLeft, top, box, box};
  layout.southLabel = {southLeft, labelTop, box, top - labelTop};
  return layout;
}

int MinInsideWidth() { return kInsideWidth; }

std::span<const Command> ObjectPanelCommands() {
  static constexpr std::array kButtons{Command::ObjectOwner, Command::ObjectKind, Command::ObjectFacing,
                                       Command::NameKind, Command::LoadKindNames};
  return kButtons;
}

// Splits the panel into the heading and the list below it. In a panel lower than the heading, the
// heading shrinks to the panel's height and the list gets height 0.
FindingsPanelLayout LayOutFindingsPanel(const PixelRect& panel) {
  constexpr int kHeadingHeight = 34;  // two lines of the counts
  constexpr int kGap = 4;
  const int heading = std::min(kHeadingHeight, panel.height);
  return {{panel.left, panel.top, panel.width, heading},
          {panel.left, panel.top + heading + kGap, panel.width, std::max(0, panel.height - heading - kGap)}};
}

ObjectPanelLayout LayOutObjectPanel(const PixelRect& panel) {
  // Two columns of buttons at the bottom, the text above them.
  constexpr int kButtonHeight = 24;
  constexpr int kGap = 4;
  const std::span<const Command> buttons = ObjectPanelCommands();
  // Rounds up, so that an odd last button gets a row to itself: five buttons take three rows.
  const int rows = static_cast<int>((buttons.size() + 1) / 2);
  // A gap is counted for each row, but the last row needs none below it, so one is added back.
  // Three rows take 3 * 28 - 4 = 80 pixels and end exactly at the panel's bottom.
  const int buttonsTop = panel.top + panel.height - rows * (kButtonHeight + kGap) + kGap;
  const int width = (panel.width - kGap) / 2;
  ObjectPanelLayout layout;
  // The text stops one gap above the buttons; in a panel too low for both, its height is 0.
  layout.text = {panel.left, panel.top, panel.width, std::max(0, buttonsTop - kGap - panel.top)};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int column = static_cast<int>(i % 2);
    const int row = static_cast<int>(i / 2);
    // The buttons are filled in row by row, in the order of ObjectPanelCommands, so an index means
    // the same button in both.
    layout.buttons.push_back(
        {panel.left + column * (width + kGap), buttonsTop + row * (kButtonHeight + kGap), width, kButtonHeight});
  }
  return layout;
}
// The height at which LayOutViews still fits its smallest box without running into the space
// below.
int MinInsideHeight() { return ViewsTop() + kSmallestBox + kViewsBelow; }

std::span<const FontStep> FontSteps() { return kFontSteps; }

// Calls fits for one step after another and stops at the first that returns true, so whatever fits
// last tried is the step to use. False means that none of the twelve fitted.
bool FitFont(const std::function<bool(const FontStep&)>& fits) {
  return std::any_of(kFontSteps.begin(), kFontSteps.end(), fits);
}

// The flag in the result is true whenever the full caption didn't fit, even when there is no brief
// text and the full caption is returned all the same.
FittedCaption FitViewCaption(const std::string& caption, const std::string& brief, bool fits) {
  if (fits) return {caption, false};
  return {brief.empty() ? caption : brief, true};
}

}  // namespace tellurin
