#pragma once

#include <cstddef>
#include <string>

#include "level/LevelImage.h"
#include "preview/Readout.h"
#include "symmetry/Findings.h"
#include "symmetry/SymmetryCheck.h"

namespace tellurin {

// What the window says about the findings of a symmetry check. Objects are
// numbered from 1, as the readout and the links number them.

// "Finding 3 of 41: 2 cells at row 100, column 20, copied from row 27, column 20",
// "Finding 4 of 41: object 57 has no copy at (245, 235) in row 117, column 122".
// Object positions come with the cell they stand on. A stray object near the
// place of a missing copy of its kind is named with it, as a moved copy.
std::string FindingLabel(const LevelImage& shown, SymmetryFamily family, int mode, const SymmetryReport& report,
                         const FindingList& findings, std::size_t index);

// The same said briefly, for a label too short for the whole: "Finding 4 of
// 41: object 57 has no copy at (245, 235)", "Finding 5 of 41: object 6 is
// object 2's copy, moved".
std::string FindingBrief(const LevelImage& shown, const SymmetryReport& report, const FindingList& findings,
                         std::size_t index);

// Lines for the cursor readout over a flagged cell or object, saying why it
// breaks the symmetry ("This cell breaks the symmetry: its counterpart at row
// 27, column 20 has height 100"); empty where nothing is flagged.
std::string FlaggedReadout(const LevelImage& shown, SymmetryFamily family, int mode, const SymmetryReport& report,
                           const Readout& readout);

}  // namespace tellurin
