#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "symmetry/Balance.h"

namespace tellurin {

// The balance report as a table of texts, one column per player colour, as
// the command line prints it and the window shows it.
struct BalanceTable {
  struct Row {
    std::string label;
    std::array<std::string, kPlayerCount> cells;
    bool heading = false;  // a section title: label only
    bool differs = false;  // the players with objects do not have the same here
    std::string section;   // the section it is in, in a word: "owned", "neutral", "land", "totals", "reach"
  };
  std::array<std::string, kPlayerCount> columns;  // "blue" ... "green", "(no objects)" added where none
  std::vector<Row> rows;
  bool balanced = true;
  std::string verdict;  // "balanced", "not balanced: 2 rows differ", ...
};

BalanceTable MakeBalanceTable(const BalanceReport& report);

// Plain text with aligned columns; rows that differ end in "<- differs".
std::string BalanceTableText(const BalanceTable& table);

// The labels of the rows that differ, parted by "; ": "type 5, subtype 2; to nearest opponent".
std::string DifferingRowsText(const BalanceTable& table);
// At most `most` of them, each with its section, then how many more:
// "owned: type 0, subtype 19; neutral: type 1, subtype 0; reach: to blue; and 148 more".
std::string DifferingRowsBrief(const BalanceTable& table, std::size_t most);

// "type 2, subtype 1".
std::string KindName(ObjectKind kind);

}  // namespace tellurin
