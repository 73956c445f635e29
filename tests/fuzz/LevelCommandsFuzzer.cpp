// Runs arbitrary levels through arbitrary sequences of the editing commands
// and checks after every command what must hold for any level:
//  - the bytes that no command owns (32,768..81,986 and the 150 bytes after
//    the object table) are exactly those of the input;
//  - a refused Mirror leaves the whole image as it was; a Mirror that wrote
//    the objects reports the counts it should and leaves every slot after the
//    last written one all zero;
//  - an Undo directly followed by a Redo (or the other way round) gives back
//    the image from before the pair;
//  - a saved level is exactly one level long (plus any longer file's tail,
//    kept as it was) and reads back byte for byte;
//  - views, readouts and picture export never fail or touch the image.
// Checkpoints are taken with the labels the editor uses, so merged moves and
// the first-undo checkpoint are exercised as in the window.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzInput.h"
#include "adjust/Move.h"
#include "adjust/Rotate.h"
#include "level/CheckpointRing.h"
#include "level/LevelFile.h"
#include "level/LevelImage.h"
#include "preview/Raster.h"
#include "preview/RasterFile.h"
#include "preview/Readout.h"
#include "preview/Views.h"
#include "symmetry/Mirror.h"
#include "symmetry/Transforms.h"

namespace tellurin::fuzz {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* command, const std::string& what) {
  std::fprintf(stderr, "\n*** after %s: %s\n", command, what.c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(condition, command, what) \
  do {                                       \
    if (!(condition)) Fail(command, what);   \
  } while (0)

// A private folder for saved levels and pictures, removed when the run ends.
fs::path& WorkFolder() {
  static fs::path folder;
  return folder;
}

void RemoveWorkFolder() {
  std::error_code ignored;
  if (!WorkFolder().empty()) fs::remove_all(WorkFolder(), ignored);
}

void MakeWorkFolder() {
  // A memory-backed folder keeps the syncs of every save cheap.
  std::string base = "/tmp";
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) {
    base = tmp;
  } else if (::access("/dev/shm", W_OK | X_OK) == 0) {
    base = "/dev/shm";
  }
  std::string pattern = base + "/tellurin-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  WorkFolder() = pattern;
  std::atexit(RemoveWorkFolder);
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::error_code ec;
  std::vector<std::uint8_t> bytes(fs::file_size(path, ec));
  if (ec) return {};
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  return bytes;
}

void WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
}

bool SameBytes(const LevelImage& a, const LevelImage& b, std::size_t from, std::size_t to) {
  return std::memcmp(a.bytes().data() + from, b.bytes().data() + from, to - from) == 0;
}

// Reads the command script one byte at a time; past its end every byte is 0.
class Script {
 public:
  explicit Script(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Everything one input works on: the editor's state, minus the window. One
// session serves every input; Start() gives it the state of a fresh editor.
// Its images are kept between inputs only because fresh large allocations
// (page faults under the sanitizers) would cost more than the commands.
struct Session {
  LevelImage map;
  LevelImage original;  // the level as the input gave it
  CheckpointRing ring;
  Raster north;
  Raster south;
  bool viewsDrawn = false;
  std::optional<fs::path> savedLevel;  // the last level saved, for Open

  // The step before this one, when it was a successful Undo or Redo, and the image before it.
  Command lastStep = kCommandCount;
  LevelImage beforeLastStep;
  LevelImage scratch;

  void Start(std::span<const std::uint8_t> level) {
    std::fill(map.bytes().begin(), map.bytes().end(), std::uint8_t{0});
    std::copy(level.begin(), level.end(), map.bytes().begin());
    original = map;
    ring = CheckpointRing();
    viewsDrawn = false;
    savedLevel.reset();
    lastStep = kCommandCount;
  }
};

void CheckUntouchedRegions(const Session& s, const char* command) {
  FUZZ_CHECK(SameBytes(s.map, s.original, kHeightMapSize, kObjectTableStart), command,
             "bytes 32,768..81,986 changed");
  FUZZ_CHECK(SameBytes(s.map, s.original, kObjectTableEnd, kLevelSize), command,
             "the bytes after the object table changed");
}

void DoMirror(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  const std::uint8_t b = script.next();
  const std::uint8_t c = script.next();
  MirrorOptions options;
  options.mode = a & 7;  // 6 and 7 name no mode and must be refused
  options.land = (a & 0x10) == 0;
  options.objects = (a & 0x20) == 0;
  for (int owner = 0; owner < 4; ++owner) options.owners[owner] = static_cast<std::uint8_t>((b >> (2 * owner)) & 3);
  if (c >= 4) options.owners[c & 3] = c;  // a group with no button selected

  s.ring.PushCheckpoint("Symmetry", s.map);
  const LevelImage& before = s.ring.lastPushed();
  const MirrorResult result = MirrorLevel(s.map, options);

  if (options.mode >= kModeCount) {
    FUZZ_CHECK(!result.ok, "Mirror", "an unknown mode was accepted");
  }
  if (!result.ok) {
    FUZZ_CHECK(s.map == before, "Mirror", "a refused mirror changed the level: " + result.error);
    FUZZ_CHECK(!result.error.empty(), "Mirror", "a refused mirror gave no reason");
    return;
  }
  if (!options.objects) {
    FUZZ_CHECK(SameBytes(s.map, before, kObjectTableStart, kObjectTableEnd), "Mirror",
               "the object table changed with objects off");
    return;
  }
  const int kept = CountKeptObjects(before, options.mode);
  FUZZ_CHECK(result.kept == kept, "Mirror", "kept " + std::to_string(result.kept) + ", expected " + std::to_string(kept));
  FUZZ_CHECK(result.written == RecordsNeeded(options.mode, kept) && result.written <= kSlotCount, "Mirror",
             "wrote " + std::to_string(result.written) + " records for " + std::to_string(kept) + " kept");
  const auto table = s.map.objectTable();
  const std::size_t firstFree = kSlotSize * static_cast<std::size_t>(result.written);
  for (std::size_t i = firstFree; i < table.size(); ++i) {
    FUZZ_CHECK(table[i] == 0, "Mirror",
               "slot " + std::to_string(i / kSlotSize) + " after the last written one is not all zero");
  }
  if (!options.land) {
    FUZZ_CHECK(SameBytes(s.map, before, 0, kHeightMapSize), "Mirror", "the land changed with land off");
  }
}

void DoRotate(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  RotateOptions options;
  options.land = (a & 1) == 0;
  options.objects = (a & 2) == 0;
  s.ring.PushCheckpoint("Rotate", s.map);
  RotateLevel(s.map, s.ring.lastPushed(), options);
}

void DoMove(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  const auto direction = static_cast<MoveDirection>(a & 3);
  const int step = (a >> 2) + 1;  // 1..64
  s.ring.PushCheckpoint("Move", s.map);
  MoveLevel(s.map, direction, step);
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
}

void DoRefresh(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  const std::uint8_t x = script.next();
  const std::uint8_t y = script.next();
  ViewOptions options;
  options.lines = (a & 0x08) == 0;
  options.objects = (a & 0x10) == 0;
  options.southView = (a & 0x20) == 0;
  options.highlight = (a & 0x40) == 0;
  s.scratch = s.map;
  RefreshViews(s.map, a & 7, options, s.north, s.south);
  s.viewsDrawn = true;
  // Coordinates reach a little past every edge of the 384 x 384 view.
  const View view = (a & 0x80) ? View::South : View::North;
  const Readout readout = ReadAt(s.map, view, 2 * x - 64, 2 * y - 64, options.objects);
  FUZZ_CHECK(readout.row >= 0 && readout.row < kMapCells && readout.column >= 0 && readout.column < kMapCells,
             "Refresh", "readout outside the map");
  FUZZ_CHECK(readout.height == s.map.height(readout.row, readout.column), "Refresh", "readout height is wrong");
  if (readout.object) {
    FUZZ_CHECK(readout.object->slot >= 1 && readout.object->slot <= kSlotCount, "Refresh", "readout slot out of range");
    FUZZ_CHECK(!s.map.slot(readout.object->slot - 1).isEmpty(), "Refresh", "readout names an empty slot");
  }
  (void)ReadoutText(readout);
  FUZZ_CHECK(s.map == s.scratch, "Refresh", "drawing changed the level");
}

void DoRender(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  if (!s.viewsDrawn) {
    RefreshViews(s.map, 2, ViewOptions{}, s.north, s.south);
    s.viewsDrawn = true;
  }
  const bool png = (a & 2) != 0;
  const fs::path picture = WorkFolder() / (png ? "view.png" : "view.bmp");
  const FileResult written =
      WriteRasterImage((a & 1) ? s.south : s.north, picture.string(), png ? ImageFormat::Png : ImageFormat::Bmp);
  FUZZ_CHECK(written.ok, "Render", "picture export failed: " + written.reason);
  std::error_code ec;
  FUZZ_CHECK(fs::file_size(picture, ec) > 0 && !ec, "Render", "no picture was written");
  fs::remove(picture, ec);
}

void DoSave(Session& s, Script& script) {
  const std::uint8_t a = script.next();
  // Names with spaces and non-ASCII letters, as users give them.
  const fs::path target = WorkFolder() / ((a & 2) ? "my level \xC3\xA9t\xC3\xA9.DAT" : "LEVL0001.DAT");
  std::error_code ec;
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(WorkFolder(), ec)) leftovers.push_back(entry.path());
  for (const fs::path& old : leftovers) fs::remove(old, ec);
  std::vector<std::uint8_t> tail;
  if (a & 1) {
    // A longer file keeps its bytes past the level.
    std::vector<std::uint8_t> longer(kLevelSize + 1 + (a >> 2), 0);
    for (std::size_t i = kLevelSize; i < longer.size(); ++i) longer[i] = static_cast<std::uint8_t>(i * 7 + a);
    tail.assign(longer.begin() + static_cast<std::ptrdiff_t>(kLevelSize), longer.end());
    WriteFileBytes(target, longer);
  }

  const FileResult saved = SaveLevelFile(target.string(), s.map);
  FUZZ_CHECK(saved.ok, "Save", "save failed: " + saved.reason);
  const std::vector<std::uint8_t> written = FileBytes(target);
  FUZZ_CHECK(written.size() == kLevelSize + tail.size(), "Save",
             "the file is " + std::to_string(written.size()) + " bytes long");
  FUZZ_CHECK(std::equal(tail.begin(), tail.end(), written.begin() + static_cast<std::ptrdiff_t>(kLevelSize)), "Save",
             "the longer file's tail changed");

  const FileResult read = ReadLevelFile(target.string(), s.scratch);
  FUZZ_CHECK(read.ok, "Save", "the saved level cannot be read: " + read.reason);
  FUZZ_CHECK(s.scratch == s.map, "Save", "the saved level reads back different");
  FUZZ_CHECK(fs::is_regular_file(target) && std::distance(fs::directory_iterator(WorkFolder()), {}) == 1, "Save",
             "the folder holds more than the saved level");
  s.savedLevel = target;
}

void DoOpen(Session& s) {
  s.ring.PushCheckpoint("Open", s.map);
  if (!s.savedLevel) return;  // a cancelled dialog
  const FileResult read = ReadLevelFile(s.savedLevel->string(), s.map);
  FUZZ_CHECK(read.ok, "Open", "the saved level cannot be opened: " + read.reason);
}

const char* CommandName(Command command) {
  static const char* const kNames[] = {"Mirror", "Rotate", "Move", "Undo", "Redo", "Refresh", "Render", "Save", "Open"};
  return kNames[command];
}

// Long scripts add little that shorter ones do not reach, and cost time.
constexpr int kMaxCommands = 48;

void Run(const std::uint8_t* data, std::size_t size) {
  static Session s;
  const FuzzInput input = SplitInput(data, size);
  s.Start(input.level);

  Script script(input.script);
  for (int commands = 0; commands < kMaxCommands && !script.done(); ++commands) {
    const auto command = static_cast<Command>(script.next() % kCommandCount);
    switch (command) {
      case kMirror: DoMirror(s, script); break;
      case kRotate: DoRotate(s, script); break;
      case kMove: DoMove(s, script); break;
      case kUndo:
      case kRedo: DoUndoOrRedo(s, command); break;
      case kRefresh: DoRefresh(s, script); break;
      case kRender: DoRender(s, script); break;
      case kSave: DoSave(s, script); break;
      case kOpen: DoOpen(s); break;
      case kCommandCount: break;
    }
    // Only a step directly after its opposite is checked against it.
    if (command != kUndo && command != kRedo) s.lastStep = kCommandCount;
    CheckUntouchedRegions(s, CommandName(command));
  }
}

}  // namespace
}  // namespace tellurin::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tellurin::fuzz::MakeWorkFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tellurin::fuzz::Run(data, size);
  return 0;
}
