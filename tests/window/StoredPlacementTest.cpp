#include <gtest/gtest.h>

#include <array>
#include <optional>

#include <string>
#include <vector>

#include "window/LaunchWords.h"
#include "window/StoredPlacement.h"

namespace tellurin {
namespace {

TEST(StoredPlacement, ReadsTheNumbersTheCloseHandlerWrites) {
  struct Case {
    std::string left, top;
    bool valid;
    double x, y;
  };
  const std::vector<Case> cases = {
      {"1200", "900", true, 1200, 900}, {"-7.5", "1.234568E+07", true, -7.5, 12345680},
      {"", "900", false, 0, 0},         {"12 00", "900", false, 0, 0},
      {"1200", "nan", false, 0, 0},     {"1200", "1e300", false, 0, 0},
      {"0x10", "0", false, 0, 0},       {"1200twips", "0", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStoredPosition(c.left, c.top);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.left << " " << c.top;
    if (!c.valid) continue;
    EXPECT_DOUBLE_EQ(parsed->left, c.x);
    EXPECT_DOUBLE_EQ(parsed->top, c.y);
  }
}

TEST(StoredPlacement, TitleBarMustLieOnAPresentScreen) {
  // Two screens side by side, the second one higher up.
  const std::vector<ScreenRect> screens = {{0, 0, 1920, 1080}, {1920, -200, 3200, 824}};
  struct Case {
    ScreenRect window;
    bool shown;
  };
  const std::vector<Case> cases = {
      {{100, 100, 911, 800}, true},     // well inside the first
      {{2000, -190, 2811, 500}, true},  // on the second, above the first's top
      {{1500, 50, 2311, 750}, true},    // across both: the middle of the title is on the second
      {{-700, 100, 111, 800}, false},   // half off to the left: the title's middle is off screen
      {{100, 1075, 911, 1775}, false},  // below the bottom
      {{100, -300, 911, 400}, false},   // title above the first screen's top
      {{3300, 100, 4111, 800}, false},  // where a third screen was
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleBarOnScreen(c.window, screens), c.shown) << c.window.left << "," << c.window.top;
  }
  EXPECT_FALSE(TitleBarOnScreen({0, 0, 100, 100}, {}));
}

TEST(LaunchWords, AtMostOneFileOrTheSample) {
  struct Case {
    std::vector<std::string> arguments;
    std::string path;
    bool usageError;
    bool sample = false;
  };
  const std::vector<Case> cases = {
      {{}, "", false},
      {{"LEVL0001.DAT"}, "LEVL0001.DAT", false},
      {{"--", "-odd.dat"}, "-odd.dat", false},
      {{"-"}, "-", false},
      {{"-x"}, "", true},
      {{"a.dat", "b.dat"}, "", true},
      {{"--", "--"}, "--", false},
      {{"--sample"}, "", false, true},
      {{"--sample", "a.dat"}, "", true, true},
      {{"--", "--sample"}, "--sample", false},
  };
  for (const Case& c : cases) {
    const LaunchWords words = ParseLaunchWords(c.arguments);
    EXPECT_EQ(words.levelPath, c.path);
    EXPECT_EQ(words.usageError, c.usageError);
    EXPECT_EQ(words.sample, c.sample);
  }
  EXPECT_TRUE(ParseLaunchWords({"--help"}).help);
  EXPECT_TRUE(ParseLaunchWords({"-h"}).help);
  EXPECT_TRUE(ParseLaunchWords({"--version"}).version);
  EXPECT_FALSE(ParseLaunchWords({"--", "--help"}).help) << "a file of that name";
  EXPECT_TRUE(LaunchHelp().starts_with(kLaunchUsage));
}

// The Balance window opens beside the main window, whole on the screen.
TEST(StoredPlacement, ASecondWindowOpensBesideTheOwnerWithinTheScreen) {
  const ScreenRect screen{0, 0, 1920, 1040};
  struct Case {
    const char* where;
    ScreenRect owner;
    int width, height;
    ScreenRect expected;
  };
  const std::vector<Case> cases = {
      {"right of it", {100, 100, 900, 800}, 500, 600, {908, 100, 1408, 700}},
      {"left of it", {1000, 100, 1800, 800}, 500, 600, {492, 100, 992, 700}},
      {"at the right edge", {300, 100, 1600, 800}, 500, 600, {1420, 100, 1920, 700}},
      {"moved up", {100, 700, 900, 1000}, 500, 600, {908, 440, 1408, 1040}},
      {"cut short", {100, 100, 900, 800}, 500, 2000, {908, 0, 1408, 1040}},
  };
  for (const Case& c : cases) {
    const ScreenRect placed = PlaceBeside(c.owner, c.width, c.height, screen);
    EXPECT_EQ(placed.left, c.expected.left) << c.where;
    EXPECT_EQ(placed.top, c.expected.top) << c.where;
    EXPECT_EQ(placed.right, c.expected.right) << c.where;
    EXPECT_EQ(placed.bottom, c.expected.bottom) << c.where;
  }
}

// With no room whole beside the main window, the Balance window takes the
// room left beside the views and never covers them.
TEST(StoredPlacement, TheBalanceWindowTakesTheRoomLeftBesideTheViews) {
  const ScreenRect screen{0, 0, 1920, 1040};
  struct Case {
    const char* where;
    ScreenRect owner;
    ScreenRect views;
    ScreenRect expected;
  };
  const std::vector<Case> cases = {
      // Today's window in the middle of the screen: 550 pixels either side, the table wants 700.
      {"beside the views of a window in the middle", {557, 100, 1362, 800}, {565, 380, 1361, 768}, {0, 100, 557, 700}},
      {"maximized: right of its views", {0, 0, 1920, 1040}, {8, 300, 1540, 1030}, {1548, 0, 1920, 600}},
      {"the wider room, on the left", {100, 100, 1900, 800}, {1000, 300, 1880, 700}, {292, 100, 992, 700}},
      {"too little room beside: above the views", {0, 0, 1920, 1040}, {8, 300, 1800, 1030}, {1220, 0, 1920, 292}},
      {"too little room beside: below the views", {0, 0, 1920, 1040}, {8, 8, 1800, 700}, {1220, 708, 1920, 1040}},
      {"too little room anywhere: the right edge", {0, 0, 1920, 1040}, {8, 100, 1800, 1030}, {1220, 0, 1920, 600}},
      {"fits whole right of the window: as before", {100, 100, 900, 800}, {108, 300, 890, 700}, {908, 100, 1608, 700}},
  };
  for (const Case& c : cases) {
    const ScreenRect placed = PlaceBeside(c.owner, 700, 600, screen, c.views);
    EXPECT_EQ((std::array{placed.left, placed.top, placed.right, placed.bottom}),
              (std::array{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << c.where;
    const bool clear = placed.left >= c.views.right || placed.right <= c.views.left;
    if (std::string(c.where).find("too little") == std::string::npos) {
      EXPECT_TRUE(clear) << c.where;
    }
  }
}

// Both windows start at this size: the stored one or the layout's, within the
// work area, never below what the controls need.
TEST(StartSize, TheStoredOrTheLayoutsSizeWithinTheWorkAreaAndNoSmallerThanTheControls) {
  const struct {
    std::optional<WindowSize> stored;
    WindowSize area;
    WindowSize expected;
  } cases[] = {
      {std::nullopt, {1920, 1040}, {805, 700}},
      {WindowSize{1200, 900}, {1920, 1040}, {1200, 900}},
      {WindowSize{3000, 2000}, {1920, 1040}, {1920, 1040}},  // larger than the screen
      {WindowSize{100, 100}, {1920, 1040}, {600, 500}},      // smaller than the controls
      {std::nullopt, {500, 400}, {600, 500}},                // a screen too small: the controls win
  };
  for (const auto& c : cases) EXPECT_EQ(StartSize({805, 700}, c.stored, c.area, {600, 500}), c.expected);
}

}  // namespace
}  // namespace tellurin
