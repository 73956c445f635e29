/*
 * Keeps the undo history as a circle of image and file-name pairs, with CheckpointNumber as the
 * next slot to fill. Undo steps that index back and Redo steps it forward, while the two counts
 * limit how far each may go.
 */
#include "level/CheckpointRing.h"

#include <algorithm>

namespace tellurin {

void CheckpointRing::PushCheckpoint(std::string_view label, const LevelImage& map, const LevelFileName& file) {
  // A run of moves shares the checkpoint taken before its first move.
  if (LastCheckpointType == "Move" && label == "Move") return;
  LastCheckpointType = std::string(label);
  Checkpoints[static_cast<std::size_t>(CheckpointNumber)] = map;
  files_[static_cast<std::size_t>(CheckpointNumber)] = file;
  // The first undo of a series only parks the current image for redo.
  if (label == "Undo") return;
  CheckpointNumber = static_cast<std::int16_t>((CheckpointNumber + 1) % kSlots);
  // Stops at nine, one below the slot count, so the slot at CheckpointNumber stays free for the
  // image that the first undo parks.
  if (CheckpointCount < kMaxUndo) ++CheckpointCount;
  UndoCount = 0;
}

bool CheckpointRing::Undo(LevelImage& map, LevelFileName& file) {
  if (!undoEnabled()) return false;
  if (UndoCount == 0) PushCheckpoint("Undo", map, file);
  // Adding kSlots - 1 steps back without a negative remainder: from slot 0, (0 + 9) % 10 gives 9.
  CheckpointNumber = static_cast<std::int16_t>((CheckpointNumber + kSlots - 1) % kSlots);
  map = Checkpoints[static_cast<std::size_t>(CheckpointNumber)];
  file = files_[static_cast<std::size_t>(CheckpointNumber)];
  --CheckpointCount;
  ++UndoCount;
  return true;
}

bool CheckpointRing::Redo(LevelImage& map, LevelFileName& file) {
  if (!redoEnabled()) return false;
  CheckpointNumber = static_cast<std::int16_t>((CheckpointNumber + 1) % kSlots);
  if (CheckpointCount < kMaxUndo) ++CheckpointCount;
  map = Checkpoints[static_cast<std::size_t>(CheckpointNumber)];
  file = files_[static_cast<std::size_t>(CheckpointNumber)];
  --UndoCount;
  return true;
}

bool CheckpointRing::holdsFile(const LevelFileName& file) const {
  return std::find(files_.begin(), files_.end(), file) != files_.end();
}

}  // namespace tellurin
