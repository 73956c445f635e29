// Which file a name leads to, and a save that finds the file changed by
// another program since it was read.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FileTestSupport.h"
#include "level/LevelFile.h"

namespace tellurin {
namespace {

using namespace test;

// Read goes through the real reader, so each state used here is one that a later save would be
// given. A failed read is recorded but does not stop the test.
class LevelFileState : public ScratchFolder {
 protected:
  FileState Read(const fs::path& path) {
    LevelImage image;
    FileState state;
    const FileResult read = tellurin::ReadLevelFile(utf8(path), image, &state);
    EXPECT_TRUE(read.ok) << read.reason;
    return state;
  }
};

// Identity follows the file and not its name or contents: a hard link and a path with "." in it
// agree, while a second file with the same bytes does not.
TEST_F(LevelFileState, TwoNamesOfOneFileHaveOneIdentity) {
  writeBytes(at("LEVL.DAT"), patternBytes(kLevelSize, 1));
  writeBytes(at("other.DAT"), patternBytes(kLevelSize, 1));
  fs::create_hard_link(at("LEVL.DAT"), at("link.DAT"));
  const FileState level = Read(at("LEVL.DAT"));
  EXPECT_EQ(Read(at("link.DAT")).identity, level.identity);
  EXPECT_EQ(Read(dir() / "." / "LEVL.DAT").identity, level.identity);
  EXPECT_NE(Read(at("other.DAT")).identity, level.identity) << "a copy is another file";
}

const char* const kChanged = "The file was changed by another program while being edited.";

// One row per thing that can happen between the read and the save. The callback gets the path of
// the level and may change, replace or remove what is there.
struct ChangeCase {
  const char* name;
  std::function<void(const fs::path& level)> change;  // what the other program did after the read
  const char* reason;                                 // nullptr: the save goes ahead
};

TEST_F(LevelFileState, ASaveLeavesAFileChangedSinceItWasReadAlone) {
  // The 100 bytes after the level make a tail that the save has to carry over.
  const Bytes old = patternBytes(kLevelSize + 100, 2);
  const ChangeCase cases[] = {
      {"nothing changed", [](const fs::path&) {}, nullptr},
      {"bytes appended",
       [](const fs::path& level) {
         // The new byte lands after the level and its tail, so a check of the level's own bytes
         // alone would miss it.
         Bytes grown = readBytes(level);
         grown.push_back(7);
         writeBytes(level, grown);
       },
       kChanged},
      {"a byte of the level changed",
       [](const fs::path& level) {
         Bytes changed = readBytes(level);
         // XOR with 0xFF changes the byte whatever it was, and the size stays the same.
         changed[5000] ^= 0xFF;
         writeBytes(level, changed);
       },
       kChanged},
      {"replaced by another file",
       [](const fs::path& level) {
         // The new file has exactly the old bytes, so comparing contents cannot find this change;
         // the file behind the name is another one.
         const fs::path fresh = level.parent_path() / "fresh.DAT";
         writeBytes(fresh, readBytes(level));
         fs::rename(fresh, level);
       },
       kChanged},
      {"removed", [](const fs::path& level) { fs::remove(level); }, kChanged},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so the count of entries at the end sees nothing from the
    // cases before it.
    const fs::path folder = at(std::string("case-") + c.name);
    fs::create_directory(folder);
    const fs::path level = folder / "LEVL.DAT";
    writeBytes(level, old);
    const FileState read = Read(level);
    c.change(level);
    // Taken after the change and before the save, since this is the condition the save must leave
    // untouched.
    const bool existed = fs::exists(level);
    const Bytes theirs = existed ? readBytes(level) : Bytes{};

    const FileResult saved = tellurin::SaveLevelFile(utf8(level), patternImage(3), &read);

    if (c.reason == nullptr) {
      EXPECT_TRUE(saved.ok) << saved.reason;
      Bytes expected = imageBytes(patternImage(3));
      // Only the first kLevelSize bytes are new; the old tail follows them unchanged.
      expected.insert(expected.end(), old.begin() + kLevelSize, old.end());
      EXPECT_EQ(readBytes(level), expected);
    } else {
      EXPECT_FALSE(saved.ok);
      EXPECT_EQ(saved.reason, c.reason);
      // For the removed file this means that the save must not create it again.
      EXPECT_EQ(fs::exists(level), existed);
      if (existed) {
        EXPECT_EQ(readBytes(level), theirs) << "the other program's version was overwritten";
      }
    }
    const std::vector<std::string> entries = entriesOf(folder);
    // The removed case ends with no entry and the others with one, hence at most one.
    EXPECT_LE(entries.size(), 1u) << "a temporary file was left behind";
  }
}

TEST_F(LevelFileState, AHardLinkedFileChangedSinceItWasReadIsLeftAlone) {
  // Written in place rather than replaced: the same check comes first.
  writeBytes(at("LEVL.DAT"), patternBytes(kLevelSize, 4));
  fs::create_hard_link(at("LEVL.DAT"), at("link.DAT"));
  const FileState read = Read(at("LEVL.DAT"));
  Bytes theirs = patternBytes(kLevelSize, 5);
  // The change comes in through the other name, and LEVL.DAT shows it because both names lead to
  // one file.
  writeBytes(at("link.DAT"), theirs);

  const FileResult saved = tellurin::SaveLevelFile(utf8(at("LEVL.DAT")), patternImage(6), &read);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.reason, kChanged);
  EXPECT_EQ(readBytes(at("LEVL.DAT")), theirs);
}

}  // namespace
}  // namespace tellurin
