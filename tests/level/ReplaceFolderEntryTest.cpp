// Files a program makes anew on every run take their folder entry whatever it
// held: a link there is replaced, never written through, and another name of
// a hard-linked file keeps the old file.

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "FileTestSupport.h"
#include "level/FileMessages.h"
#include "level/SafeFile.h"

namespace tellurin {
namespace {

using namespace test;

// Nearly all tests end by listing the folder or the other files in it, since a replace must touch
// one entry and leave no temporary file.
class ReplaceFolderEntryTest : public ScratchFolder {
 protected:
  FileResult replace(const fs::path& path, const Bytes& bytes) { return ReplaceFolderEntry(utf8(path), bytes); }
};

TEST_F(ReplaceFolderEntryTest, NewOrOldFileBecomesExactlyTheBytes) {
  const Bytes page = patternBytes(300, 1);
  ASSERT_TRUE(replace(at("page.html"), page).ok);
  EXPECT_EQ(readBytes(at("page.html")), page);
  // Shorter than the page before it, so 280 old bytes would remain if the file were overwritten
  // without being cut.
  const Bytes shorter = patternBytes(20, 2);
  ASSERT_TRUE(replace(at("page.html"), shorter).ok);
  EXPECT_EQ(readBytes(at("page.html")), shorter);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"page.html"});
}

TEST_F(ReplaceFolderEntryTest, AHardLinkedNameGetsAFileOfItsOwn) {
  const Bytes level = patternBytes(kLevelSize, 3);
  writeBytes(at("LEVL.DAT"), level);
  fs::create_hard_link(at("LEVL.DAT"), at("page.html"));
  const Bytes page = patternBytes(100, 4);
  ASSERT_TRUE(replace(at("page.html"), page).ok);
  EXPECT_EQ(readBytes(at("page.html")), page);
  // Writing into the shared file would have changed the level too.
  EXPECT_EQ(readBytes(at("LEVL.DAT")), level);
  // The count falls from 2 to 1 because page.html now leads to a file of its own.
  EXPECT_EQ(fs::hard_link_count(at("LEVL.DAT")), 1u);
  EXPECT_EQ(entriesOf(dir()), (std::vector<std::string>{"LEVL.DAT", "page.html"}));
}

TEST_F(ReplaceFolderEntryTest, ASymbolicLinkIsReplacedAndItsTargetKept) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need extra rights on Windows";
#else
  const Bytes level = patternBytes(kLevelSize, 5);
  writeBytes(at("LEVL.DAT"), level);
  fs::create_directories(at("R"));
  // A relative link is resolved from the folder that holds it, so from R this leads to the level
  // one folder up.
  fs::create_symlink("../LEVL.DAT", at("R/report.css"));
  // Writing through a link with no target would create missing.DAT, which is checked below.
  fs::create_symlink("../missing.DAT", at("R/dangling.css"));
  const Bytes sheet = patternBytes(50, 6);
  ASSERT_TRUE(replace(at("R/report.css"), sheet).ok);
  ASSERT_TRUE(replace(at("R/dangling.css"), sheet).ok);
  for (const char* name : {"R/report.css", "R/dangling.css"}) {
    // is_symlink looks at the entry itself, while readBytes would follow a link and could be
    // satisfied by the target's bytes.
    EXPECT_FALSE(fs::is_symlink(at(name))) << name;
    EXPECT_EQ(readBytes(at(name)), sheet) << name;
  }
  EXPECT_EQ(readBytes(at("LEVL.DAT")), level);
  EXPECT_FALSE(fs::exists(at("missing.DAT")));
#endif
}

// A file of one name keeps its permissions; a read-only one, or a special
// file, is not the program's to replace.
TEST_F(ReplaceFolderEntryTest, KeepsPermissionsAndRefusesReadOnlyAndSpecialFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits and FIFOs are POSIX; the Windows file layer tests cover attributes";
#else
  writeBytes(at("page.html"), patternBytes(10, 8));
  // The replacement is a new file, so these bits have to be carried over to it on purpose.
  fs::permissions(at("page.html"), static_cast<fs::perms>(0640));
  ASSERT_TRUE(replace(at("page.html"), patternBytes(20, 9)).ok);
  EXPECT_EQ(permissionBits(at("page.html")), 0640u);

  const Bytes kept = patternBytes(30, 10);
  writeBytes(at("kept.html"), kept);
  fs::permissions(at("kept.html"), static_cast<fs::perms>(0444));
  // On POSIX a rename over a file depends on the rights to the folder and not on the file's own
  // mode, so the refusal has to come from an explicit check.
  EXPECT_EQ(replace(at("kept.html"), patternBytes(5, 11)).reason, file_messages::ReadOnly().reason);
  EXPECT_EQ(readBytes(at("kept.html")), kept);

  ASSERT_EQ(::mkfifo(utf8(at("pipe.html")).c_str(), 0644), 0);
  // A plain open of a FIFO for writing waits until somebody reads from it, so the kind of file
  // must be known before such an open.
  EXPECT_EQ(replace(at("pipe.html"), patternBytes(5, 12)).reason, file_messages::NotRegular().reason);
  // The pipe is still there as a pipe and not replaced by a regular file.
  EXPECT_EQ(fs::symlink_status(at("pipe.html")).type(), fs::file_type::fifo);
  EXPECT_EQ(entriesOf(dir()), (std::vector<std::string>{"kept.html", "page.html", "pipe.html"}));
#endif
}

TEST_F(ReplaceFolderEntryTest, RefusesAFolderAndLeavesNothingBehind) {
  fs::create_directories(at("page.html"));
  const FileResult result = replace(at("page.html"), patternBytes(10, 7));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, file_messages::IsFolder().reason);
  // The parent folder does not exist, and the list below shows that it is not created either.
  const FileResult missing = replace(at("no/such/page.html"), patternBytes(10, 7));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"page.html"});
  // Nothing was written inside the folder that has the wanted name.
  EXPECT_TRUE(entriesOf(at("page.html")).empty());
}

}  // namespace
}  // namespace tellurin
