/*
 * Checks how a followed level file turns a burst of change notifications into one settled reading,
 * and how it avoids telling the same news twice. Times are passed in as arguments, so the tests
 * move from start to start + 400ms without sleeping. A notification starts a wait, looks at the
 * file go on until two in a row agree, and what was said last is compared with each new look. The
 * looks read real files that the tests write in the scratch folder.
 */
#include "level/FollowedFile.h"

#include <gtest/gtest.h>

#include <chrono>

#include "FileTestSupport.h"

namespace tellurin::test {
namespace {

using Clock = FollowedFile::Clock;
using namespace std::chrono_literals;

class FollowedFileTest : public ScratchFolder {
 protected:
  std::string level() const { return utf8(at("LEVL0001.DAT")); }
};

TEST_F(FollowedFileTest, ABurstOfNotificationsStartsOneWaitThatItDoesNotPutOff) {
  FollowedFile file(level());
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(file.notified(start));
  // A busy folder would otherwise keep the file from ever being looked at.
  EXPECT_FALSE(file.notified(start + 150ms));
  ASSERT_TRUE(file.dueAt());
  // The wait counts from the first notification. The one at start + 150ms returned false and must
  // not move the due time by those 150ms.
  EXPECT_EQ(*file.dueAt(), start + std::chrono::milliseconds(kSettleMilliseconds));
  EXPECT_FALSE(FollowedFile().notified(start)) << "no file followed, no wait";
}

TEST_F(FollowedFileTest, TheFileIsGivenOnceTwoLooksAgree) {
  writeBytes(at("LEVL0001.DAT"), imageBytes(patternImage(1)));
  FollowedFile file(level());
  const Clock::time_point start = Clock::now();
  file.notified(start);
  EXPECT_FALSE(file.lookNow(start)) << "one look says nothing of whether it holds still";
  EXPECT_TRUE(file.waiting());
  // Written again between the looks: the next look must agree with this one.
  writeBytes(at("LEVL0001.DAT"), imageBytes(patternImage(2)));
  // This look finds image 2 where the last one found image 1, so it gives nothing but becomes the
  // one to compare with. The look at 400ms finds image 2 again and gives it.
  EXPECT_FALSE(file.lookNow(start + 200ms));
  const std::optional<LevelOnDisk> look = file.lookNow(start + 400ms);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->kind, LevelOnDisk::Kind::Whole);
  EXPECT_EQ(look->image, patternImage(2));
  EXPECT_FALSE(file.waiting());
}

TEST_F(FollowedFileTest, AFileIsSaidOnceWhileItStaysAsItIs) {
  const auto lookAfter = [this](const Bytes& bytes) {
    writeBytes(at("LEVL0001.DAT"), bytes);
    return LookAtLevel(level());
  };
  struct Case {
    const char* what;
    Bytes before, after;
    bool saidAlready;
  };
  // Both short files are filled with 7, so 100 bytes against 101 differ in length alone.
  const Bytes shortFile(100, 7);
  const Case cases[] = {
      {"short, the same bytes written again", shortFile, shortFile, true},
      {"short, another length", shortFile, Bytes(101, 7), false},
      {"short, then a level", shortFile, imageBytes(patternImage(3)), false},
      {"a level, the same level written again", imageBytes(patternImage(3)), imageBytes(patternImage(3)), true},
      {"a level, then another", imageBytes(patternImage(3)), imageBytes(patternImage(4)), false},
  };
  for (const Case& c : cases) {
    FollowedFile file(level());
    file.said(lookAfter(c.before));
    EXPECT_EQ(file.saidAlready(lookAfter(c.after)), c.saidAlready) << c.what;
  }

  FollowedFile file(level());
  fs::remove(at("LEVL0001.DAT"));
  // A missing file is news like any other: said once, then known when a fresh look finds it still
  // gone.
  const LevelOnDisk gone = LookAtLevel(level());
  EXPECT_FALSE(file.saidAlready(gone)) << "nothing said yet";
  file.said(gone);
  EXPECT_TRUE(file.saidAlready(LookAtLevel(level())));
  file.forgetSaid();
  EXPECT_FALSE(file.saidAlready(gone));

  LevelOnDisk unreadable;
  unreadable.kind = LevelOnDisk::Kind::Unreadable;
  unreadable.reason = "Permission denied";
  file.said(unreadable);
  EXPECT_TRUE(file.saidAlready(unreadable));
  unreadable.reason = "Input/output error";
  EXPECT_FALSE(file.saidAlready(unreadable)) << "another reason is news";
}

}  // namespace
}  // namespace tellurin::test
