// Every core command timed against the memory traffic it cannot avoid:
// copying one level image, or writing both picture rasters.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BenchLevels.h"
#include "ScratchFolder.h"
#include "Summary.h"
#include "adjust/Move.h"
#include "adjust/Rotate.h"
#include "level/CheckpointRing.h"
#include "level/LevelFile.h"
#include "preview/RasterFile.h"
#include "preview/ViewScale.h"
#include "preview/Views.h"
#include "symmetry/Balance.h"
#include "symmetry/Detect.h"
#include "symmetry/Mirror.h"
#include "symmetry/Transforms.h"

namespace tellurin::bench {
namespace {

constexpr const char* kImageFloor = "floor/level_image_copy";
constexpr const char* kRasterFloor = "floor/two_rasters";
// The zooms the views are timed at, in pixels a cell.
constexpr int kZooms[] = {1, 3, 8, 16};
std::string ZoomFloor(int k) { return "floor/two_rasters_k" + std::to_string(k); }
constexpr int kMoveStep = 16;  // the step the window starts with

// ---- Floors ------------------------------------------------------------------

void AddFloors() {
  Add(kImageFloor, Floor("Copy one level image (192,137 bytes, memcpy)", "image copy"), [](benchmark::State& state) {
    const LevelImage from = FullLevel(2);
    LevelImage to;
    TimeEach(
        state, [] {}, [&] { std::memcpy(to.bytes().data(), from.bytes().data(), kLevelSize); });
  });
  Add(kRasterFloor, Floor("Write both rasters (fill one 384 x 384 RGB raster, copy it into the other)", "two rasters"),
      [](benchmark::State& state) {
        Raster north;
        Raster south;
        TimeEach(
            state, [] {},
            [&] {
              std::memset(north.bytes().data(), 0x87, north.bytes().size());
              std::memcpy(south.bytes().data(), north.bytes().data(), north.bytes().size());
            });
      });
  // The same at each zoom of the zoom rows: the pixels a refresh cannot help writing.
  for (const int k : kZooms) {
    const std::string side = std::to_string(128 * k);
    Add(ZoomFloor(k),
        Floor("Write both rasters at " + std::to_string(k) + " pixels a cell (" + side + " x " + side + ")",
              "two rasters at " + std::to_string(k)),
        [k](benchmark::State& state) {
          Raster north = ViewRaster(k);
          Raster south = ViewRaster(k);
          TimeEach(
              state, [] {},
              [&] {
                std::memset(north.bytes().data(), 0x87, north.bytes().size());
                std::memcpy(south.bytes().data(), north.bytes().data(), north.bytes().size());
              });
        });
  }
}

// ---- Checkpoints ---------------------------------------------------------------

void AddCheckpoints() {
  Add("checkpoint/push", Against("PushCheckpoint", kImageFloor), [](benchmark::State& state) {
    const LevelImage map = FullLevel(2);
    CheckpointRing ring;
    TimeEach(
        state, [] {}, [&] { ring.PushCheckpoint("Symmetry", map); });
  });
  // The first undo after an edit also parks the current image for redo.
  Add("checkpoint/undo", Against("Undo (first of a series: parks the image, then restores)", kImageFloor),
      [](benchmark::State& state) {
        LevelImage map = FullLevel(2);
        CheckpointRing ring;
        TimeEach(
            state, [&] { ring.PushCheckpoint("Symmetry", map); }, [&] { ring.Undo(map); });
      });
  Add("checkpoint/redo", Against("Redo", kImageFloor), [](benchmark::State& state) {
    LevelImage map = FullLevel(2);
    CheckpointRing ring;
    TimeEach(
        state,
        [&] {
          ring.PushCheckpoint("Symmetry", map);
          ring.Undo(map);
        },
        [&] { ring.Redo(map); });
  });
}

// ---- Edits ---------------------------------------------------------------------

using Change = std::function<void(LevelImage&, const CheckpointRing&)>;

// One edit as the editor runs it, its checkpoint first, each time on a fresh
// copy of the next of `levels`. A move would merge its checkpoint into the
// previous move's, so an untimed edit of another kind goes before each one.
void AddEdit(const std::string& name, const std::string& what, const std::vector<LevelImage>& levels, const char* label,
             Change change) {
  Add(name, Against(what, kImageFloor), [levels, label, change](benchmark::State& state) {
    LevelImage map;
    CheckpointRing ring;
    const bool move = std::string_view(label) == "Move";
    std::size_t next = 0;
    TimeEach(
        state,
        [&] {
          map = levels[next++ % levels.size()];
          if (move) ring.PushCheckpoint("Symmetry", map);
        },
        [&] {
          ring.PushCheckpoint(label, map);
          change(map, ring);
        });
  });
}

// The Mirror or Turn command with the start owners; the level must take up the
// whole table again (where copies would stand on objects on a diagonal line,
// their places stay empty).
Change Symmetrize(SymmetryFamily family, int mode, bool land, bool objects) {
  return [family, mode, land, objects](LevelImage& map, const CheckpointRing&) {
    const MirrorResult result =
        MirrorLevel(map, {.mode = mode, .owners = kStartOwnerMap, .land = land, .objects = objects, .family = family});
    if (!result.ok || (objects && RecordsNeeded(mode, result.kept) != kSlotCount)) {
      std::fprintf(stderr, "%s mode %d did not fill the table\n", FamilyName(family), mode);
      std::abort();
    }
  };
}

// The same rows for both families: land in each mode, objects in each mode
// with a full table, both in mode 2.
void AddSymmetryEdits(SymmetryFamily family) {
  const std::string name = FamilyName(family);                                   // "mirror", "turn"
  const std::string title = family == SymmetryFamily::Turn ? "Turn" : "Mirror";  // as the rows say it
  for (int mode = 0; mode < kModeCount; ++mode) {
    const std::string m = std::to_string(mode);
    AddEdit(name + "_land/mode_" + m, title + " land only, mode " + m, FullLevels(mode, 8, family), "Symmetry",
            Symmetrize(family, mode, true, false));
  }
  for (int mode = 0; mode < kModeCount; ++mode) {
    const std::string m = std::to_string(mode);
    AddEdit(name + "_objects/mode_" + m,
            title + " objects only, mode " + m + ", full table (" + std::to_string(KeptInFullTable(mode)) + " kept)",
            FullLevels(mode, 8, family), "Symmetry", Symmetrize(family, mode, false, true));
  }
  AddEdit(name + "/mode_2", title + " land and objects, mode 2, full table", FullLevels(2, 8, family), "Symmetry",
          Symmetrize(family, 2, true, true));
}

void AddEdits() {
  AddSymmetryEdits(SymmetryFamily::Mirror);
  AddSymmetryEdits(SymmetryFamily::Turn);
  AddEdit("rotate", "Rotate 90° clockwise, land and objects, full table", FullLevels(2), "Rotate",
          [](LevelImage& map, const CheckpointRing& ring) { RotateLevel(map, ring.lastPushed(), {}); });

  const struct {
    const char* name;
    MoveDirection direction;
  } moves[] = {{"up", MoveDirection::Up},
               {"down", MoveDirection::Down},
               {"left", MoveDirection::Left},
               {"right", MoveDirection::Right}};
  for (const auto& move : moves) {
    const MoveDirection direction = move.direction;
    AddEdit(std::string("move/") + move.name,
            std::string("Move ") + move.name + " by " + std::to_string(kMoveStep) + " cells, full table", FullLevels(2),
            "Move", [direction](LevelImage& map, const CheckpointRing&) { MoveLevel(map, direction, kMoveStep); });
  }
}

// ---- Views ---------------------------------------------------------------------

// RefreshViews on the eight busy levels of a mode in turn, with some options.
void AddRefresh(const char* name, const char* label, int mode, ViewOptions options) {
  Add(name, Against(label, kRasterFloor), [mode, options](benchmark::State& state) {
    const std::vector<LevelImage> levels = FullLevels(mode);
    std::size_t next = 0;
    LevelImage map;
    Raster north;
    Raster south;
    TimeEach(
        state, [&] { map = levels[next++ % levels.size()]; }, [&] { RefreshViews(map, mode, options, north, south); });
  });
}

void AddViews() {
  AddRefresh("refresh/mode_2_all_options", "RefreshViews, mode 2, all four options, 2000 objects", 2, ViewOptions{});
  AddRefresh("refresh/mode_5_no_objects", "RefreshViews, mode 5, without objects", 5,
             {.lines = true, .objects = false, .southView = true, .highlight = true});
  AddRefresh("refresh/mode_2_with_paths", "RefreshViews, mode 2, all options and Show Paths, 2000 objects", 2,
             {.paths = true});
  // Both views drawn at each zoom, against writing as many pixels.
  for (const int k : kZooms) {
    Add("refresh/zoom_" + std::to_string(k),
        Against("RefreshViews, mode 2, all four options, 2000 objects, at " + std::to_string(k) + " pixels a cell",
                ZoomFloor(k)),
        [k](benchmark::State& state) {
          const std::vector<LevelImage> levels = FullLevels(2);
          std::size_t next = 0;
          LevelImage map;
          Raster north = ViewRaster(k);
          Raster south = ViewRaster(k);
          TimeEach(
              state, [&] { map = levels[next++ % levels.size()]; },
              [&] { RefreshViews(map, 2, ViewOptions{}, north, south); });
        });
  }
}

// ---- Balance -------------------------------------------------------------------

constexpr double kBalanceLimitMs = 5.0;  // so that the window can redo it after every click

// Owned objects on a single row of the map: every column holds objects, and
// from the rows far away every column is about as near as any other, the
// hardest case for the nearest-owner search.
LevelImage ObjectsOnOneRow() {
  LevelImage level = FullLevel(2);
  for (int s = 0; s < kSlotCount; ++s) {
    ObjectRecord record = level.slot(s);
    if (record.isEmpty()) continue;
    record.setPosX(static_cast<std::uint8_t>(s % 256));
    record.setPosY(0);
  }
  return level;
}

// 256 player objects on the rising diagonal and 1,744 neutral ones: far from
// the line every column is about as near as any other, for land and objects.
LevelImage PlayersOnADiagonal() {
  LevelImage level = FullLevel(2);
  for (int s = 0; s < kSlotCount; ++s) {
    ObjectRecord record = level.slot(s);
    record.bytes()[field::Subtype] = 1;
    record.bytes()[field::Type] = 1;
    if (s < 256) {
      record.setPosX(static_cast<std::uint8_t>(s));
      record.setPosY(static_cast<std::uint8_t>(s));
      record.setOwner(static_cast<std::uint8_t>(s % 4));
    } else {
      record.setPosX(static_cast<std::uint8_t>(s * 37));
      record.setPosY(static_cast<std::uint8_t>(s * 101 / 7));
      record.setOwner(kOwnerNeutral);
    }
  }
  return level;
}

// The land a serpentine of corridors three cells wide between walls of water,
// each wall open at alternate ends: the walks between the players and to the
// neutral objects wind through all of it, the longest walks there can be.
LevelImage WindingCorridors() {
  LevelImage level = FullLevel(2);
  for (int r = 0; r < kMapCells; ++r) {
    const bool wall = r % 4 == 0;
    const int gap = (r / 4) % 2 == 0 ? 0 : kMapCells - 2;
    for (int c = 0; c < kMapCells; ++c) level.setHeight(r, c, wall && (c < gap || c > gap + 1) ? 0 : 300);
  }
  return level;
}

void AddBalance() {
  Add("balance/full_table", Within("Balance report, 2000 objects (a third linked), hilly land", kBalanceLimitMs),
      [](benchmark::State& state) {
        const std::vector<LevelImage> levels = FullLevels(2);
        std::size_t next = 0;
        TimeEach(
            state, [] {}, [&] { benchmark::DoNotOptimize(MeasureBalance(levels[next++ % levels.size()])); });
      });
  Add("balance/objects_on_one_row", Within("Balance report, 2000 objects all on one row", kBalanceLimitMs),
      [](benchmark::State& state) {
        const LevelImage level = ObjectsOnOneRow();
        TimeEach(
            state, [] {}, [&] { benchmark::DoNotOptimize(MeasureBalance(level)); });
      });
  Add("balance/players_on_a_diagonal",
      Within("Balance report, 256 player objects on a diagonal, 1,744 neutral", kBalanceLimitMs),
      [](benchmark::State& state) {
        const LevelImage level = PlayersOnADiagonal();
        TimeEach(
            state, [] {}, [&] { benchmark::DoNotOptimize(MeasureBalance(level)); });
      });
  Add("balance/winding_corridors",
      Within("Balance report, 2000 objects in a serpentine of corridors (the longest walks)", kBalanceLimitMs),
      [](benchmark::State& state) {
        const LevelImage level = WindingCorridors();
        TimeEach(
            state, [] {}, [&] { benchmark::DoNotOptimize(MeasureBalance(level)); });
      });
}

// ---- Detection -----------------------------------------------------------------

struct StackedLayout {
  std::string name;
  std::string what;
  std::function<LevelImage()> make;
};

// 2000 objects on the given spots in turn; every `linkEvery`-th a linked
// record that links to ten objects of the same pile.
LevelImage Stacked(std::span<const Position> spots, int linkEvery) {
  LevelImage level;
  for (int s = 0; s < kSlotCount; ++s) {
    const Position p = spots[static_cast<std::size_t>(s) % spots.size()];
    const bool linked = linkEvery > 0 && s % linkEvery == 0;
    ObjectRecord record = level.slot(s);
    record.bytes()[field::Subtype] = linked ? 6 : 1;
    record.bytes()[field::Type] = linked ? 6 : 1;
    record.setOwner(static_cast<std::uint8_t>(s % 4));
    record.setPosX(p.x);
    record.setPosY(p.y);
    if (linked)
      for (int e = 0; e < field::LinkCount; ++e)
        record.setLinks(e, static_cast<std::uint16_t>((s + static_cast<int>(spots.size()) * (e + 1)) % kSlotCount + 1));
  }
  return level;
}

std::vector<StackedLayout> StackedLayouts() {
  static const Position line[] = {{127, 128}};
  static const Position mirrorPair[] = {{40, 40}, {215, 40}};
  static const Position fourCorners[] = {{40, 40}, {215, 40}, {40, 215}, {215, 215}};
  return {
      {"one_spot", "on one spot of the \\ line", [] { return Stacked(line, 0); }},
      {"mirror_pair", "on a spot and its mirror image", [] { return Stacked(mirrorPair, 0); }},
      {"four_images", "on a spot and its three images", [] { return Stacked(fourCorners, 0); }},
      {"linked_pair", "on a spot and its mirror image, a third linked", [] { return Stacked(mirrorPair, 3); }},
      {"linked_images", "on four images, every one linked", [] { return Stacked(fourCorners, 1); }},
  };
}

constexpr double kDetectLimitMs = 20.0;  // a pack of 1,000 levels in 20 s

void AddDetection() {
  Add("detect/full_table", Within("Detect Symmetry, 2000 objects (a third linked), hilly land", kDetectLimitMs),
      [](benchmark::State& state) {
        const std::vector<LevelImage> levels = FullLevels(2);
        std::size_t next = 0;
        TimeEach(
            state, [] {}, [&] { benchmark::DoNotOptimize(DetectSymmetry(levels[next++ % levels.size()])); });
      });
  Add("detect/mirrored", Within("Detect Symmetry, 2000 objects, a level mirrored in X Both Diagonals", kDetectLimitMs),
      [](benchmark::State& state) {
        LevelImage level = FullLevel(5);
        MirrorLevel(level, {.mode = 5});
        TimeEach(
            state, [] {}, [&] { benchmark::DoNotOptimize(DetectSymmetry(level)); });
      });
  // Objects stacked on a few spots are the worst layouts: every object there
  // matches every copy looked for there, and is compared with every other.
  for (const auto& [name, what, layout] : StackedLayouts())
    Add("detect/stacked_" + name, Within("Detect Symmetry, 2000 objects " + what, kDetectLimitMs),
        [layout](benchmark::State& state) {
          const LevelImage level = layout();
          TimeEach(
              state, [] {}, [&] { benchmark::DoNotOptimize(DetectSymmetry(level)); });
        });
}

// ---- Files ---------------------------------------------------------------------

void AddFiles(const ScratchFolder& folder) {
  const std::string levelPath = folder.file("LEVL0001.DAT");
  const std::string picturePath = folder.file("north.BMP");

  Add("file/read_level", Against("Read a level file", kImageFloor), [levelPath](benchmark::State& state) {
    if (!SaveLevelFile(levelPath, FullLevel(2)).ok) state.SkipWithError("cannot write the level file");
    LevelImage map;
    TimeEach(
        state, [] {},
        [&] {
          if (!ReadLevelFile(levelPath, map).ok) std::abort();
        });
  });
  // Through a temporary file, synced to disk and renamed over the old one.
  Add("file/save_level", Against("Save a level file safely (temporary file, fsync, rename)", kImageFloor),
      [levelPath](benchmark::State& state) {
        const LevelImage map = FullLevel(2);
        TimeEach(
            state, [] {},
            [&] {
              if (!SaveLevelFile(levelPath, map).ok) std::abort();
            });
      });
  Add("file/export_bitmap", Against("Export the north view as a bitmap (through a temporary file)", kRasterFloor),
      [picturePath](benchmark::State& state) {
        const LevelImage map = FullLevel(2);
        Raster north;
        Raster south;
        RefreshViews(map, 2, ViewOptions{}, north, south);
        TimeEach(
            state, [] {},
            [&] {
              if (!WriteRasterImage(north, picturePath, ImageFormat::Bmp).ok) std::abort();
            });
      });
}

}  // namespace
}  // namespace tellurin::bench

int main(int argc, char** argv) {
  using namespace tellurin::bench;
  const ScratchFolder folder;
  AddFloors();
  AddCheckpoints();
  AddEdits();
  AddViews();
  AddBalance();
  AddDetection();
  AddFiles(folder);
  return RunAndSummarize(argc, argv);
}
