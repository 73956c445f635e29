#include "level/CheckpointRing.h"

namespace tellurin {

void CheckpointRing::PushCheckpoint(std::string_view label, const LevelImage& map) {
  // A run of moves shares the checkpoint taken before its first move.
  if (LastCheckpointType == "Move" && label == "Move") return;
  LastCheckpointType = std::string(label);
  Checkpoints[static_cast<std::size_t>(CheckpointNumber)] = map;
  // The first undo of a series only parks the current image for redo.
  if (label == "Undo") return;
  CheckpointNumber = static_cast<std::int16_t>((CheckpointNumber + 1) % kSlots);
  if (CheckpointCount < kMaxUndo) ++CheckpointCount;
  UndoCount = 0;
}

bool CheckpointRing::Undo(LevelImage& map) {
  if (!undoEnabled()) return false;
  if (UndoCount == 0) PushCheckpoint("Undo", map);
  CheckpointNumber = static_cast<std::int16_t>((CheckpointNumber + kSlots - 1) % kSlots);
  map = Checkpoints[static_cast<std::size_t>(CheckpointNumber)];
  --CheckpointCount;
  ++UndoCount;
  return true;
}

bool CheckpointRing::Redo(LevelImage& map) {
  if (!redoEnabled()) return false;
  CheckpointNumber = static_cast<std::int16_t>((CheckpointNumber + 1) % kSlots);
  if (CheckpointCount < kMaxUndo) ++CheckpointCount;
  map = Checkpoints[static_cast<std::size_t>(CheckpointNumber)];
  --UndoCount;
  return true;
}

}  // namespace tellurin
