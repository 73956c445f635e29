// Runs arbitrary levels through arbitrary sequences of the edits (Mirror,
// Turn, Rotate, the moves, opening a level) mixed with Undo and Redo, each
// edit after its checkpoint with the label the editor uses, so that merged
// moves and the first-undo checkpoint are exercised as in the window. Checks:
//  - the bytes that no command owns are exactly those of the input;
//  - a refused Mirror or Turn leaves the whole image as it was;
//  - an Undo directly followed by a Redo (or the other way round) gives back
//    the image from before the pair; a refused step changes nothing; Undo and
//    Redo run exactly when they are enabled; never more than nine steps wait;
//  - land that a Turn made symmetric stays so under Rotate: after a four-way
//    Turn, Rotate leaves the land as it was; after a two-way one, the land
//    keeps its half-turn symmetry (two Rotates give it back).
// What each edit writes is checked in symmetry_fuzzer and the unit tests.

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "SymmetryCommand.h"
#include "adjust/Move.h"
#include "adjust/Rotate.h"
#include "level/CheckpointRing.h"
#include "level/LevelImage.h"
#include "symmetry/Mirror.h"

namespace tellurin::fuzz {
namespace {

enum Command : std::uint8_t {
  kSymmetry = 0,  // args: see ReadSymmetryOptions
  kRotate = 1,    // args: flags
  kMove = 2,      // args: direction and step
  kUndo = 3,
  kRedo = 4,
  kOpen = 5,  // opens the input's level again
  kCommandCount = 6,
};

// Which turn the land is known to be unchanged by, since the last Turn.
enum class LandSymmetry { None, HalfTurn, QuarterTurn };

struct Session {
  LevelImage map;
  LevelImage original;  // the level as the input gave it
  CheckpointRing ring;
  LandSymmetry landSymmetry = LandSymmetry::None;

  // The step before this one, when it was a successful Undo or Redo, and the image before it.
  Command lastStep = kCommandCount;
  LevelImage beforeLastStep;
  LevelImage scratch;

  void Start(std::span<const std::uint8_t> description) {
    // A fresh ring by copying an empty one: assigning a new one would
    // allocate and free ten images for every input.
    static const CheckpointRing kEmptyRing;
    BuildLevel(description, map);
    original = map;
    ring = kEmptyRing;
    landSymmetry = LandSymmetry::None;
    lastStep = kCommandCount;
  }
};

FUZZ_NO_COVERAGE bool LandHalfTurnSymmetric(const LevelImage& map) {
  const Land land(map);
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      if (land(r, c) != land(127 - r, 127 - c)) return false;
  return true;
}

void DoSymmetry(Session& s, Script& script) {
  const MirrorOptions options = ReadSymmetryOptions(script);
  const char* name = CommandName(options);
  s.ring.PushCheckpoint("Symmetry", s.map);
  const LevelImage& before = s.ring.lastPushed();
  const MirrorResult result = MirrorLevel(s.map, options);
  if (!result.ok) {
    FUZZ_CHECK(s.map == before, name, "a refused command changed the level: " + result.error);
    return;
  }
  if (!options.land) return;  // the land, and what is known of it, stays
  if (options.family == SymmetryFamily::Turn) {
    s.landSymmetry = FindSymmetryMode(options.mode)->fourWay ? LandSymmetry::QuarterTurn : LandSymmetry::HalfTurn;
  } else {
    s.landSymmetry = LandSymmetry::None;
  }
}

void DoRotate(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  RotateOptions options;
  options.land = (a & 1) == 0;
  options.objects = (a & 2) == 0;
  s.ring.PushCheckpoint("Rotate", s.map);
  const LevelImage& before = s.ring.lastPushed();
  RotateLevel(s.map, before, options);
  if (!options.land) return;
  if (s.landSymmetry == LandSymmetry::QuarterTurn) {
    FUZZ_CHECK(SameBytes(s.map, before, 0, kHeightMapSize), "Rotate", "the land of a four-way Turn changed");
  } else if (s.landSymmetry == LandSymmetry::HalfTurn) {
    FUZZ_CHECK(LandHalfTurnSymmetric(s.map), "Rotate", "the land of a two-way Turn lost its half-turn symmetry");
  }
}

void DoMove(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  const auto direction = static_cast<MoveDirection>(a & 3);
  const int step = (a >> 2) + 1;  // 1..64
  s.ring.PushCheckpoint("Move", s.map);
  MoveLevel(s.map, direction, step);
  s.landSymmetry = LandSymmetry::None;
}

void DoOpen(Session& s) {
  s.ring.PushCheckpoint("Open", s.map);
  s.map = s.original;
  s.landSymmetry = LandSymmetry::None;
}

// Undo and Redo: each reverses the other when it directly follows it.
void DoUndoOrRedo(Session& s, Command command) {
  const char* name = command == kUndo ? "Undo" : "Redo";
  const bool wasEnabled = command == kUndo ? s.ring.undoEnabled() : s.ring.redoEnabled();
  s.scratch = s.map;
  const bool done = command == kUndo ? s.ring.Undo(s.map) : s.ring.Redo(s.map);
  FUZZ_CHECK(done == wasEnabled, name, "ran while disabled or refused while enabled");
  if (!done) {
    FUZZ_CHECK(s.map == s.scratch, name, "a refused step changed the level");
    s.lastStep = kCommandCount;
    return;
  }
  const Command opposite = command == kUndo ? kRedo : kUndo;
  if (s.lastStep == opposite) {
    FUZZ_CHECK(s.map == s.beforeLastStep, name, "did not give back the level from before the previous step");
  }
  FUZZ_CHECK(s.ring.checkpointCount() + s.ring.undoCount() <= CheckpointRing::kMaxUndo, name,
             "more than nine steps are available");
  s.lastStep = command;
  s.beforeLastStep = std::move(s.scratch);  // exchanges the two buffers
  s.landSymmetry = LandSymmetry::None;
}

const char* CommandName(Command command) {
  static const char* const kNames[] = {"Mirror or Turn", "Rotate", "Move", "Undo", "Redo", "Open"};
  return kNames[command];
}

// Enough to fill the ring of ten checkpoints, go round it and step back
// through it; every command costs at least an image copy.
constexpr int kMaxCommands = 16;

void Run(const std::uint8_t* data, std::size_t size) {
  static Session s;
  const FuzzInput input = SplitInput(data, size);
  s.Start(input.level);

  Script script(input.script);
  for (int commands = 0; commands < kMaxCommands && !script.done(); ++commands) {
    const auto command = static_cast<Command>(script.next() % kCommandCount);
    switch (command) {
      case kSymmetry:
        DoSymmetry(s, script);
        break;
      case kRotate:
        DoRotate(s, script);
        break;
      case kMove:
        DoMove(s, script);
        break;
      case kUndo:
      case kRedo:
        DoUndoOrRedo(s, command);
        break;
      case kOpen:
        DoOpen(s);
        break;
      case kCommandCount:
        break;
    }
    // Only a step directly after its opposite is checked against it.
    if (command != kUndo && command != kRedo) s.lastStep = kCommandCount;
    CheckOwnerlessBytes(s.map, s.original, CommandName(command));
  }
}

}  // namespace
}  // namespace tellurin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tellurin::fuzz::Run(data, size);
  return 0;
}
