#pragma once

// The editor over a scripted toolkit, with a scratch folder for level files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "FakeToolkit.h"
#include "preview/Views.h"
#include "window/Editor.h"

namespace tellurin::testing {

namespace fs = std::filesystem;

inline constexpr Rgb kHighlightedWater{185, 206, 255};

inline LevelImage RandomLevel(unsigned seed) {
  LevelImage image;
  std::mt19937 rng(seed);
  for (auto& b : image.heightMap()) b = static_cast<std::uint8_t>(rng() % 4);
  for (int s = 0; s < 40; ++s) {
    auto slot = image.slot(s);
    slot.bytes()[0] = 1;
    slot.bytes()[1] = 3;
    slot.setOwner(static_cast<std::uint8_t>(s % 4));
    slot.setPosX(static_cast<std::uint8_t>(rng()));
    slot.setPosY(static_cast<std::uint8_t>(rng()));
  }
  return image;
}

// A random level with 501 objects in the source sector of every mode: more
// than a four-way Mirror or Turn can copy.
inline LevelImage CrowdedLevel(unsigned seed) {
  LevelImage crowded = RandomLevel(seed);
  for (int s = 0; s < 501; ++s) {
    auto slot = crowded.slot(s);
    slot.bytes()[1] = 1;
    slot.setPosX(10);
    slot.setPosY(10);
  }
  return crowded;
}

// Takes away every write permission (on Windows: sets the read-only attribute).
inline void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

inline std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("editor-test-" + std::to_string(random()));
      if (fs::create_directory(candidate)) dir = candidate;
    }
    ASSERT_FALSE(dir.empty()) << "no scratch folder";
    editor.Load();
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }

  // Writes a level file and opens it through the dialog.
  fs::path openLevel(const LevelImage& image, const std::string& name = "LEVL0001.DAT") {
    const fs::path path = dir / name;
    WriteAll(path, image.bytes());
    kit.openAnswers.push_back({path.string(), name});
    editor.Open();
    return path;
  }

  // The fake clock: `milliseconds` pass, and each wait the editor asked for
  // ends on time.
  void passTime(int milliseconds) {
    const int end = kit.now + milliseconds;
    while (kit.timerDue && *kit.timerDue <= end) {
      kit.now = *kit.timerDue;
      kit.timerDue.reset();
      editor.TimerElapsed();
    }
    kit.now = end;
  }

  // The box pixel at the middle of an object's mark in a view, at the zoom and scroll shown.
  std::pair<int, int> markPixel(int slot, View view = View::North) const {
    const ViewPlace& place = view == View::North ? kit.northPlace : kit.southPlace;
    const ViewScale scale = ScaleOf(place.cellPixels);
    Position p = PositionOf(editor.level().slot(slot));
    if (view == View::South)
      p = {static_cast<std::uint8_t>((p.x + 128) % 256), static_cast<std::uint8_t>((p.y + 128) % 256)};
    const MarkCorner corner = ObjectMarkCorner(p.x, p.y, scale);
    return {place.left + corner.x + scale.mark / 2, place.top + corner.y + scale.mark / 2};
  }
  // A click with the Select tool on an object's mark: the object it selected.
  int clickObject(int slot, View view = View::North, Pointer press = Pointer::Press) {
    const auto [x, y] = markPixel(slot, view);
    editor.ViewPointer(view, press, x, y);
    editor.ViewPointer(view, Pointer::Release, x, y);
    return editor.selectedObjects().empty() ? -1 : editor.selectedObjects().back();
  }

  bool undoOn() { return kit.enabled(Command::Undo); }
  bool redoOn() { return kit.enabled(Command::Redo); }

  fs::path dir;
  FakeToolkit kit;
  Editor editor{kit};
};

}  // namespace tellurin::testing
