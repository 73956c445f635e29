// Awkward level paths, each tried four ways: read and saved through the file
// layer, and read ("info") and written ("rotate -o") by the command-line
// program. Every way must give the same verdict for the same path, never
// block, and a write that fails must leave the target byte for byte as it
// was, with no temporary file left beside it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ProgramRun.h"
#include "adjust/Rotate.h"
#include "level/LevelFile.h"

namespace tellurin {
namespace {

using namespace test;

// How far a write gets under the file-size limit: well into the level.
constexpr rlim_t kPartWayLimit = 100000;

struct Case {
  const char* name;
  // Makes the situation in an empty folder and returns the path to use.
  std::function<std::string(const fs::path& folder)> make;
  const char* readReason;                              // nullptr: reading succeeds
  const char* saveReason;                              // nullptr: saving succeeds
  bool readOnly = false;                               // the save is refused as read-only
  std::optional<rlim_t> fileSizeLimit = std::nullopt;  // writes stop part-way with EFBIG
};

// A file of `size` patterned bytes named `name` in the folder.
std::function<std::string(const fs::path&)> File(std::size_t size, const char* name = "LEVL0001.DAT") {
  return [size, name](const fs::path& folder) {
    writeBytes(folder / name, patternBytes(size, 21));
    return (folder / name).string();
  };
}

const char* const kShortReason = "The file is 192,136 bytes long; a level file has 192,137 bytes.";

const Case kCases[] = {
    {"missing file", [](const fs::path& d) { return (d / "LEVL0001.DAT").string(); }, "The file does not exist.",
     nullptr},
    {"folder",
     [](const fs::path& d) {
       fs::create_directory(d / "LEVL0001.DAT");
       return (d / "LEVL0001.DAT").string();
     },
     "It is a folder, not a file.", "It is a folder, not a file."},
    {"FIFO",
     [](const fs::path& d) {
       EXPECT_EQ(::mkfifo((d / "LEVL0001.DAT").c_str(), 0644), 0);
       return (d / "LEVL0001.DAT").string();
     },
     "It is not a regular file.", "It is not a regular file."},
    {"device", [](const fs::path&) { return std::string("/dev/null"); }, "It is not a regular file.",
     "It is not a regular file."},
    {"empty file", File(0), "The file is empty; a level file has 192,137 bytes.", nullptr},
    {"one byte short", File(kLevelSize - 1), kShortReason, nullptr},
    {"exact size", File(kLevelSize), nullptr, nullptr},
    {"longer", File(kLevelSize + 4321), nullptr, nullptr},
    {"spaces", File(kLevelSize, "my level  0001 .DAT"), nullptr, nullptr},
    {"quotes", File(kLevelSize, "it's \"LEVL\" `1`.DAT"), nullptr, nullptr},
    {"newline", File(kLevelSize, "LEVL\n0001.DAT"), nullptr, nullptr},
    {"non-ASCII",
     File(kLevelSize,
          "\xC3\x89"
          "b\xC3\xA8ne \xE9\x96\xA2 \xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.DAT"),
     nullptr, nullptr},
    {"read-only target",
     [](const fs::path& d) {
       const std::string path = File(kLevelSize)(d);
       fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return path;
     },
     nullptr, "The file is read-only.", true},
    {"missing folder", [](const fs::path& d) { return (d / "gone" / "LEVL0001.DAT").string(); },
     "The file does not exist.", "The folder does not exist."},
    {"write fails part-way over a level", File(kLevelSize), nullptr, "The file cannot be written: File too large.",
     false, kPartWayLimit},
    {"write fails part-way on a new file", [](const fs::path& d) { return (d / "LEVL0001.DAT").string(); },
     "The file does not exist.", "The file cannot be written: File too large.", false, kPartWayLimit},
};

// ---------------------------------------------------------------------------
// What a folder and a target look like before and after a write.

struct Snapshot {
  std::vector<std::string> entries;  // of the case's own folder
  fs::file_type type = fs::file_type::not_found;
  Bytes bytes;  // when the target is a regular file
  mode_t permissions = 0;

  static Snapshot Take(const fs::path& folder, const std::string& target) {
    Snapshot s;
    s.entries = entriesOf(folder);
    std::error_code ec;
    s.type = fs::symlink_status(target, ec).type();
    if (s.type == fs::file_type::regular) {
      s.bytes = readBytes(target);
      s.permissions = permissionBits(target);
    }
    return s;
  }
};

// After a write that failed: nothing changed. After one that succeeded: the
// target holds `written`, followed by the bytes a longer file had past it
// when the tail is kept, and the folder gained at most the target itself.
void ExpectWriteOutcome(const Snapshot& before, const fs::path& folder, const std::string& target, bool succeeded,
                        const Bytes& written, OldTail tail) {
  const Snapshot after = Snapshot::Take(folder, target);
  if (!succeeded) {
    EXPECT_EQ(after.entries, before.entries) << "the folder gained or lost an entry";
    EXPECT_EQ(after.type, before.type) << "the target changed its kind";
    EXPECT_TRUE(after.bytes == before.bytes) << "the target changed";
    EXPECT_EQ(after.permissions, before.permissions);
    return;
  }
  ASSERT_EQ(after.type, fs::file_type::regular);
  Bytes expected = written;
  if (tail == OldTail::Keep && before.bytes.size() > kLevelSize)
    expected.insert(expected.end(), before.bytes.begin() + kLevelSize, before.bytes.end());
  EXPECT_TRUE(after.bytes == expected) << "the target does not hold the level (and the longer file's tail)";
  std::vector<std::string> entries = before.entries;
  const std::string name = fs::path(target).filename().string();
  if (std::find(entries.begin(), entries.end(), name) == entries.end()) entries.push_back(name);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(after.entries, entries) << "a temporary file was left behind";
}

class BadInputMatrix : public ScratchFolder {
 protected:
  // A fresh folder for one way of one case.
  fs::path CaseFolder(std::size_t index, const char* way) {
    const fs::path folder = at("case" + std::to_string(index) + "-" + way);
    fs::create_directory(folder);
    return folder;
  }
};

TEST_F(BadInputMatrix, FileLayerAndProgramAgreeOnEveryPath) {
  // The program's level to rotate, kept apart from every case's folder.
  fs::create_directory(at("source"));
  const std::string source = at("source/LEVL.DAT").string();
  const LevelImage sourceLevel = patternImage(40);
  writeBytes(source, imageBytes(sourceLevel));
  LevelImage rotated = sourceLevel;
  RotateLevel(rotated, sourceLevel, RotateOptions{});
  const LevelImage saved = patternImage(41);

  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);

    {
      SCOPED_TRACE("file layer read");
      const std::string path = c.make(CaseFolder(i, "read"));
      const Bytes content = fs::is_regular_file(path) ? readBytes(path) : Bytes{};
      LevelImage image = patternImage(9);
      ::alarm(20);  // a read that waits for a FIFO's writer fails the test instead of hanging it
      const FileResult result = ReadLevelFile(path, image);
      ::alarm(0);
      EXPECT_EQ(result.ok, c.readReason == nullptr) << result.reason;
      EXPECT_FALSE(result.kind == FileFailure::ReadOnly);
      if (c.readReason) {
        EXPECT_EQ(result.reason, c.readReason);
        EXPECT_TRUE(image == patternImage(9)) << "a refused read changed the image";
      } else {
        EXPECT_TRUE(imageBytes(image) == Bytes(content.begin(), content.begin() + kLevelSize));
      }
    }

    {
      SCOPED_TRACE("file layer save");
      const fs::path folder = CaseFolder(i, "save");
      const std::string path = c.make(folder);
      const Snapshot before = Snapshot::Take(folder, path);
      // In a child, where the file-size limit and a hang stay contained.
      const int code = runInChild([&] {
        ::alarm(20);
        if (c.fileSizeLimit) SetFileSizeLimit(*c.fileSizeLimit);
        const FileResult result = SaveLevelFile(path, saved);
        const std::string expected = c.saveReason ? c.saveReason : "";
        if (result.ok != (c.saveReason == nullptr) || result.reason != expected ||
            (result.kind == FileFailure::ReadOnly) != c.readOnly) {
          std::fprintf(stderr, "save: ok %d, read-only %d, reason \"%s\"\n", result.ok,
                       (result.kind == FileFailure::ReadOnly), result.reason.c_str());
          return 1;
        }
        return 0;
      });
      EXPECT_EQ(code, 0);
      ExpectWriteOutcome(before, folder, path, c.saveReason == nullptr, imageBytes(saved), OldTail::Keep);
    }

    {
      SCOPED_TRACE("program read (info)");
      const std::string path = c.make(CaseFolder(i, "info"));
      const ProgramRun run = RunProgram({"info", path}, std::nullopt);
      EXPECT_FALSE(run.timedOut);
      if (c.readReason) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "error: cannot open " + path + ": " + c.readReason + "\n");
      } else {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
      }
    }

    {
      SCOPED_TRACE("program write (rotate -o)");
      const fs::path folder = CaseFolder(i, "write");
      const std::string path = c.make(folder);
      const Snapshot before = Snapshot::Take(folder, path);
      const ProgramRun run = RunProgram({"rotate", source, "-o", path}, c.fileSizeLimit);
      EXPECT_FALSE(run.timedOut);
      if (c.saveReason) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        const std::string reason = c.readOnly ? "the file is read-only" : c.saveReason;
        EXPECT_EQ(run.err, "error: cannot save " + path + ": " + reason + "\n");
      } else {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
      }
      // -o writes the level alone: no leftovers of a longer file it replaces.
      ExpectWriteOutcome(before, folder, path, c.saveReason == nullptr, imageBytes(rotated), OldTail::Drop);
      EXPECT_TRUE(readBytes(source) == imageBytes(sourceLevel)) << "the program changed its input";
    }
  }
}

}  // namespace
}  // namespace tellurin
