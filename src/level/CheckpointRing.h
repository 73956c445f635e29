#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/LevelFileName.h"
#include "level/LevelImage.h"

namespace tellurin {

// Ten saved level images for undo and redo. A checkpoint is taken before every
// edit; consecutive "Move" checkpoints merge into one, and the first undo of a
// series saves the current image so that redo can come back to it.
//
// Each image carries the file it belongs to, so that undo across an Open or a Save As brings the file
// back along with the image.
class CheckpointRing {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kMaxUndo = kSlots - 1;

  void PushCheckpoint(std::string_view label, const LevelImage& map, const LevelFileName& file = {});
  // Both return false and change nothing when the step is not available.
  // `file` names the current image's file going in and the restored image's coming out.
  bool Undo(LevelImage& map, LevelFileName& file);
  bool Redo(LevelImage& map, LevelFileName& file);
  // For callers that name no files.
  bool Undo(LevelImage& map) {
    LevelFileName file;
    return Undo(map, file);
  }
  bool Redo(LevelImage& map) {
    LevelFileName file;
    return Redo(map, file);
  }

  // Enabled states of the Undo and Redo menu items.
  bool undoEnabled() const { return CheckpointCount > 0; }
  bool redoEnabled() const { return UndoCount > 0; }

  std::int16_t checkpointNumber() const { return CheckpointNumber; }
  std::int16_t checkpointCount() const { return CheckpointCount; }
  std::int16_t undoCount() const { return UndoCount; }
  const std::string& lastCheckpointType() const { return LastCheckpointType; }
  const LevelImage& slot(int index) const { return Checkpoints[static_cast<std::size_t>(index % kSlots)]; }
  // The slot that the last non-"Move" push just filled: the image from before the command.
  const LevelImage& lastPushed() const { return slot((CheckpointNumber + kSlots - 1) % kSlots); }
  // True when a slot holds an image of the file.
  bool holdsFile(const LevelFileName& file) const;

 private:
  std::array<LevelImage, kSlots> Checkpoints;
  std::array<LevelFileName, kSlots> files_;
  std::int16_t CheckpointNumber = 0;
  std::int16_t CheckpointCount = 0;
  std::int16_t UndoCount = 0;
  std::string LastCheckpointType;
};

}  // namespace tellurin
