#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "cli/JsonOutput.h"
#include "symmetry/AcceptedFindings.h"
#include "symmetry/Detect.h"
#include "symmetry/ObjectMirror.h"
#include "symmetry/OwnerShares.h"
#include "symmetry/Region.h"
#include "symmetry/SymmetryCheck.h"
#include "symmetry/Transforms.h"

namespace tellurin::cli {

// What a level was checked against, and how much of the findings to list.
struct CheckSettings {
  SymmetryFamily family = SymmetryFamily::Mirror;
  int mode = 2;
  OwnerMap owners = kStartOwnerMap;
  bool all = false;       // list every finding, not only the first kFindingsListed of each kind
  bool cellRuns = false;  // cells side by side in a row as one line: "row 0, columns 22-45"
  std::optional<MapRegion> region = std::nullopt;  // findings of this region and its images only; none: the whole map
};

// Findings listed per kind unless every one is asked for; the counts are always complete.
inline constexpr std::size_t kFindingsListed = 20;

// "1 differing cell, 0 missing copies, 0 stray objects, 0 unpaired links".
std::string SummaryText(const SymmetryReport& report);
// The four counts as check's JSON has them.
Json CountsJson(const FindingCounts& counts);
// What --detect found, as check's JSON has it: family, mode, owners, symmetrical, counts.
Json DetectionJson(const Detection& detection);
// How the owners share out the sectors, as check's JSON has it: fair, the sectors of each colour, what is unfair.
Json OwnerSharesJson(const OwnerShares& shares);

// The text report: a heading, a summary line with the count of each kind of
// finding and, when the owners share the sectors unfairly, a line that says
// so; then each kind with its findings, and the verdict.
// With `accepted`, the findings the level keeps on purpose, already taken out of
// `report`, are listed apart and the verdict counts them: "symmetrical (1 accepted)".
void PrintCheckReport(std::ostream& out, const std::string& path, const CheckSettings& settings,
                      const SymmetryReport& report, const OwnerShares& shares, const AcceptedCheck* accepted = nullptr);
// "symmetrical", "symmetrical (2 accepted)", "not symmetrical".
std::string SymmetryWord(const SymmetryReport& report, const AcceptedCheck* accepted);

// The same report as one JSON object, for the array that `check --json` prints.
Json CheckReportJson(const std::string& path, const CheckSettings& settings, const SymmetryReport& report,
                     const OwnerShares& shares, const AcceptedCheck* accepted = nullptr);
// The accepted findings as check's JSON has them: "accepted" (the findings) and "stale" (line and finding).
void AddAcceptedJson(Json& json, const AcceptedCheck& accepted);

}  // namespace tellurin::cli
