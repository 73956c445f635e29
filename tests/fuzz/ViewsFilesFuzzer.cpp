// Runs arbitrary levels through arbitrary sequences of the commands that
// draw, read and write rather than edit: repainting the views and reading the
// cursor, picture export, Save and Open. Checks after every command:
//  - views, readouts and picture export never fail or touch the image, and a
//    readout names a cell of the map, its height and only an object in use;
//  - a saved level is exactly one level long (plus any longer file's tail,
//    kept as it was), reads back byte for byte and leaves nothing else in
//    its folder; Open reads it back;
//  - the bytes that no command owns are exactly those of the input.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "level/LevelFile.h"
#include "level/LevelImage.h"
#include "preview/Raster.h"
#include "preview/RasterFile.h"
#include "preview/Readout.h"
#include "preview/Views.h"

namespace tellurin::fuzz {
namespace {

namespace fs = std::filesystem;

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

enum Command : std::uint8_t {
  kRefresh = 0,  // args: mode and view options, readout x, readout y
  kRender = 1,   // args: view and format
  kSave = 2,     // args: whether the target exists and is longer, its name
  kOpen = 3,     // reads the last saved level back, as Open does
  kCommandCount = 4,
};

struct Session {
  LevelImage map;
  LevelImage original;  // the level as the input gave it
  Raster north;
  Raster south;
  bool viewsDrawn = false;
  std::optional<fs::path> savedLevel;  // the last level saved, for Open
  LevelImage scratch;

  void Start(std::span<const std::uint8_t> description) {
    BuildLevel(description, map);
    original = map;
    viewsDrawn = false;
    savedLevel.reset();
  }
};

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
  RefreshViews(s.map, (a & 7) % kModeCount, options, s.north, s.south);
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
  if (!s.savedLevel) return;  // a cancelled dialog
  const FileResult read = ReadLevelFile(s.savedLevel->string(), s.map);
  FUZZ_CHECK(read.ok, "Open", "the saved level cannot be opened: " + read.reason);
}

const char* CommandName(Command command) {
  static const char* const kNames[] = {"Refresh", "Render", "Save", "Open"};
  return kNames[command];
}

// Picture export and Save go through the file system and cost far more than
// the rest; a few commands an input keep the runs quick.
constexpr int kMaxCommands = 4;

void Run(const std::uint8_t* data, std::size_t size) {
  static Session s;
  const FuzzInput input = SplitInput(data, size);
  s.Start(input.level);

  Script script(input.script);
  for (int commands = 0; commands < kMaxCommands && !script.done(); ++commands) {
    const auto command = static_cast<Command>(script.next() % kCommandCount);
    switch (command) {
      case kRefresh:
        DoRefresh(s, script);
        break;
      case kRender:
        DoRender(s, script);
        break;
      case kSave:
        DoSave(s, script);
        break;
      case kOpen:
        DoOpen(s);
        break;
      case kCommandCount:
        break;
    }
    CheckOwnerlessBytes(s.map, s.original, CommandName(command));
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
