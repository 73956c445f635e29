#pragma once

// The report page of `report`: an index of all levels with a thumbnail each,
// and a page per level with both views, its findings and its balance table.
// Plain HTML and one style sheet, every reference a file beside the pages, so
// that the report opens from the disk, offline, in any browser.

#include <string>
#include <string_view>
#include <vector>

#include "symmetry/BalanceTable.h"
#include "symmetry/PlayersAndBands.h"

namespace tellurin::cli {

// The style sheet's file name beside the pages, and its text.
inline constexpr const char* kReportStyleSheetName = "report.css";
std::string_view ReportStyleSheet();

// Text made safe for HTML, in element content and in quoted attributes alike.
std::string HtmlEscaped(std::string_view text);

// One level as the index lists it.
struct ReportedLevel {
  std::string name;   // as messages show it
  std::string error;  // why it could not be read; nothing else is set then
  // The files of the level's own page and pictures, beside index.html.
  std::string page;
  std::string thumbnail;
  std::string north;
  std::string south;
  PerPlayer objects{};  // objects each player colour owns
  int neutralObjects = 0;
  bool symmetrical = false;
  std::string symmetry;  // "mirror, + Both Axes, owners RYGB" or "not symmetrical; closest: ..."
  bool balanced = false;
  // The symmetry, the owners and the balance in one line:
  // "symmetrical · owners: red gets 2 sectors, green none · not balanced: blue cannot reach red".
  std::string verdict;
  std::string differingRows;  // some of the balance rows that differ, and how many more; empty for none
};

// "4 levels: 1 symmetrical and balanced, 2 not symmetrical, 1 not balanced, 1 could not be read";
// when a run was stopped before all `total` levels, "stopped after 4 of 10 levels: 1 symmetrical ...".
std::string ReportSummary(const std::vector<ReportedLevel>& levels, std::size_t total);

// index.html: a summary line, then a card for each level in the order given.
std::string IndexPageHtml(const std::vector<ReportedLevel>& levels, std::size_t total);

// A level's own page: both views, the findings as `check` words them, the
// balance table; links to the index and to the levels before and after it
// (none where the name is empty).
struct LevelPageLinks {
  std::string previous;
  std::string next;
};
std::string LevelPageHtml(const ReportedLevel& level, const std::string& findings, const BalanceTable& balance,
                          const LevelPageLinks& links);

}  // namespace tellurin::cli
