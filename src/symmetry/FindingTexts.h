#pragma once

#include <cstddef>
#include <string>

#include <optional>

#include "level/LevelImage.h"
#include "symmetry/Findings.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/Transforms.h"

namespace tellurin {

// What the program says about the findings of a symmetry check, in the
// window and on the command line. Objects are numbered from 1, as the
// readout and the links number them: "object 57".

std::string ObjectName(int slot);
// "vertical mirror", "quarter turn", ...
const char* TransformName(Transform transform);

// One line each for the command line's check report.
// "row 100 column 20"
std::string CellLine(const MapCell& cell);
// "object 3 at (40, 40), blue: no copy 1 (vertical mirror) at (215, 40), red"
std::string MissingCopyLine(const MissingCopy& missing);
// "object 9 at (200, 30), green"
std::string StrayLine(const StrayObject& stray);
// "object 4 link 1 to object 5: copy 1 does not link to copy 1 of object 5"
std::string UnpairedLinkLine(const UnpairedLink& link);
// "object 12 on object 2 at (128, 128)"
std::string StackedDoubleLine(const StackedDouble& stacked);
// "object 12 stands on object 2 at (128, 128) in row 64, column 64, alike but for its owner"
std::string StackedDoubleSentence(const StackedDouble& stacked);

// "Finding 3 of 41: 2 cells at row 100, column 20, copied from row 27, column 20",
// "Finding 4 of 41: object 57 has no copy at (245, 235) in row 117, column 122".
// Object positions come with the cell they stand on. A stray object near the
// place of a missing copy of its kind is named with it, as a moved copy.
std::string FindingLabel(const LevelImage& shown, SymmetryFamily family, KnownMode mode, const SymmetryReport& report,
                         const FindingList& findings, std::size_t index);

// The same said briefly, for a label too short for the whole: "Finding 4 of
// 41: object 57 has no copy at (245, 235)", "Finding 5 of 41: object 6 is
// object 2's copy, moved".
std::string FindingBrief(const LevelImage& shown, const SymmetryReport& report, const FindingList& findings,
                         std::size_t index);

// Lines for the cursor readout over a flagged cell or object (`slot`,
// counted from 0), saying why it breaks the symmetry ("This cell breaks the
// symmetry: its counterpart at row 27, column 20 has height 100"); empty
// where nothing is flagged.
std::string FlaggedReadout(const LevelImage& shown, SymmetryFamily family, KnownMode mode, const SymmetryReport& report,
                           MapCell cell, std::optional<int> slot);

}  // namespace tellurin
