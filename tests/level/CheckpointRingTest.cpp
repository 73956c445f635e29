/*
 * Checks how the undo ring records, merges, steps through and drops level images. A small session
 * keeps the current image beside the ring and hands the ring that image just before each edit
 * replaces it, so a checkpoint holds the state from before its command. Images are numbered, which
 * lets the tests state an expected history as plain integers. Undo and redo write the restored
 * image into the session's map, and the tests compare that map, the counters and the raw slots
 * with traced values. The last test drives the ring directly to follow the file name stored with
 * each image.
 */
#include "level/CheckpointRing.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelImage.h"

namespace tellurin {
namespace {

// Image number k: distinct from every other number and from the all-zero slots.
LevelImage numbered(int k) {
  // The height k + 1 keeps image 0 from having a zero there, and the marker in the last byte makes
  // a copy into a zeroed slot that stops short of the end match no number.
  LevelImage image;
  image.setHeight(0, 0, static_cast<std::uint16_t>(k + 1));
  image.bytes()[kLevelSize - 1] = 0xEE;
  return image;
}

// The editor's side of the ring: the current image and the commands that change it.
struct Session {
  CheckpointRing ring;
  LevelImage map = numbered(0);

  // The push must come before the map changes: edit("Rotate", 1) on a new session records image 0
  // and leaves image 1 current.
  void edit(const std::string& label, int next) {
    ring.PushCheckpoint(label, map);
    map = numbered(next);
  }
  // Copies every slot, so a later ring call can be checked for writes to slots it should leave
  // alone.
  std::array<LevelImage, CheckpointRing::kSlots> slots() const {
    std::array<LevelImage, CheckpointRing::kSlots> out;
    for (int i = 0; i < CheckpointRing::kSlots; ++i) out[static_cast<std::size_t>(i)] = ring.slot(i);
    return out;
  }
};

// Which image number `image` is, or -1 for none of the first fifty.
int numberOf(const LevelImage& image) {
  // Whole images are compared, so one wrong byte gives -1 rather than the nearest number. Tests
  // must stay below image 50.
  for (int k = 0; k < 50; ++k) {
    if (image == numbered(k)) return k;
  }
  return -1;
}

enum class Action { Rotate, Mirror, Undo, Redo };

TEST(CheckpointRing, StepsThroughRotateMirrorTwoUndosAndTwoRedos) {
  struct Step {
    const char* name;
    Action action;
    int slotWritten;  // -1: no slot changes
    int slotImage;    // image number the written slot holds
    // Expected checkpointNumber(), checkpointCount() and undoCount() after the action.
    int n, c, u;
    int mapImage;
    bool undoOn, redoOn;
  };
  // The first undo stores image 2 in slot 2 before it restores image 1 from slot 1; without that
  // the last redo would have nothing to return to. The later steps only move through stored
  // images, hence slotWritten -1.
  const Step steps[] = {
      {"rotate", Action::Rotate, 0, 0, 1, 1, 0, 1, true, false},
      {"mirror", Action::Mirror, 1, 1, 2, 2, 0, 2, true, false},
      {"undo", Action::Undo, 2, 2, 1, 1, 1, 1, true, true},
      {"undo", Action::Undo, -1, -1, 0, 0, 2, 0, false, true},
      {"redo", Action::Redo, -1, -1, 1, 1, 1, 1, true, true},
      {"redo", Action::Redo, -1, -1, 2, 2, 0, 2, true, false},
  };

  Session s;
  EXPECT_FALSE(s.ring.undoEnabled());
  EXPECT_FALSE(s.ring.redoEnabled());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const auto before = s.slots();
    switch (step.action) {
      case Action::Rotate:
        s.edit("Rotate", 1);
        break;
      case Action::Mirror:
        s.edit("Symmetry", 2);
        break;
      case Action::Undo:
        EXPECT_TRUE(s.ring.Undo(s.map));
        break;
      case Action::Redo:
        EXPECT_TRUE(s.ring.Redo(s.map));
        break;
    }
    // With slotWritten -1 no index matches, so all slots must equal the snapshot.
    for (int i = 0; i < CheckpointRing::kSlots; ++i) {
      if (i == step.slotWritten) {
        EXPECT_EQ(numberOf(s.ring.slot(i)), step.slotImage) << "slot " << i;
      } else {
        EXPECT_TRUE(s.ring.slot(i) == before[static_cast<std::size_t>(i)]) << "slot " << i << " changed";
      }
    }
    EXPECT_EQ(s.ring.checkpointNumber(), step.n);
    EXPECT_EQ(s.ring.checkpointCount(), step.c);
    EXPECT_EQ(s.ring.undoCount(), step.u);
    EXPECT_EQ(numberOf(s.map), step.mapImage);
    EXPECT_EQ(s.ring.undoEnabled(), step.undoOn);
    EXPECT_EQ(s.ring.redoEnabled(), step.redoOn);
  }
}

// The first move records image 1 and the next two add nothing, so images 2 and 3 are never stored
// and undo goes from 4 straight to 1.
TEST(CheckpointRing, ConsecutiveMovesShareOneCheckpoint) {
  Session s;
  s.edit("Rotate", 1);
  s.edit("Move", 2);
  s.edit("Move", 3);
  s.edit("Move", 4);
  EXPECT_EQ(s.ring.checkpointCount(), 2);

  ASSERT_TRUE(s.ring.Undo(s.map));
  EXPECT_EQ(numberOf(s.map), 1) << "one undo reverses the whole run of moves";
  ASSERT_TRUE(s.ring.Undo(s.map));
  EXPECT_EQ(numberOf(s.map), 0) << "the next undo reverses the edit before the moves";
  EXPECT_FALSE(s.ring.undoEnabled());
}

TEST(CheckpointRing, OnlyDirectlyRepeatedMovesMerge) {
  Session s;
  s.edit("Move", 1);
  s.edit("Rotate", 2);
  s.edit("Move", 3);
  EXPECT_EQ(s.ring.checkpointCount(), 3);
  for (int expected : {2, 1, 0}) {
    ASSERT_TRUE(s.ring.Undo(s.map));
    EXPECT_EQ(numberOf(s.map), expected);
  }
}

// After the undo the newest checkpoint left to undo is the first move's, so matching on its label
// alone would merge the new move into it. The count must instead go from 1 to 2, or from 2 to 3
// after the redo.
TEST(CheckpointRing, MoveAfterUndoOrRedoRecordsANewCheckpoint) {
  for (const bool afterRedo : {false, true}) {
    SCOPED_TRACE(afterRedo ? "after redo" : "after undo");
    Session s;
    s.edit("Move", 1);
    s.edit("Rotate", 2);
    ASSERT_TRUE(s.ring.Undo(s.map));
    if (afterRedo) {
      ASSERT_TRUE(s.ring.Redo(s.map));
    }
    const int before = numberOf(s.map);
    const int countBefore = s.ring.checkpointCount();

    s.edit("Move", 7);
    EXPECT_EQ(s.ring.checkpointCount(), countBefore + 1);
    EXPECT_FALSE(s.ring.redoEnabled());
    ASSERT_TRUE(s.ring.Undo(s.map));
    EXPECT_EQ(numberOf(s.map), before) << "the move is undone on its own";
  }
}

TEST(CheckpointRing, TwelveEditsAllowNineUndosAndNineRedos) {
  Session s;
  // Neither label is "Move", so all twelve edits get their own checkpoint.
  for (int k = 1; k <= 12; ++k) s.edit(k % 2 ? "Rotate" : "Symmetry", k);

  int undos = 0;
  while (s.ring.undoEnabled()) {
    ASSERT_TRUE(s.ring.Undo(s.map));
    ++undos;
    // Undo and redo steps share one budget of nine: each undo turns a checkpoint into a redo step.
    EXPECT_LE(s.ring.checkpointCount() + s.ring.undoCount(), 9);
    ASSERT_LE(undos, 20) << "undo never becomes disabled";
  }
  EXPECT_EQ(undos, 9);
  EXPECT_EQ(numberOf(s.map), 3) << "nine steps back from the image after the twelfth edit";
  // A refused undo must return false and leave the caller's image as it was.
  LevelImage unchanged = s.map;
  EXPECT_FALSE(s.ring.Undo(s.map));
  EXPECT_TRUE(s.map == unchanged);

  for (int expected = 4; expected <= 12; ++expected) {
    ASSERT_TRUE(s.ring.redoEnabled());
    ASSERT_TRUE(s.ring.Redo(s.map));
    EXPECT_EQ(numberOf(s.map), expected);
    EXPECT_LE(s.ring.checkpointCount() + s.ring.undoCount(), 9);
  }
  EXPECT_FALSE(s.ring.redoEnabled());
  unchanged = s.map;
  EXPECT_FALSE(s.ring.Redo(s.map));
  EXPECT_TRUE(s.map == unchanged);
}

TEST(CheckpointRing, EditAfterUndoDropsTheUndoneImages) {
  Session s;
  s.edit("Rotate", 1);
  s.edit("Symmetry", 2);
  ASSERT_TRUE(s.ring.Undo(s.map));  // back to 1; 2 could be redone
  s.edit("Rotate", 3);
  EXPECT_FALSE(s.ring.redoEnabled());
  EXPECT_FALSE(s.ring.Redo(s.map));
  EXPECT_EQ(numberOf(s.map), 3);

  // Walk the whole history both ways: image 2 is gone for good.
  std::vector<int> seen;
  while (s.ring.Undo(s.map)) seen.push_back(numberOf(s.map));
  while (s.ring.Redo(s.map)) seen.push_back(numberOf(s.map));
  // From image 3, two undos give 1 and 0, then two redos give 1 and 3.
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 3}));
}

// The four edits fill slots 0 to 3 with images 0 to 3, so the first undo has slot 4 for image 4.
// The steps after it restore images 2, 1, 2 and 1 without writing.
TEST(CheckpointRing, OnlyTheFirstUndoOfASeriesWritesASlot) {
  Session s;
  for (int k = 1; k <= 4; ++k) s.edit("Rotate", k);
  const auto beforeFirst = s.slots();
  ASSERT_TRUE(s.ring.Undo(s.map));
  EXPECT_EQ(s.ring.lastCheckpointType(), "Undo");
  EXPECT_EQ(numberOf(s.ring.slot(4)), 4) << "the first undo parks the current image";
  // Shows that slot 4 did not already hold this image before the undo.
  EXPECT_TRUE(s.ring.slot(4) != beforeFirst[4]);

  const auto afterFirst = s.slots();
  ASSERT_TRUE(s.ring.Undo(s.map));
  ASSERT_TRUE(s.ring.Undo(s.map));
  ASSERT_TRUE(s.ring.Redo(s.map));
  ASSERT_TRUE(s.ring.Undo(s.map));  // still the same series: redo steps remain
  for (int i = 0; i < CheckpointRing::kSlots; ++i) {
    EXPECT_TRUE(s.ring.slot(i) == afterFirst[static_cast<std::size_t>(i)]) << "slot " << i;
  }
}

TEST(CheckpointRing, UndoAndRedoDoNothingWhenNotAvailable) {
  Session s;
  const auto slotsBefore = s.slots();
  EXPECT_FALSE(s.ring.Undo(s.map));
  EXPECT_FALSE(s.ring.Redo(s.map));
  EXPECT_EQ(numberOf(s.map), 0);
  EXPECT_EQ(s.ring.checkpointNumber(), 0);
  EXPECT_EQ(s.ring.checkpointCount(), 0);
  EXPECT_EQ(s.ring.undoCount(), 0);
  EXPECT_EQ(s.ring.lastCheckpointType(), "");
  for (int i = 0; i < CheckpointRing::kSlots; ++i)
    EXPECT_TRUE(s.ring.slot(i) == slotsBefore[static_cast<std::size_t>(i)]);
}

TEST(CheckpointRing, LastPushedHoldsTheImageFromBeforeTheCommand) {
  // Rotate reads its source from there, also once the ring has wrapped around.
  Session s;
  for (int k = 1; k <= 13; ++k) {
    SCOPED_TRACE(k);
    // Edits 1 and 2 are both "Rotate", yet the second must still be recorded: only repeated moves
    // merge.
    s.edit(k % 3 ? "Rotate" : "Open", k);
    EXPECT_EQ(numberOf(s.ring.lastPushed()), k - 1);
  }
}

// Each image comes back with the file it belonged to, across moves that share
// one checkpoint and across the image parked by the first undo.
TEST(CheckpointRingFiles, UndoAndRedoBringBackEachImagesFile) {
  CheckpointRing ring;
  LevelImage map = numbered(0);
  ring.PushCheckpoint("Open", map, {});  // the start level has no file
  map = numbered(1);
  ring.PushCheckpoint("Move", map, {"A"});
  map = numbered(2);
  ring.PushCheckpoint("Move", map, {"A"});  // merged with the move before
  map = numbered(3);
  const LevelFileName untitledA = LevelFileName::Untitled("A");  // a level named A with no file, not the file A
  ring.PushCheckpoint("Open", map, untitledA);
  map = numbered(4);

  struct Step {
    bool undo;
    int image;
    LevelFileName file;
  };
  // Passed in and out: the first undo stores "B" with image 4, then replaces it with the file of
  // the image it restores.
  LevelFileName file{"B"};
  // Image 2 is absent because the second move merged, so undo goes from 3 to 1.
  for (const Step& step : {Step{true, 3, untitledA}, Step{true, 1, {"A"}}, Step{true, 0, {}}, Step{false, 1, {"A"}},
                           Step{false, 3, untitledA}, Step{false, 4, {"B"}}}) {
    ASSERT_TRUE(step.undo ? ring.Undo(map, file) : ring.Redo(map, file));
    EXPECT_EQ(numberOf(map), step.image);
    EXPECT_EQ(file, step.file);
  }
  // No push named "B"; the ring knows it only from the first undo.
  EXPECT_TRUE(ring.holdsFile({"B"}));
  EXPECT_TRUE(ring.holdsFile(untitledA));
  EXPECT_FALSE(ring.holdsFile({"C"}));
  // Nothing to redo: the file stays as it is.
  EXPECT_FALSE(ring.Redo(map, file));
  EXPECT_EQ(file, LevelFileName{"B"});
}

}  // namespace
}  // namespace tellurin
