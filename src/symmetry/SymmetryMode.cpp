/*
 * Holds the fixed table of the six symmetry modes and answers questions about it: which transforms
 * make the copies, which positions and cells belong to the source sector, and how long that sector
 * is in a given row. Row lengths are computed from the table's own predicates while compiling, so
 * a lookup at run time is a plain array read. Numbers and words from outside become modes through
 * FindSymmetryMode, KnownMode or ParseMode, which hand out pointers into the same constant table.
 * Nothing here changes at run time, so results may be kept for as long as the program runs.
 */
#include "symmetry/SymmetryMode.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tellurin {

namespace {

using enum Transform;
constexpr int kLast = kMapCells - 1;  // 127

// Two-way modes make one copy by the half turn, four-way modes three copies,
// by one, two and three quarter turns.
constexpr std::array<Transform, 3> kHalfTurn{HalfTurn};
// A two-way array names one transform; its other two entries are value-initialized to
// VerticalMirror, the first enumerator, and mean nothing. Read these arrays through transforms(),
// which cuts them to copies().
constexpr std::array<Transform, 3> kQuarterTurns{QuarterTurn, HalfTurn, ThreeQuarterTurn};

constexpr SymmetryLines kVerticalLines{.vertical = true};
constexpr SymmetryLines kHorizontalLines{.horizontal = true};

// Rows must stand in index order. Object predicates use 0..255 and land predicates 0..127, so x <
// 128 and column <= 63 bound the same half. On a diagonal the turn family must pick one end of the
// line: in mode 3, (155, 100) is a source because y < 128, and its half turn (100, 155) is not.
// The lambdas have to stay usable in constant expressions, since RunsOf calls the land and
// highlight ones while compiling.
constexpr std::array<SymmetryMode, kModeCount> kModes{{
    {
        .index = 0,
        .caption = "| Vertical Axis",
        .word = "vertical",
        .name = "vertical axis",
        .fourWay = false,
        .mirrors = {VerticalMirror},
        .turns = kHalfTurn,
        .inMirrorObjectSource = [](Position p) { return p.x < 128; },
        .inTurnObjectSource = [](Position p) { return p.x < 128; },
        .inMirrorLandSource = [](MapCell m) { return m.column <= 63; },
        .inTurnLandSource = [](MapCell m) { return m.column <= 63; },
        .inHighlight = [](MapCell m) { return m.column <= 63; },
        .lines = kVerticalLines,
    },
    {
        .index = 1,
        .caption = "- Horizontal Axis",
        .word = "horizontal",
        .name = "horizontal axis",
        .fourWay = false,
        .mirrors = {HorizontalMirror},
        .turns = kHalfTurn,
        .inMirrorObjectSource = [](Position p) { return p.y < 128; },
        .inTurnObjectSource = [](Position p) { return p.y < 128; },
        .inMirrorLandSource = [](MapCell m) { return m.row <= 63; },
        .inTurnLandSource = [](MapCell m) { return m.row <= 63; },
        .inHighlight = [](MapCell m) { return m.row <= 63; },
        .lines = kHorizontalLines,
    },
    {
        .index = 2,
        .caption = "+ Both Axes",
        .word = "both",
        .name = "both axes",
        .fourWay = true,
        .mirrors = {HorizontalMirror, HalfTurn, VerticalMirror},
        .turns = kQuarterTurns,
        .inMirrorObjectSource = [](Position p) { return p.x < 128 && p.y < 128; },
        .inTurnObjectSource = [](Position p) { return p.x < 128 && p.y < 128; },
        .inMirrorLandSource = [](MapCell m) { return m.row <= 63 && m.column <= 63; },
        .inTurnLandSource = [](MapCell m) { return m.row <= 63 && m.column <= 63; },
        .inHighlight = [](MapCell m) { return m.row <= 63 && m.column <= 63; },
        .lines = {.vertical = true, .horizontal = true},
    },
    {
        .index = 3,
        .caption = "\\ Diagonal Axis",
        .word = "backslash",
        .name = "backslash diagonal",
        .fourWay = false,
        .mirrors = {BackslashMirror},
        .turns = kHalfTurn,
        .inMirrorObjectSource = [](Position p) { return p.x + p.y < 256; },
        .inTurnObjectSource = [](Position p) { return p.x + p.y < 255 || (p.x + p.y == 255 && p.y < 128); },
        .inMirrorLandSource = [](MapCell m) { return m.row + m.column <= 127; },
        .inTurnLandSource =
            [](MapCell m) { return m.row + m.column < 127 || (m.row + m.column == 127 && m.row <= 63); },
        .inHighlight = [](MapCell m) { return m.row + m.column < 127; },
        .lines = {.fallingDiagonal = true},
    },
    {
        .index = 4,
        .caption = "/ Diagonal Axis",
        .word = "slash",
        .name = "slash diagonal",
        .fourWay = false,
        .mirrors = {SlashMirror},
        .turns = kHalfTurn,
        .inMirrorObjectSource = [](Position p) { return p.x < p.y; },
        .inTurnObjectSource = [](Position p) { return p.x < p.y || (p.x == p.y && p.y < 128); },
        .inMirrorLandSource = [](MapCell m) { return m.column <= m.row; },
        .inTurnLandSource = [](MapCell m) { return m.column < m.row || (m.column == m.row && m.row <= 63); },
        .inHighlight = [](MapCell m) { return m.column < m.row; },
        .lines = {.risingDiagonal = true},
    },
    {
        .index = 5,
        .caption = "X Both Diagonals",
        .word = "diagonals",
        .name = "both diagonals",
        .fourWay = true,
        .mirrors = {BackslashMirror, HalfTurn, SlashMirror},
        .turns = kQuarterTurns,
        .inMirrorObjectSource = [](Position p) { return p.x + p.y < 256 && p.x < p.y; },
        .inTurnObjectSource = [](Position p) { return p.x <= p.y && p.x + p.y < 255; },
        .inMirrorLandSource = [](MapCell m) { return m.column <= m.row && m.row + m.column <= 127; },
        .inTurnLandSource = [](MapCell m) { return m.column <= m.row && m.row + m.column < 127; },
        .inHighlight = [](MapCell m) { return m.column < m.row && m.row + m.column < 127; },
        .lines = {.fallingDiagonal = true, .risingDiagonal = true},
    },
}};

// The length of the run from column 0 that a sector takes in every row of
// every mode, worked out while compiling; a sector that is not such a run in
// some row stops the build.
using RowRuns = std::array<std::array<std::uint8_t, kMapCells>, kModeCount>;

// Takes a pointer to the predicate member, so one function serves all three tables. Reaching the
// throw is not allowed in a constant expression, which is how a bad sector becomes a build error.
constexpr RowRuns RunsOf(bool (*const SymmetryMode::*sector)(MapCell)) {
  RowRuns runs{};
  for (const SymmetryMode& mode : kModes) {
    for (int r = 0; r <= kLast; ++r) {
      int run = 0;
      while (run <= kLast && (mode.*sector)({r, run})) ++run;
      // The first loop stopped at the first cell outside the sector; this one makes sure that no
      // later cell of the row is inside again, as a single length could not describe that.
      for (int c = run; c <= kLast; ++c)
        if ((mode.*sector)({r, c})) throw "a sector is not a run from column 0 in every row";
      // A run is at most 128, so it fits the byte. In mode 3, row 64 gives 64 for the mirror land
      // (64 + 63 = 127 is still inside) but 63 for the turn land and the highlight.
      runs[static_cast<std::size_t>(mode.index)][static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(run);
    }
  }
  return runs;
}

constexpr RowRuns kMirrorLandRuns = RunsOf(&SymmetryMode::inMirrorLandSource);
constexpr RowRuns kTurnLandRuns = RunsOf(&SymmetryMode::inTurnLandSource);
constexpr RowRuns kHighlightRuns = RunsOf(&SymmetryMode::inHighlight);

// Lookups use a mode's number as its place in kModes, and the run tables are filled by index, so
// the two must agree.
constexpr bool IndexesMatch() {
  for (int i = 0; i < kModeCount; ++i)
    if (kModes[static_cast<std::size_t>(i)].index != i) return false;
  return true;
}
static_assert(IndexesMatch());

int RunAt(const RowRuns& runs, int mode, int row) {
  // A row off the map has an empty run, so callers may pass one; the mode is not checked and must
  // be 0..5.
  if (row < 0 || row > kLast) return 0;
  return runs[static_cast<std::size_t>(mode)][static_cast<std::size_t>(row)];
}

}  // namespace

const char* FamilyName(SymmetryFamily family) { return family == SymmetryFamily::Turn ? "turn" : "mirror"; }

std::span<const Transform> SymmetryMode::transforms(SymmetryFamily family) const {
  // This has to be a reference: the returned span points into the mode's own array and is valid
  // only while that mode exists.
  const std::array<Transform, 3>& all = family == SymmetryFamily::Turn ? turns : mirrors;
  return std::span<const Transform>(all).first(static_cast<std::size_t>(copies()));
}

// Calls through the mode's function pointers, which are null in a default-constructed
// SymmetryMode; the table rows set them all.
bool SymmetryMode::inObjectSource(SymmetryFamily family, Position p) const {
  return family == SymmetryFamily::Turn ? inTurnObjectSource(p) : inMirrorObjectSource(p);
}

bool SymmetryMode::inLandSource(SymmetryFamily family, MapCell cell) const {
  return family == SymmetryFamily::Turn ? inTurnLandSource(cell) : inMirrorLandSource(cell);
}

// For a cell on the map, inLandSource holds exactly when its column is less than this run.
int SymmetryMode::landSourceRun(SymmetryFamily family, int row) const {
  return RunAt(family == SymmetryFamily::Turn ? kTurnLandRuns : kMirrorLandRuns, index, row);
}

int SymmetryMode::highlightRun(int row) const { return RunAt(kHighlightRuns, index, row); }

std::span<const SymmetryMode> SymmetryModes() { return kModes; }

const SymmetryMode* FindSymmetryMode(int index) {
  if (index < 0 || index >= kModeCount) return nullptr;
  return &kModes[static_cast<std::size_t>(index)];
}

// The lookup may leave row_ null, but the body then throws, so no KnownMode built from a number
// holds a null row.
KnownMode::KnownMode(int index) : row_(FindSymmetryMode(index)) {
  if (row_ == nullptr) throw std::out_of_range("no symmetry mode " + std::to_string(index));
}

std::optional<KnownMode> ParseMode(std::string_view text) {
  // The digit test keeps the constructor from throwing here. Text such as "6" or "05" falls
  // through to the words and ends as nullopt.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return KnownMode(text[0] - '0');
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first. Only the input is lowered, so the table's words must be lower case.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Iterating by reference matters: KnownMode keeps the address of the row, which must be the one
  // in the table and not a loop copy.
  for (const SymmetryMode& mode : SymmetryModes())
    if (lower == mode.word) return KnownMode(mode);
  return std::nullopt;
}

// Takes a plain int, not a KnownMode, so that an unknown number gets a text instead of an
// exception.
const char* ModeName(int mode) {
  const SymmetryMode* row = FindSymmetryMode(mode);
  return row != nullptr ? row->name : "unknown mode";
}

}  // namespace tellurin
