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
  };
  std::array<std::string, kPlayerCount> columns;  // "blue" ... "green", "(no objects)" added where none
  std::vector<Row> rows;
  bool balanced = true;
  std::string verdict;  // "balanced", "not balanced: 2 rows differ", ...
};

BalanceTable MakeBalanceTable(const BalanceReport& report);

// Plain text with aligned columns; rows that differ end in "<- differs".
std::string BalanceTableText(const BalanceTable& table);

// The labels of the rows that differ, parted by "; ": "type 5, subtype 2; to nearest opponent";
// past `most` of them, how many more: "type 0, subtype 19; type 1, subtype 0; and 149 more".
std::string DifferingRowsText(const BalanceTable& table, std::size_t most = SIZE_MAX);

// "type 2, subtype 1".
std::string KindName(ObjectKind kind);

}  // namespace tellurin
