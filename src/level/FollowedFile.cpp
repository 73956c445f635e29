/*
 * Holds back a changed file until two successive looks agree, and compares a look with what was
 * last reported.
 */
#include "level/FollowedFile.h"

#include <utility>

namespace tellurin {

namespace {

constexpr std::chrono::milliseconds kSettle{kSettleMilliseconds};

}  // namespace

bool FollowedFile::notified(Clock::time_point now) {
  // A running wait keeps its end time, so a burst of notifications leads to one look.
  if (path_.empty() || dueAt_) return false;
  dueAt_ = now + kSettle;
  return true;
}

std::optional<LevelOnDisk> FollowedFile::lookNow(Clock::time_point now) {
  // Looks kSettleMilliseconds apart: the file is taken as it is once two of them agree.
  LevelOnDisk look = LookAtLevel(path_);
  // The first look has nothing to match, so it always costs a second wait.
  if (!latest_ || !SameLook(*latest_, look)) {
    latest_ = std::move(look);
    dueAt_ = now + kSettle;
    return std::nullopt;
  }
  dueAt_.reset();
  // Forgotten so that the next change again needs two matching looks of its own.
  latest_.reset();
  return look;
}

void FollowedFile::putOff(Clock::time_point now) { dueAt_ = now + kSettle; }

bool FollowedFile::saidAlready(const LevelOnDisk& look) const {
  if (!said_ || said_->kind != look.kind) return false;
  switch (look.kind) {
    case LevelOnDisk::Kind::Missing:
      return true;
    case LevelOnDisk::Kind::Unreadable:
      return said_->reason == look.reason;
    default:
      return !HoldsOtherBytes(said_->state, look.state);
  }
}

void FollowedFile::said(const LevelOnDisk& look) { said_ = Said{look.kind, look.state, look.reason}; }

}  // namespace tellurin
