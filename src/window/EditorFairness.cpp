// Whether the level is fair to its players: the balance of the shown image,
// measured whenever the level changes, what the north label says of it and
// of the owners' share of the sectors, Pair Players and the Balance window.

#include <algorithm>

#include "symmetry/Balance.h"
#include "symmetry/LevelVerdict.h"
#include "symmetry/OwnerShares.h"
#include "window/Editor.h"

namespace tellurin {

void Editor::measureBalance() {
  // A click on a mode, a finding step or a view option shows the same image:
  // its balance stands (it takes a few milliseconds on a full level).
  if (balanceOf_ && *balanceOf_ == shown_.image()) return;
  balanceOf_ = shown_.image();
  const BalanceReport report = MeasureBalance(shown_.image());
  balance_ = MakeBalanceTable(report);
  unreachableSaid_ = UnreachableText(report.reach.unreachable(), report.players().size());
  balancePlayers_ = report.players().size();
}

std::pair<std::string, std::string> Editor::fairnessSaid() const {
  const OwnerShares shares = ShareOutSectors(level_, family_, mode_, owners_);
  // Of a level without players there is nothing to say.
  const bool anyPlayer = balancePlayers_ > 0;
  const std::string balance = anyPlayer ? balance_.verdict : "";
  const std::string brief = !anyPlayer ? "" : balance_.balanced ? "balanced" : "not balanced";
  return {FairnessVerdict(shares, balance), JoinVerdicts({shares.fair() ? "" : "owners unfair", brief})};
}

void Editor::PairPlayers() {
  endStroke();
  const PlayerSet players = SourcePlayers(level_, family_, mode_);
  const OwnerMap paired = tellurin::PairPlayers(players, SectorCount(mode_), owners_);
  std::string said;
  if (std::none_of(players.begin(), players.end(), [](bool player) { return player; })) {
    said = "no player owns objects in the source sector";
  } else if (paired == owners_) {
    said = "the owners already give each player its share";
  } else {
    owners_ = paired;
    for (int group = 0; group < 4; ++group)
      toolkit_.SetControlValue(OwnerButton(group, owners_[static_cast<std::size_t>(group)]), 1);
    refreshIfShowingSymmetry();
    // "copies of blue go to yellow, of red to green"
    for (int p = 0; p < kPlayerCount; ++p)
      if (players[static_cast<std::size_t>(p)])
        said += (said.empty() ? "copies of " + std::string(PlayerName(p)) + " go to "
                              : ", of " + std::string(PlayerName(p)) + " to ") +
                PlayerName(owners_[static_cast<std::size_t>(p)]);
    said = "Pair Players: " + said;
  }
  sayInNorthLabel(said, said);
}

void Editor::ShowBalance() {
  balanceShown_ = true;
  showBalanceTable();
}

void Editor::BalanceClosed() { balanceShown_ = false; }

void Editor::showBalanceTable() {
  std::string name = levelName().empty() ? "No level opened" : levelName();
  if (shown_.previewed()) name += " (preview)";
  toolkit_.ShowBalance(balance_, name);
}

}  // namespace tellurin
