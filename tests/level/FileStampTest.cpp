// File stamps: what they see of a file, and which later changes they notice.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "FileTestSupport.h"
#include "level/FileStamp.h"

namespace tellurin {
namespace {

using namespace test;

class FileStampTest : public ScratchFolder {
 protected:
  // A level-sized file whose last write lies an hour back: a stamp of it is sure.
  fs::path oldFile(const std::string& name) {
    const fs::path path = at(name);
    writeBytes(path, patternBytes(1000, 1));
    // Backdating comes last because writing sets the time to now, and a file that new compares as
    // Unsure rather than Same.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    return path;
  }
};

TEST_F(FileStampTest, SeesSizeTimeAndTheReadOnlyMark) {
  const fs::path path = oldFile("LEVL0001.DAT");
  const FileStamp stamp = StampFile(utf8(path));
  EXPECT_TRUE(stamp.exists);
  EXPECT_EQ(stamp.size, 1000u);
  EXPECT_FALSE(stamp.readOnly);
  // The file is 3,600 seconds old and the bound is 3,000 seconds counted in nanoseconds, which
  // leaves ten minutes of slack.
  EXPECT_GT(stamp.takenAt - stamp.modified, std::int64_t{3000} * 1'000'000'000);

  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(StampFile(utf8(path)).readOnly);
  EXPECT_FALSE(StampFile(utf8(at("missing.DAT"))).exists);
}

TEST_F(FileStampTest, NoticesWritesAndReplacements) {
  struct Case {
    const char* name;
    // Runs between the two stamps, on the path both of them look at.
    std::function<void(const fs::path&)> change;
    StampVerdict verdict;
  };
  const std::vector<Case> cases{
      {"untouched", [](const fs::path&) {}, StampVerdict::Same},
      {"written", [](const fs::path& p) { writeBytes(p, patternBytes(1000, 2)); }, StampVerdict::Changed},
      {"grown, time kept",
       [](const fs::path& p) {
         // Seed 1 again gives the same first 1,000 bytes plus one more. With the old time put
         // back, the size, 1,001 against 1,000, still differs while the write time does not.
         const auto time = fs::last_write_time(p);
         writeBytes(p, patternBytes(1001, 1));
         fs::last_write_time(p, time);
       },
       StampVerdict::Changed},
      {"replaced, time kept",
       [](const fs::path& p) {
         // Size and write time both match the old file here, so comparing those two would miss the
         // change. The new content arrives as a different file renamed over the path.
         const auto time = fs::last_write_time(p);
         const fs::path fresh = p.string() + ".new";
         writeBytes(fresh, patternBytes(1000, 3));
         fs::last_write_time(fresh, time);
         fs::rename(fresh, p);
       },
       StampVerdict::Changed},
      // Writing it again loses nothing.
      {"removed", [](const fs::path& p) { fs::remove(p); }, StampVerdict::Same},
  };
  for (const Case& c : cases) {
    const fs::path path = oldFile(std::string(c.name) + ".DAT");
    const FileStamp then = StampFile(utf8(path));
    c.change(path);
    EXPECT_EQ(CompareStamps(then, StampFile(utf8(path))), c.verdict) << c.name;
  }
}

TEST_F(FileStampTest, AFileWrittenJustBeforeItsStampLeavesDoubt) {
  const fs::path path = at("LEVL0001.DAT");
  writeBytes(path, patternBytes(1000, 1));
  const FileStamp then = StampFile(utf8(path));
  // Nothing changed, yet the verdict is not Same: a second write within the resolution of file
  // times could leave the same time behind.
  EXPECT_EQ(CompareStamps(then, StampFile(utf8(path))), StampVerdict::Unsure);
}

}  // namespace
}  // namespace tellurin
