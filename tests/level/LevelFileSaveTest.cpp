/*
 * Saves level images over many kinds of target in a scratch folder and checks the bytes,
 * permission bits, owner, links and folder entries that remain. The usual path is to write an old
 * file with patternBytes, save a patternImage over it and compare the result with the image plus
 * the old bytes past kLevelSize. Folder listings show whether a temporary file stayed behind.
 * Where a save needs a lowered limit or fewer rights, it runs in a child process that reports back
 * with a number, 0 meaning the expected outcome, so that the test process itself keeps its limits
 * and rights.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "FileTestSupport.h"
#include "level/LevelFile.h"

namespace tellurin {
namespace {

using namespace test;

class LevelFileSave : public ScratchFolder {};

// Old contents followed by nothing: the image replaced the whole file.
// Longer files: the image, then the old bytes past the image.
Bytes expectedAfterSave(const LevelImage& image, const Bytes& old) {
  Bytes out = imageBytes(image);
  // An old file of kLevelSize + 1 bytes adds one byte here. At kLevelSize or less nothing is
  // added, and the check also keeps old.begin() + kLevelSize from pointing past the end of a
  // shorter file.
  if (old.size() > kLevelSize) out.insert(out.end(), old.begin() + kLevelSize, old.end());
  return out;
}

TEST_F(LevelFileSave, OpenThenSaveWritesTheFileBackUnchanged) {
  // Exactly kLevelSize bytes, so there is no tail and every byte compared below has passed through
  // the image.
  const Bytes content = patternBytes(kLevelSize, 1);
  writeBytes(at("LEVL0001.DAT"), content);
  LevelImage image;
  ASSERT_TRUE(ReadLevelFile(at("LEVL0001.DAT"), image).ok);
  const FileResult saved = SaveLevelFile(at("LEVL0001.DAT"), image);
  ASSERT_TRUE(saved.ok) << saved.reason;
  EXPECT_EQ(readBytes(at("LEVL0001.DAT")), content);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL0001.DAT"});
}

TEST_F(LevelFileSave, WritesTheImageOverTheStartAndKeepsALongerFilesTail) {
  struct Case {
    const char* name;
    std::size_t oldSize;
  };
  // The last size has a tail of 3 * 65536 + 17 = 196625 bytes, so copying it in blocks of 65536
  // takes three full blocks and a short one. A copy that stops after one block, or drops the last
  // part, shows up there.
  const Case cases[] = {
      {"shorter file grows to a level", 1000},
      {"exact size", kLevelSize},
      {"one byte of tail", kLevelSize + 1},
      {"tail longer than a copy buffer", kLevelSize + 3 * 65536 + 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = at("LEVL.DAT");
    const Bytes old = patternBytes(c.oldSize, 2);
    writeBytes(path, old);
    const LevelImage image = patternImage(3);

    const FileResult saved = SaveLevelFile(path, image);
    ASSERT_TRUE(saved.ok) << saved.reason;
    EXPECT_EQ(readBytes(path), expectedAfterSave(image, old));
    EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"}) << "a temporary file was left behind";

    // The image must also read back from a file that is longer than a level, with the tail left
    // out of it.
    LevelImage back;
    ASSERT_TRUE(ReadLevelFile(path, back).ok);
    EXPECT_TRUE(back == image);
  }
}

TEST_F(LevelFileSave, CreatesAMissingFileWithTheUsualPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "the creation mask and permission bits are POSIX";
#else
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  // The expected modes are 0666 without the bits of the mask: 022 leaves 0644, 077 leaves 0600 and
  // 002 leaves 0664.
  for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
    SCOPED_TRACE(testing::Message() << std::oct << c.umask);
    // The mode is printed in decimal, so 0644 gives new420.DAT. A name for each case makes sure
    // that the target is missing when the save starts.
    const fs::path path = at("new" + std::to_string(c.mode) + ".DAT");
    // The mask belongs to the whole process. It is put back straight after the save, before an
    // ASSERT can leave the test and pass a changed mask on to later ones.
    const mode_t previous = ::umask(c.umask);
    const FileResult saved = SaveLevelFile(path, patternImage(4));
    ::umask(previous);
    ASSERT_TRUE(saved.ok) << saved.reason;
    EXPECT_EQ(readBytes(path), imageBytes(patternImage(4)));
    EXPECT_EQ(permissionBits(path), c.mode);
  }
#endif
}

TEST_F(LevelFileSave, KeepsThePermissionBits) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits are POSIX; the Windows tests check that attributes stay";
#else
  // Each of these modes lets the owner write, as a save is refused without that bit. The mode is
  // set with chmod because, unlike the mode given when a file is created, it is not cut down by
  // the process's mask.
  for (const mode_t mode : {0600, 0640, 0604, 0664, 0755}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    const fs::path path = at("LEVL.DAT");
    writeBytes(path, patternBytes(kLevelSize, 5));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(SaveLevelFile(path, patternImage(6)).ok);
    EXPECT_EQ(permissionBits(path), mode);
    fs::remove(path);
  }
#endif
}

TEST_F(LevelFileSave, WritesThroughSymbolicLinksAndKeepsThem) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need extra rights on Windows";
#else
  fs::create_directories(at("real"));
  fs::create_directories(at("links"));
  const Bytes old = patternBytes(kLevelSize + 40, 7);
  writeBytes(at("real/LEVL.DAT"), old);
  // A relative link is resolved from the folder that holds it, here links, and not from the
  // working directory. The second link points to the first, so the save has to follow two steps to
  // reach the real file.
  fs::create_symlink("../real/LEVL.DAT", at("links/relative.DAT"));
  fs::create_symlink(at("links/relative.DAT"), at("links/absolute.DAT"));

  const LevelImage image = patternImage(8);
  const FileResult saved = SaveLevelFile(at("links/absolute.DAT"), image);
  ASSERT_TRUE(saved.ok) << saved.reason;

  EXPECT_EQ(readBytes(at("real/LEVL.DAT")), expectedAfterSave(image, old));
  ASSERT_TRUE(fs::is_symlink(at("links/relative.DAT")));
  ASSERT_TRUE(fs::is_symlink(at("links/absolute.DAT")));
  // The text of each link must stay as it was written. A link made anew with a resolved path would
  // still lead to the file but fail here.
  EXPECT_EQ(fs::read_symlink(at("links/relative.DAT")), "../real/LEVL.DAT");
  EXPECT_EQ(fs::read_symlink(at("links/absolute.DAT")), at("links/relative.DAT"));
  // Both folders are listed because a temporary file could be left beside the link as well as
  // beside the real file.
  EXPECT_EQ(entriesOf(at("real")), std::vector<std::string>{"LEVL.DAT"});
  EXPECT_EQ(entriesOf(at("links")), (std::vector<std::string>{"absolute.DAT", "relative.DAT"}));
#endif
}

TEST_F(LevelFileSave, ADanglingLinkGetsItsTargetCreated) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need extra rights on Windows";
#else
  // The link holds a bare name, so the file it leads to belongs in the link's own folder. The save
  // must create that file and not put a regular file in the link's place.
  fs::create_symlink("target.DAT", at("LEVL.DAT"));
  ASSERT_TRUE(SaveLevelFile(at("LEVL.DAT"), patternImage(9)).ok);
  EXPECT_TRUE(fs::is_symlink(at("LEVL.DAT")));
  EXPECT_EQ(readBytes(at("target.DAT")), imageBytes(patternImage(9)));
#endif
}

TEST_F(LevelFileSave, AHardLinkedFileStaysOneFile) {
  const Bytes old = patternBytes(kLevelSize + 10, 10);
  writeBytes(at("LEVL.DAT"), old);
  fs::create_hard_link(at("LEVL.DAT"), at("copy.DAT"));
  const LevelImage image = patternImage(11);
  ASSERT_TRUE(SaveLevelFile(at("LEVL.DAT"), image).ok);
  EXPECT_EQ(readBytes(at("LEVL.DAT")), expectedAfterSave(image, old));
  // Putting a new file in place of LEVL.DAT would leave copy.DAT with the old bytes. Reading the
  // same new contents through both names shows that the save wrote into the file they share.
  EXPECT_EQ(readBytes(at("copy.DAT")), expectedAfterSave(image, old));
  EXPECT_EQ(entriesOf(dir()), (std::vector<std::string>{"LEVL.DAT", "copy.DAT"}));
}

// A level file of `mode` that saving must leave alone.
std::string readOnlyLevel(const fs::path& d, mode_t mode) {
  // The contents go in before the mode is set, because a mode such as 0444 would keep an ordinary
  // user from writing them afterwards.
  writeBytes(d / "LEVL.DAT", patternBytes(kLevelSize + 3, 12));
  fs::permissions(d / "LEVL.DAT", static_cast<fs::perms>(mode));
  return (d / "LEVL.DAT").string();
}

// One target that a save must refuse. The path comes from a function because the folder for the
// case exists only once the test runs, and because some targets have to be made first.
struct RefusedSave {
  const char* name;
  // Prepares the folder and returns the path to save to.
  std::function<std::string(const fs::path& dir)> setup;
  // The whole text is compared, so a change of wording in the file layer has to be made here too.
  const char* reason;
  // False means any kind of failure except ReadOnly; the test does not tell those others apart.
  bool readOnly;
};

// A path that ends in a slash names a folder, and the reason then depends on whether it exists:
// "gone/" is a missing folder, while the case folder with a slash is a folder and not a file.
const RefusedSave kRefusedSaves[] = {
    {"read-only file", [](const fs::path& d) { return readOnlyLevel(d, 0444); }, "The file is read-only.", true},
    {"read-only executable", [](const fs::path& d) { return readOnlyLevel(d, 0555); }, "The file is read-only.", true},
    // Others may write it, but its owner may not: still read-only.
    {"owner without write", [](const fs::path& d) { return readOnlyLevel(d, 0466); }, "The file is read-only.", true},
#ifndef _WIN32
    {"link to a read-only file",
     [](const fs::path& d) {
       // The returned path is dropped on purpose: the save goes to the link, and the mode of the
       // file behind it must decide.
       readOnlyLevel(d, 0444);
       fs::create_symlink("LEVL.DAT", d / "link.DAT");
       return (d / "link.DAT").string();
     },
     "The file is read-only.", true},
#endif
    {"no name", [](const fs::path&) { return std::string(); }, "No file name was given.", false},
    {"missing folder", [](const fs::path& d) { return (d / "gone" / "LEVL.DAT").string(); },
     "The folder does not exist.", false},
    {"name of a missing folder", [](const fs::path& d) { return (d / "gone").string() + "/"; },
     "The folder does not exist.", false},
    {"name of a folder", [](const fs::path& d) { return d.string() + "/"; }, "It is a folder, not a file.", false},
    {"folder",
     [](const fs::path& d) {
       fs::create_directory(d / "LEVL.DAT");
       return (d / "LEVL.DAT").string();
     },
     "It is a folder, not a file.", false},
#ifndef _WIN32
    {"FIFO",
     [](const fs::path& d) {
       // An EXPECT, since a fatal ASSERT returns without a value and cannot be used in a function
       // that returns a string.
       EXPECT_EQ(::mkfifo((d / "LEVL.DAT").c_str(), 0644), 0);
       return (d / "LEVL.DAT").string();
     },
     "It is not a regular file.", false},
    {"socket",
     [](const fs::path& d) {
       makeSocket(d / "LEVL.DAT");
       return (d / "LEVL.DAT").string();
     },
     "It is not a regular file.", false},
    {"device", [](const fs::path&) { return std::string("/dev/null"); }, "It is not a regular file.", false},
    {"link to a device",
     [](const fs::path& d) {
       fs::create_symlink("/dev/null", d / "LEVL.DAT");
       return (d / "LEVL.DAT").string();
     },
     "It is not a regular file.", false},
#else
    {"device", [](const fs::path&) { return std::string("NUL"); }, "It is not a regular file.", false},
#endif
};

TEST_F(LevelFileSave, RefusesTargetsItMustNotWriteAndChangesNothing) {
  for (const RefusedSave& c : kRefusedSaves) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps one case's LEVL.DAT from being the next one's target, and keeps
    // the listings apart.
    const fs::path folder = at(std::string("case-") + c.name);
    fs::create_directory(folder);
    const std::string path = c.setup(folder);
    const std::vector<std::string> entriesBefore = entriesOf(folder);
    const fs::path level = folder / "LEVL.DAT";
    // The status is taken without following links, so a link to a device does not count as a level
    // here. Only a regular file is read below; reading a FIFO could wait for a writer.
    const bool hasLevel = fs::is_regular_file(fs::symlink_status(level));
    const Bytes before = hasLevel ? readBytes(level) : Bytes{};
    const mode_t modeBefore = hasLevel ? permissionBits(level) : 0;

#ifndef _WIN32
    ::alarm(10);  // opening a FIFO for writing could wait for a reader; fail instead of hanging
#endif
    const FileResult result = SaveLevelFile(path, patternImage(13));
#ifndef _WIN32
    ::alarm(0);
#endif
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.kind == FileFailure::ReadOnly, c.readOnly);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(entriesOf(folder), entriesBefore) << "the folder gained or lost an entry";
    if (hasLevel) {
      EXPECT_EQ(readBytes(level), before) << "the refused file changed";
      EXPECT_EQ(permissionBits(level), modeBefore);
    }
  }
}

#ifndef _WIN32
// Saving in a child limited to `limit` bytes a file, with the signal for
// exceeding it ignored, so that writes fail part-way with EFBIG.
int saveUnderFileSizeLimit(const std::string& path, rlim_t limit) {
  // The size limit and the ignored signal apply to a whole process, hence the child. Results 10
  // and 11 mean that the limit could not be set up, 12 that the save succeeded, 13 and 14 that it
  // failed with the wrong kind or the wrong reason.
  return runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit fileSize{};
    if (::getrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 10;
    // Only the soft limit is lowered. The hard limit goes back as it was read, which needs no
    // special rights.
    fileSize.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 11;
    const FileResult result = SaveLevelFile(path, patternImage(14));
    if (result.ok) return 12;
    if (result.kind == FileFailure::ReadOnly) return 13;
    if (result.reason != "The file cannot be written: File too large.") {
      std::fprintf(stderr, "reason: %s\n", result.reason.c_str());
      return 14;
    }
    return 0;
  });
}
#endif

TEST_F(LevelFileSave, AWriteThatFailsPartWayLeavesTheTargetAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a POSIX file-size limit to make a write fail part-way";
#else
  struct Case {
    const char* name;
    std::optional<std::size_t> oldSize;  // none: the target does not exist yet
    bool hardLinked;                     // written in place rather than replaced
  };
  // The limit used below is 100000 bytes, less than kLevelSize, so none of these saves can write
  // its image in full. The 5000-byte files would have to grow to take it and must still end with
  // their old 5000 bytes.
  const Case cases[] = {
      {"longer file", kLevelSize + 60000, false},
      {"exact file", kLevelSize, false},
      {"short file", 5000, false},
      {"missing file", std::nullopt, false},
      {"hard-linked longer file", kLevelSize + 60000, true},
      {"hard-linked short file", 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = at(std::string("case-") + c.name);
    fs::create_directory(folder);
    const fs::path path = folder / "LEVL.DAT";
    if (c.oldSize) writeBytes(path, patternBytes(*c.oldSize, 15));
    if (c.hardLinked) fs::create_hard_link(path, folder / "other.DAT");
    const std::vector<std::string> entriesBefore = entriesOf(folder);
    const Bytes before = c.oldSize ? readBytes(path) : Bytes{};

    EXPECT_EQ(saveUnderFileSizeLimit(path, 100000), 0);

    EXPECT_EQ(entriesOf(folder), entriesBefore) << "a temporary file was left behind";
    // A missing target has no bytes to compare. For it, the listing above shows that no partial
    // file was created.
    if (c.oldSize) {
      EXPECT_EQ(readBytes(path), before) << "the target changed";
    }
  }
#endif
}

// --- As an ordinary user -----------------------------------------------------

TEST_F(LevelFileSave, RefusesAFileTheUserMayNotWriteEvenInAWritableFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX permission bits and a second user";
#else
  // Root creates the file and so owns it, and the child then saves as somebody else. An ordinary
  // user would own the file and be allowed to write it.
  if (!runningAsRoot()) GTEST_SKIP() << "needs a second user to own the file";
  // Replacing the file through the folder would succeed; the file itself must decide.
  fs::permissions(dir(), fs::perms::all);
  const Bytes old = patternBytes(kLevelSize, 16);
  writeBytes(at("LEVL.DAT"), old);
  // Others may read the file but not write it, so being able to open it for reading is not enough
  // to let the save go ahead.
  ASSERT_EQ(::chmod(at("LEVL.DAT").c_str(), 0644), 0);
  const std::string path = at("LEVL.DAT");

  const int code = runInChild([&] {
    // Only the child gives up its rights; the checks after it run with those of the parent.
    if (!dropPrivileges()) return 10;
    const FileResult result = SaveLevelFile(path, patternImage(17));
    if (result.ok) return 11;
    if (result.kind != FileFailure::ReadOnly) return 12;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(at("LEVL.DAT")), old);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"});
#endif
}

TEST_F(LevelFileSave, WritesInPlaceWhenTheFolderTakesNoNewFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX folder permissions and a second user";
#else
  const Bytes old = patternBytes(kLevelSize + 100, 18);
  writeBytes(at("LEVL.DAT"), old);
  ASSERT_EQ(::chown(at("LEVL.DAT").c_str(), unprivilegedUid(), unprivilegedGid()), 0);
  // Mode 0555 lets no entry be added to the folder, so no temporary file can be made there, while
  // the file itself belongs to the user who saves. It has to be set after LEVL.DAT is written, or
  // an ordinary user could not create that file.
  ASSERT_EQ(::chmod(dir().c_str(), 0555), 0);
  const std::string path = at("LEVL.DAT");

  const int code = runInChild([&] {
    // Folder modes do not hold root back, so without this step the save could still create files
    // and the test would not reach the case it is about.
    if (!dropPrivileges()) return 10;
    const FileResult result = SaveLevelFile(path, patternImage(19));
    if (!result.ok) {
      std::fprintf(stderr, "reason: %s\n", result.reason.c_str());
      return 11;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(at("LEVL.DAT")), expectedAfterSave(patternImage(19), old));
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"});
#endif
}

TEST_F(LevelFileSave, KeepsTheOwnerOfAnotherUsersFile) {
#ifdef _WIN32
  GTEST_SKIP() << "file owners are POSIX here";
#else
  if (!runningAsRoot()) GTEST_SKIP() << "only an administrator can save another user's file";
  writeBytes(at("LEVL.DAT"), patternBytes(kLevelSize, 20));
  // A file that root creates belongs to root. If the save goes through a new file, the old owner
  // and group have to be carried over to it.
  ASSERT_EQ(::chown(at("LEVL.DAT").c_str(), kNobody, kNoGroup), 0);
  ASSERT_TRUE(SaveLevelFile(at("LEVL.DAT"), patternImage(21)).ok);
  struct stat st {};
  ASSERT_EQ(::stat(at("LEVL.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNoGroup);
  EXPECT_EQ(readBytes(at("LEVL.DAT")), imageBytes(patternImage(21)));
#endif
}

}  // namespace
}  // namespace tellurin
