// The main window's layout rows, as both shells build their controls from
// them, and the rule for captions that do not fit.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "window/MainLayout.h"

namespace tellurin {
namespace {

// Inserting into a set reports false for a value already there, so a repeated id or name fails at
// the very row that repeats it. RowOf is compared by address: it must hand out the table's own
// row, not a copy.
TEST(MainLayout, EveryControlHasOneRowAndEveryButtonACommand) {
  std::set<int> seen;
  std::set<std::string> names;
  for (const ControlRow& row : MainControlRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert(static_cast<int>(row.id)).second);
    EXPECT_TRUE(names.insert(row.name).second);
    EXPECT_EQ(&RowOf(row.id), &row);
    EXPECT_EQ(row.kind == ControlKind::Button, row.command.has_value());
    if (row.frame != Control::None) {
      EXPECT_EQ(RowOf(row.frame).kind, ControlKind::Frame);
    }
  }
  // Since no id came twice above, this count also shows that no control was left out of the table.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kControlCount - 1));  // all but None
  EXPECT_EQ(std::string(RowOf(AxisButton(5)).caption), "X Both Diagonals");
  EXPECT_EQ(std::string(RowOf(Control::fraYellow).caption), "Replicate yellow objects as");
  EXPECT_EQ(std::string(RowOf(OwnerButton(2, 3)).name), "optYellow_3");
  EXPECT_EQ(std::string(RowOf(OwnerButton(2, 3)).caption), "G");
}

TEST(MainLayout, OptionGroupsAreTheButtonsOfOneFrame) {
  struct Case {
    Control member;
    Control first;
    std::size_t size;
  };
  // Each case names a member from which the whole group must be found: optAxis_3 lies in the
  // middle of its six, yet the group starts at optAxis_0. A control outside an option group, and
  // None itself, give an empty span.
  const Case cases[] = {{Control::optAxis_3, Control::optAxis_0, 6},
                        {Control::optRed_1, Control::optRed_0, 4},
                        {Control::optGreen_3, Control::optGreen_0, 4},
                        {Control::chkMirrorLand, Control::None, 0},
                        {Control::None, Control::None, 0}};
  for (const Case& c : cases) {
    const std::span<const ControlRow> group = GroupOf(c.member);
    ASSERT_EQ(group.size(), c.size) << static_cast<int>(c.member);
    // An empty span has no front, so the first member is looked at only where a group is expected.
    if (c.size > 0) {
      EXPECT_EQ(group.front().id, c.first);
    }
  }
}

TEST(MainLayout, TheTabOrderReadsLikeThePage) {
  std::vector<std::string> order;
  // The rows' own order is taken as the tab order. Option buttons, frames and other kinds are
  // passed over here.
  for (const ControlRow& row : MainControlRows())
    if (row.kind == ControlKind::CheckBox || row.kind == ControlKind::Button || row.kind == ControlKind::ScrollBar)
      order.push_back(row.name);
  const std::vector<std::string> expected{"chkMirrorLand", "chkMirrorObjects", "cmdSymmetry", "cmdRotate", "MoveUp",
                                          "MoveLeft",      "MoveRight",        "MoveDown",    "HScroll1"};
  EXPECT_EQ(order, expected);
}

TEST(MainLayout, CaptionsGrowAsFarAsTheLayoutLets) {
  struct Case {
    Control control;
    int limitTwips;
    int lessPixels;
  };
  // A limit has two parts, a position in twips and a number of whole pixels to keep off it, and
  // both are checked. For optBlue_0 that is 2040 + 600 = 2640 twips, less 1 pixel.
  const Case cases[] = {
      {Control::optBlue_0, 2040 + 600, 1},   // up to the next column
      {Control::optRed_3, 2040 + 2055, 3},   // the last column: to its frame's inner edge
      {Control::optAxis_1, 120 + 1815, 3},   // a mode button: to its frame's inner edge
      {Control::chkMirrorObjects, 2160, 2},  // a check box: up to the Mirror button
  };
  for (const Case& c : cases) {
    const std::optional<GrowLimit> limit = GrowLimitOf(RowOf(c.control));
    ASSERT_TRUE(limit) << RowOf(c.control).name;
    EXPECT_EQ(limit->twips, c.limitTwips) << RowOf(c.control).name;
    EXPECT_EQ(limit->lessPixels, c.lessPixels) << RowOf(c.control).name;
  }
  EXPECT_FALSE(GrowLimitOf(RowOf(Control::cmdSymmetry)));
  // The arguments are the width laid out, the width the caption wants and the limit. The wanted
  // width is held to the limit first and then raised to the laid-out one: 25, 40, 20 gives 20,
  // then 25.
  EXPECT_EQ(GrownWidth(25, 20, 31), 25);  // fits: as laid out
  EXPECT_EQ(GrownWidth(25, 28, 31), 28);  // grows to its caption
  EXPECT_EQ(GrownWidth(25, 40, 31), 31);  // up to its limit
  EXPECT_EQ(GrownWidth(25, 40, 20), 25);  // never narrower than laid out
  // The first step must be the font unchanged, no smaller and at its full width of 100, so that
  // captions which fit keep their look.
  ASSERT_FALSE(FontSteps().empty());
  EXPECT_EQ(FontSteps().front().smaller, 0);
  EXPECT_EQ(FontSteps().front().stretch, 100);
}

TEST(MainLayout, AViewCaptionTooLongGivesWayToItsBriefForm) {
  const FittedCaption fits = FitViewCaption("North Pole View (300 %)", "", true);
  EXPECT_EQ(fits.shown, "North Pole View (300 %)");
  EXPECT_FALSE(fits.cut);
  const FittedCaption brief = FitViewCaption("Finding 1 of 9: a long text", "Finding 1 of 9: brief", false);
  EXPECT_EQ(brief.shown, "Finding 1 of 9: brief");
  EXPECT_TRUE(brief.cut);
  // With no brief form to fall back on, the long text comes back whole, and only the cut flag
  // tells that it does not fit.
  const FittedCaption cut = FitViewCaption("Finding 1 of 9: a long text", "", false);
  EXPECT_EQ(cut.shown, "Finding 1 of 9: a long text");  // the shell cuts it with an ellipsis
  EXPECT_TRUE(cut.cut);
}

TEST(MainLayout, TheAboutBoxShowsTheVersionOfTheBuild) {
  // Without this flag the test would pass with no lblVersion row at all, since the loop would
  // check nothing.
  bool found = false;
  for (const ControlRow& row : AboutControlRows()) {
    if (std::string(row.name) != "lblVersion") continue;
    found = true;
    EXPECT_EQ(std::string(row.caption), std::string("Version ") + TELLURIN_VERSION);
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tellurin
