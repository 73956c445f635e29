// File > Recent Levels through the editor: the order, the limit, a level
// that is gone, and the list across a restart.

#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace tellurin {
namespace {

namespace fs = std::filesystem;

// The helpers build expected values in the form the editor lists them, so whole lists can be
// compared as strings.
class EditorRecentTest : public testing::EditorTest {
 protected:
  // The path is made absolute and normalised by its text alone, so this also works for a level
  // already removed from disk.
  std::string full(const std::string& name) const { return TextOf(fs::absolute(dir / name).lexically_normal()); }
  std::vector<std::string> fulls(std::initializer_list<const char*> names) const {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(full(name));
    return paths;
  }
  // at() throws when no caption was ever set, so a missing entry fails the test instead of reading
  // as an empty one.
  std::pair<std::string, std::string> caption(int index) const { return kit.captions.at(RecentCommand(index)); }
};

TEST_F(EditorRecentTest, TheLastLevelsOpenedOrSavedComeNewestFirst) {
  EXPECT_EQ(caption(0), (std::pair<std::string, std::string>{"(No Recent Levels)", ""}));
  EXPECT_FALSE(kit.enabled(Command::Recent1));
  openLevel(testing::RandomLevel(1), "LEVL0001.DAT");
  openLevel(testing::RandomLevel(2), "LEVL0002.DAT");
  openLevel(testing::RandomLevel(3), "LEVL0003.DAT");
  EXPECT_EQ(editor.recentLevels(), fulls({"LEVL0003.DAT", "LEVL0002.DAT", "LEVL0001.DAT"}));
  EXPECT_EQ(caption(0), (std::pair<std::string, std::string>{"&1 LEVL0003.DAT", full("LEVL0003.DAT")}));
  EXPECT_TRUE(kit.enabled(Command::Recent3));
  EXPECT_EQ(caption(3).first, "") << "hidden";
  EXPECT_FALSE(kit.enabled(Command::Recent4));

  // One opened again moves to the top; Save As puts the new file there.
  editor.Run(Command::Recent3);
  // Recent3 was LEVL0001.DAT, the oldest of three. Opening it moves it to the front without a
  // second entry, and the other two keep their order.
  EXPECT_EQ(editor.levelPath(), full("LEVL0001.DAT"));
  EXPECT_EQ(editor.recentLevels(), fulls({"LEVL0001.DAT", "LEVL0003.DAT", "LEVL0002.DAT"}));
  kit.saveAnswers.push_back({(dir / "LEVL0009.DAT").string(), "LEVL0009.DAT"});
  editor.SaveAs();
  EXPECT_EQ(editor.recentLevels(), fulls({"LEVL0009.DAT", "LEVL0001.DAT", "LEVL0003.DAT", "LEVL0002.DAT"}));

  // At most eight.
  for (int n = 10; n < 20; ++n)
    openLevel(testing::RandomLevel(static_cast<unsigned>(n)), "LEVL00" + std::to_string(n) + ".DAT");
  // Ten new names on top of four make fourteen, of which 19 down to 12 remain. The size is
  // asserted first because front() and back() need a list that is not empty.
  ASSERT_EQ(editor.recentLevels().size(), 8u);
  EXPECT_EQ(editor.recentLevels().front(), full("LEVL0019.DAT"));
  EXPECT_EQ(editor.recentLevels().back(), full("LEVL0012.DAT"));
}

TEST_F(EditorRecentTest, ALevelThatIsGoneIsOfferedOnceThenDropped) {
  openLevel(testing::RandomLevel(1), "LEVL0001.DAT");
  openLevel(testing::RandomLevel(2), "LEVL0002.DAT");
  fs::remove(dir / "LEVL0001.DAT");
  // A copy taken before the command, to compare with afterwards.
  const LevelImage shown = editor.level();
  // LEVL0002.DAT was opened last, so the second entry is the removed LEVL0001.DAT.
  editor.Run(Command::Recent2);
  ASSERT_EQ(kit.messages.size(), 1u);
  EXPECT_EQ(kit.messages[0].text,
            "LEVL0001.DAT is no longer in " + FolderOf(full("LEVL0001.DAT")) + ". It was taken off the recent levels.");
  EXPECT_EQ(kit.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(editor.recentLevels(), fulls({"LEVL0002.DAT"}));
  EXPECT_EQ(editor.level(), shown) << "nothing else happens";
  EXPECT_EQ(editor.levelPath(), (dir / "LEVL0002.DAT").string());
  EXPECT_EQ(caption(1).first, "");
}

TEST_F(EditorRecentTest, TheListIsKeptAcrossARestart) {
  openLevel(testing::RandomLevel(1), "LEVL0001.DAT");
  openLevel(testing::RandomLevel(2), "LEVL0002.DAT");
  testing::FakeToolkit next;
  // Only the stored settings pass to the second editor. The test never closes the first one, so
  // the list must be stored by the time the levels are open.
  next.storedSettings = kit.storedSettings;
  Editor restarted(next);
  restarted.Load();
  EXPECT_EQ(restarted.recentLevels(), fulls({"LEVL0002.DAT", "LEVL0001.DAT"}));
  EXPECT_EQ(next.captions.at(Command::Recent2).first, "&2 LEVL0001.DAT");
}

}  // namespace
}  // namespace tellurin
