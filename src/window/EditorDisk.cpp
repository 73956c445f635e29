// Following the level's file: when another program saves it, the level is
// reloaded, or with unsaved changes here the user chooses; and the modal
// boxes, during which a change on disk waits.

#include "level/FileMessages.h"
#include "level/Utf8Path.h"
#include "window/Editor.h"

namespace tellurin {

namespace {

constexpr const char* kFollowKey = "FollowFileOnDisk";

}  // namespace

void Editor::readFollowSetting() {
  followFile_ = toolkit_.ReadSetting(kAppTitle, kSettingsSection, kFollowKey) != "0";
  setChecked(Command::FollowFile, followFile_);
}

void Editor::ToggleFollowFile() {
  followFile_ = !followFile_;
  setChecked(Command::FollowFile, followFile_);
  toolkit_.StoreSetting(kAppTitle, kSettingsSection, kFollowKey, followFile_ ? "1" : "0");
  followLevelFile();
  // A change made while it was off is caught up with.
  if (followFile_) FileChangedOnDisk();
}

void Editor::followLevelFile() {
  const std::string path = followFile_ ? levelFile_.path : "";
  if (path == followed_.path()) return;
  followed_ = FollowedFile(path);
  keptMine_.reset();
  toolkit_.FollowFile(path);
}

void Editor::FileChangedOnDisk() {
  // Nothing is read here, however many notifications a burst of writes (or
  // a busy folder) brings: the shell's timer ends the wait.
  if (followed_.notified(FollowedFile::Clock::now())) toolkit_.StartTimer(kSettleMilliseconds);
}

void Editor::TimerElapsed() {
  // A wait asked for before the level's file changed (Open, Save As) is void.
  if (!followed_.waiting()) return;
  const auto now = FollowedFile::Clock::now();
  // While a box is open the user is in the middle of something: the change waits.
  if (modalDepth_ > 0) {
    followed_.putOff(now);
    return toolkit_.StartTimer(kSettleMilliseconds);
  }
  const std::optional<LevelOnDisk> look = followed_.lookNow(now);
  if (!look) return toolkit_.StartTimer(kSettleMilliseconds);
  settledOnDisk(*look);
}

void Editor::settledOnDisk(const LevelOnDisk& look) {
  const std::string name = BareName(followed_.path());
  if (look.kind != LevelOnDisk::Kind::Whole) {
    // Said once for a file that stays as it is, whatever else changes in its folder.
    if (followed_.saidAlready(look)) return;
    followed_.said(look);
    switch (look.kind) {
      case LevelOnDisk::Kind::Missing:
        return sayOfDisk(name + " is no longer on disk; Save writes it again", name + " is no longer on disk");
      case LevelOnDisk::Kind::Short: {
        const std::string length =
            file_messages::WithThousands(look.state.length) + (look.state.length == 1 ? " byte" : " bytes");
        return sayOfDisk(name + " on disk is now " + length + ": not reloaded", name + " on disk is now " + length);
      }
      default:
        return sayOfDisk(name + " on disk cannot be read: not reloaded. " + look.reason,
                         name + " on disk cannot be read");
    }
  }
  followed_.forgetSaid();
  const auto record = files_.find({followed_.path()});
  // A touch, or this program's own save.
  if (record == files_.end() || !HoldsOtherBytes(record->second.state, look.state)) return;
  // The same level under a new file (saved through a temporary file, say): nothing to reload.
  if (look.image == record->second.saved) {
    record->second.state = look.state;
    return;
  }
  // The user kept this level over the file as it is now.
  if (keptMine_ && !HoldsOtherBytes(*keptMine_, look.state)) return;
  if (!hasUnsavedChanges()) return reloadFromDisk(look);

  const std::string question =
      name + " was changed by another program. Reload it (your changes here are lost) or keep your version?";
  const Answer answer = ask(Question::Reload, question);
  // The file may have moved on while the question was open: the answer is for the file as it is now.
  const LevelOnDisk now = LookAtLevel(followed_.path());
  if (answer != Answer::Reload) {
    // Save asks before it replaces the file, as it does for any file changed since it was read.
    keptMine_ = now.state;
    return;
  }
  if (now.kind != LevelOnDisk::Kind::Whole) return settledOnDisk(now);
  reloadFromDisk(now);
}

void Editor::reloadFromDisk(const LevelOnDisk& look) {
  // Undo brings back what was shown. Mode, owners, options, selection and zoom stay.
  PushCheckpoint("Reload from disk");
  level_ = look.image;
  objectDrag_.reset();
  rememberFile(followed_.path(), look.state);
  keptMine_.reset();
  acceptedFile_.clear();
  RefreshViews(mode_);
  const std::string name = BareName(followed_.path());
  const auto [fits, brief] = anotherSymmetryFitting();
  const std::string also = fits.empty() ? "" : "; " + fits;
  sayOfDisk(name + " changed on disk and was reloaded" + also, name + " reloaded" + (fits.empty() ? "" : "; " + brief));
}

void Editor::sayOfDisk(const std::string& said, const std::string& brief) {
  diskSaid_ = said;
  sayInNorthLabel(said, brief);
}

// ---- Modal boxes -----------------------------------------------------------

void Editor::tell(const std::string& text, MessageIcon icon) {
  const ModalBox box(modalDepth_);
  toolkit_.ShowMessage(text, icon, kAppTitle);
}

Answer Editor::ask(Question question, const std::string& text) {
  const ModalBox box(modalDepth_);
  return toolkit_.Ask(question, text, kAppTitle);
}

}  // namespace tellurin
