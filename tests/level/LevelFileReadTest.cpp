/*
 * Reads files from a scratch folder and checks three things: the result flag, the exact reason
 * text and the image. Accepted files are compared byte for byte with the pattern written to them.
 * Refusals come from a table whose rows prepare a folder and name the path to read, and one loop
 * runs them all against an image filled beforehand, so that a partial read would show. The
 * permission case runs in a child process that gives up root rights first, and reports back
 * through its exit code.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "FileTestSupport.h"
#include "level/LevelFile.h"

namespace tellurin {
namespace {

using namespace test;

class LevelFileRead : public ScratchFolder {};

TEST_F(LevelFileRead, ReadsAnExactSizeFileByteForByte) {
  const Bytes content = patternBytes(kLevelSize, 1);
  writeBytes(at("LEVL0001.DAT"), content);
  LevelImage image;
  const FileResult result = ReadLevelFile(at("LEVL0001.DAT"), image);
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(imageBytes(image), content);
}

TEST_F(LevelFileRead, TakesOnlyTheFirstLevelSizeBytesOfALongerFile) {
  const Bytes content = patternBytes(kLevelSize + 5000, 2);
  writeBytes(at("LEVL0002.DAT"), content);
  LevelImage image;
  ASSERT_TRUE(ReadLevelFile(at("LEVL0002.DAT"), image).ok);
  // The 5,000 bytes past the level size must neither reach the image nor make the read fail.
  EXPECT_EQ(imageBytes(image), Bytes(content.begin(), content.begin() + kLevelSize));
}

TEST_F(LevelFileRead, FollowsASymbolicLink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need extra rights on Windows; the POSIX build tests them";
#else
  const Bytes content = patternBytes(kLevelSize, 3);
  writeBytes(at("real.dat"), content);
  // The link text is relative, so it is resolved from the link's own folder and not from the
  // working directory.
  fs::create_symlink("real.dat", at("LEVL0003.DAT"));
  LevelImage image;
  ASSERT_TRUE(ReadLevelFile(at("LEVL0003.DAT"), image).ok);
  EXPECT_EQ(imageBytes(image), content);
#endif
}

struct RefusedRead {
  // Also part of the case's folder name, so it must be unique in the table and valid in a file
  // name.
  const char* name;
  // Prepares the scratch folder and returns the path to read.
  std::function<std::string(const fs::path& dir)> setup;
  // Compared as a whole string, so changing a message in the file layer means changing it here.
  const char* reason;
};

const RefusedRead kRefusedReads[] = {
    {"no name", [](const fs::path&) { return std::string(); }, "No file name was given."},
    {"missing file", [](const fs::path& d) { return (d / "LEVL.DAT").string(); }, "The file does not exist."},
    {"missing folder", [](const fs::path& d) { return (d / "gone" / "LEVL.DAT").string(); },
     "The file does not exist."},
#ifndef _WIN32  // links and special files of POSIX systems
    {"dangling link",
     [](const fs::path& d) {
       fs::create_symlink("gone.dat", d / "LEVL.DAT");
       return (d / "LEVL.DAT").string();
     },
     "The file does not exist."},
#endif
    {"folder",
     [](const fs::path& d) {
       fs::create_directory(d / "LEVL.DAT");
       return (d / "LEVL.DAT").string();
     },
     "It is a folder, not a file."},
#ifndef _WIN32
    {"FIFO",
     [](const fs::path& d) {
       // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda must
       // return the path.
       EXPECT_EQ(::mkfifo((d / "LEVL.DAT").c_str(), 0644), 0);
       return (d / "LEVL.DAT").string();
     },
     "It is not a regular file."},
    {"socket",
     [](const fs::path& d) {
       makeSocket(d / "LEVL.DAT");
       return (d / "LEVL.DAT").string();
     },
     "It is not a regular file."},
    {"device", [](const fs::path&) { return std::string("/dev/null"); }, "It is not a regular file."},
#else
    {"device", [](const fs::path&) { return std::string("NUL"); }, "It is not a regular file."},
#endif
    {"empty file",
     [](const fs::path& d) {
       writeBytes(d / "LEVL.DAT", {});
       return (d / "LEVL.DAT").string();
     },
     "The file is empty; a level file has 192,137 bytes."},
    {"one byte",
     [](const fs::path& d) {
       // One byte has its own row because the message changes to the singular.
       writeBytes(d / "LEVL.DAT", {7});
       return (d / "LEVL.DAT").string();
     },
     "The file is 1 byte long; a level file has 192,137 bytes."},
    {"1,024 bytes",
     [](const fs::path& d) {
       writeBytes(d / "LEVL.DAT", patternBytes(1024, 4));
       return (d / "LEVL.DAT").string();
     },
     "The file is 1,024 bytes long; a level file has 192,137 bytes."},
    {"12,345 bytes",  // five digits: one comma, after the second
     [](const fs::path& d) {
       writeBytes(d / "LEVL.DAT", patternBytes(12345, 6));
       return (d / "LEVL.DAT").string();
     },
     "The file is 12,345 bytes long; a level file has 192,137 bytes."},
    {"one byte short",
     [](const fs::path& d) {
       // The largest size that is still refused; one byte more is the exact size that the first
       // test reads.
       writeBytes(d / "LEVL.DAT", patternBytes(kLevelSize - 1, 5));
       return (d / "LEVL.DAT").string();
     },
     "The file is 192,136 bytes long; a level file has 192,137 bytes."},
};

TEST_F(LevelFileRead, RefusesWhatIsNotAWholeLevelFileAndKeepsTheImage) {
  for (const RefusedRead& c : kRefusedReads) {
    SCOPED_TRACE(c.name);
    const fs::path folder = at(std::string("case-") + c.name);
    fs::create_directory(folder);
    const std::string path = c.setup(folder);

    // A known pattern instead of a blank image, so that bytes written before a refusal can be told
    // apart.
    LevelImage image = patternImage(9);
#ifndef _WIN32
    ::alarm(10);  // opening a FIFO for reading would wait for a writer; fail instead of hanging
#endif
    // The path is a string here, so the call goes to the file layer directly and not through the
    // helper that takes a path object.
    const FileResult result = ReadLevelFile(path, image);
#ifndef _WIN32
    ::alarm(0);
#endif
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.kind == FileFailure::ReadOnly);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_TRUE(image == patternImage(9)) << "the image changed on a refused read";
  }
}

TEST_F(LevelFileRead, ReportsAFileTheUserMayNotRead) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX permission bits and a second user; the Windows tests cover a locked file";
#else
  writeBytes(at("LEVL.DAT"), patternBytes(kLevelSize, 6));
  // With no bits set even the owner is refused, so the test also works when it does not run as
  // root.
  fs::permissions(at("LEVL.DAT"), fs::perms::none);
  // The child must be able to pass through the folder, or the failure would come from the folder
  // instead of the file.
  fs::permissions(dir(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string path = at("LEVL.DAT");

  // A failed expectation in the child would not reach the parent's test result, so each failure
  // has its own exit code: 10 for the user change, 11 for a read that succeeded, 12 for a changed
  // image, 13 for a different reason.
  const int code = runInChild([&] {
    if (!dropPrivileges()) return 10;
    LevelImage image = patternImage(9);
    const FileResult result = ReadLevelFile(path, image);
    if (result.ok) return 11;
    if (!(image == patternImage(9))) return 12;
    if (result.reason != "The file cannot be read: Permission denied.") {
      std::fprintf(stderr, "reason: %s\n", result.reason.c_str());
      return 13;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
#endif
}

}  // namespace
}  // namespace tellurin
