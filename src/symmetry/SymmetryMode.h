#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "level/LevelImage.h"
#include "symmetry/Transforms.h"

namespace tellurin {

// The two families of symmetry: copies made by mirroring or by turning.
enum class SymmetryFamily { Mirror, Turn };

// "mirror" or "turn".
const char* FamilyName(SymmetryFamily family);

// The black lines the views draw for a mode.
struct SymmetryLines {
  bool vertical = false;         // left edge, middle and right edge
  bool horizontal = false;       // top edge, middle and bottom edge
  bool fallingDiagonal = false;  // from the top-left corner to the bottom-right one
  bool risingDiagonal = false;   // from the bottom-left corner to the top-right one
};

// One symmetry mode: everything the program knows about it. Cells and
// positions are as the north view shows them (row 0 and y = 0 at the bottom).
struct SymmetryMode {
  int index = 0;                       // of its button; the number the program stores
  const char* caption = "";            // on its button
  const char* word = "";               // on the command line
  const char* name = "";               // in reports
  bool fourWay = false;                // three copies of the source sector, else one
  std::array<Transform, 3> mirrors{};  // the mirror family's copies, in writing order
  std::array<Transform, 3> turns{};    // the turn family's copies, in writing order
  // The source sectors: what the copies are made from. A turn does not map a
  // diagonal onto itself, so there the turn family's sectors take only the
  // lower half of the line.
  bool (*inMirrorObjectSource)(Position) = nullptr;
  bool (*inTurnObjectSource)(Position) = nullptr;
  bool (*inMirrorLandSource)(MapCell) = nullptr;
  bool (*inTurnLandSource)(MapCell) = nullptr;
  // The cells the views lighten when "Highlight Source" is on.
  bool (*inHighlight)(MapCell) = nullptr;
  SymmetryLines lines;

  int copies() const { return fourWay ? 3 : 1; }
  // The transforms that make copies 1..copies() of the source sector.
  std::span<const Transform> transforms(SymmetryFamily family) const;
  bool inObjectSource(SymmetryFamily family, Position p) const;
  bool inLandSource(SymmetryFamily family, MapCell cell) const;

  // In every map row the land source sector, and likewise the highlight, is a
  // run of cells from column 0: the length of that run.
  int landSourceRun(SymmetryFamily family, int row) const;
  int highlightRun(int row) const;
};

inline constexpr int kModeCount = 6;

// Every mode, by index.
std::span<const SymmetryMode> SymmetryModes();
// The mode with this index, or nullptr when there is none.
const SymmetryMode* FindSymmetryMode(int index);

// A mode that exists, carrying its row, so that what takes one looks nothing
// up. A number stands for its mode where a mode is meant; a number that
// names none (from outside: a setting, a command line, a fuzzer) is checked
// with FindSymmetryMode or ParseMode first, and is refused here with
// std::out_of_range. It reads as its number where one is meant.
class KnownMode {
 public:
  KnownMode(int index);  // NOLINT(google-explicit-constructor): a number stands for its mode
  KnownMode(const SymmetryMode& row) : row_(&row) {}  // NOLINT(google-explicit-constructor)

  const SymmetryMode& row() const { return *row_; }
  const SymmetryMode* operator->() const { return row_; }
  operator int() const { return row_->index; }  // NOLINT(google-explicit-constructor)

 private:
  const SymmetryMode* row_;
};

// The mode's name for reports ("vertical axis", "both axes", ...), or "unknown mode".
const char* ModeName(int mode);

// A mode from "0".."5" or its word (vertical, horizontal, both, backslash,
// slash, diagonals), any case.
std::optional<KnownMode> ParseMode(std::string_view text);

}  // namespace tellurin
