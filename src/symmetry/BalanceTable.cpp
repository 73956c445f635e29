/*
 * Turns a balance report into a table of finished texts and writes that table out in full or as a
 * list of its differing rows. MakeBalanceTable fills it section by section through TableBuilder,
 * where a heading sets the section that the rows after it carry. The text functions at the end
 * read the table alone and never go back to the report, so a row's `differs` mark has to be right
 * when the row is built.
 */
#include "symmetry/BalanceTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace tellurin {

namespace {

constexpr const char* kDiffers = "<- differs";
constexpr std::size_t kColumnGap = 2;

// "12 +3 shared" for 12 things nearest to the player alone and 3 tied; without ties just "12".
std::string ClaimText(int nearest, int shared) {
  std::string text = std::to_string(nearest);
  if (shared > 0) text += " +" + std::to_string(shared) + " shared";
  return text;
}

// Collects rows in the order of the calls, so a heading must come before its rows. It keeps a
// reference to the report, which has to outlive it.
class TableBuilder {
 public:
  explicit TableBuilder(const BalanceReport& report) : report_(report) {}

  // A section's title, and the word that names the section before a row ("owned").
  void heading(std::string label, std::string section) {
    section_ = std::move(section);
    table_.rows.push_back({std::move(label), {}, true, false, section_});
  }

  // `cellOf` is asked just for players that own objects; the others show "-", which sets "does not
  // take part" apart from a zero. It has to return a std::string for the two branches to agree.
  template <typename CellOf>
  void row(std::string label, bool differs, CellOf cellOf) {
    BalanceTable::Row row{std::move(label), {}, false, differs, section_};
    for (int p = 0; p < kPlayerCount; ++p)
      row.cells[static_cast<std::size_t>(p)] = report_.hasObjects[static_cast<std::size_t>(p)] ? cellOf(p) : "-";
    table_.rows.push_back(std::move(row));
  }

  // The share is reckoned from `total`, unclaimed things included, so the shares of a row need not
  // add up to 100%.
  void claims(std::string label, const Claims& claims, bool differs, bool withShare) {
    row(std::move(label), differs, [&](int p) {
      const auto at = static_cast<std::size_t>(p);
      std::string text = ClaimText(claims.nearest[at], claims.shared[at]);
      if (withShare) text += " (" + ShareText(claims.twelfths[at], claims.total) + ")";
      return text;
    });
  }

  // Moves the table out, so this is the last call on a builder; changes through table() have to be
  // made before it.
  BalanceTable take() { return std::move(table_); }
  BalanceTable& table() { return table_; }

 private:
  const BalanceReport& report_;
  BalanceTable table_;
  std::string section_;
};

// A walk's length with one decimal, or "unreachable".
std::string ReachText(const Reach& length) {
  if (!length) return "unreachable";
  char text[24];
  std::snprintf(text, sizeof text, "%.1f", *length);
  return text;
}

std::string ReachHeading(const ReachOptions& options) {
  std::string bands;
  for (int b = 0; b < kHeightBandCount; ++b) {
    if (!options.passable[static_cast<std::size_t>(b)]) continue;
    // The comma goes before each name but the first. With no band passable the list stays empty
    // and the heading says "none".
    bands += (bands.empty() ? "" : ", ") + std::string(BandKey(static_cast<HeightBand>(b)));
  }
  char tolerance[32];
  // %g drops needless zeros: 5.0 gives "5%" and 2.5 gives "2.5%".
  std::snprintf(tolerance, sizeof tolerance, "%g%%", options.tolerancePercent);
  return "reach: walking distance in cells (passable: " + (bands.empty() ? std::string("none") : bands) +
         "; differs beyond " + tolerance + ")";
}

void AddReach(TableBuilder& build, const BalanceReport& report) {
  const ReachReport& reach = report.reach;
  build.heading(ReachHeading(reach.options), "reach");
  // The pairs as a table: the column's player to the row's player.
  for (const int to : report.players())
    build.row(std::string("  to ") + PlayerName(to), false,
              [&](int from) { return from == to ? std::string("-") : ReachText(reach.between(from, to)); });
  const auto lengths = [](const ReachRow& row) {
    // The inner lambda holds a reference to the row. That is sound because the rows live in the
    // report and build.row calls it before returning.
    return [&row](int p) { return ReachText(row.lengths[static_cast<std::size_t>(p)]); };
  };
  build.row("  to nearest opponent", reach.nearestOpponent.differs, lengths(reach.nearestOpponent));
  for (const ReachRow& row : reach.neutral) build.row("  to " + KindName(row.kind), row.differs, lengths(row));
}

std::string Verdict(const BalanceReport& report) {
  const std::size_t players = report.players().size();
  // With fewer than two players there is no one to compare, so these cases are answered before
  // rows or walks are looked at.
  if (players == 0) return "balanced: no player owns an object";
  if (players == 1) return std::string("balanced: only ") + PlayerName(report.players().front()) + " owns objects";
  const int differing = report.differingRows();
  // An empty text stands for no pair cut off; the tests below rely on that.
  const std::string cutOff = UnreachableText(report.reach.unreachable(), players);
  if (differing == 0 && cutOff.empty()) return "balanced";
  std::string said = cutOff;
  // Players cut off come first, then the rows: two differing rows add "2 rows differ", after "; "
  // if something stands before it.
  if (differing > 0)
    said += (said.empty() ? "" : "; ") + std::to_string(differing) + (differing == 1 ? " row differs" : " rows differ");
  return "not balanced: " + said;
}

}  // namespace

std::string KindName(ObjectKind kind) {
  return "type " + std::to_string(kind.type) + ", subtype " + std::to_string(kind.subtype);
}

BalanceTable MakeBalanceTable(const BalanceReport& report) {
  TableBuilder build(report);
  // Refers to the table inside the builder, so columns, `balanced` and `verdict` must be set
  // before take() moves it away.
  BalanceTable& table = build.table();
  // A player without objects keeps its column, so a column's index is always the player's number.
  for (int p = 0; p < kPlayerCount; ++p)
    table.columns[static_cast<std::size_t>(p)] =
        std::string(PlayerName(p)) + (report.hasObjects[static_cast<std::size_t>(p)] ? "" : " (no objects)");

  build.heading("owned objects", "owned");
  for (const OwnedRow& owned : report.owned)
    build.row("  " + KindName(owned.kind), owned.differs,
              [&](int p) { return std::to_string(owned.counts[static_cast<std::size_t>(p)]); });
  build.heading("neutral objects nearest", "neutral");
  for (const ClaimedRow& neutral : report.neutral)
    build.claims("  " + KindName(neutral.kind), neutral.claims, neutral.differs, false);
  build.heading("land cells nearest", "land");
  for (const ClaimedRow& land : report.land)
    build.claims(std::string("  ") + BandName(land.band), land.claims, land.differs, false);
  // The totals are passed as not differing, in line with BalanceReport::differingRows, which does
  // not count them either. Marking them would make the table show more differences than the
  // verdict names.
  build.heading("totals", "totals");
  build.row("  owned objects", false,
            [&](int p) { return std::to_string(report.ownedTotal[static_cast<std::size_t>(p)]); });
  build.claims("  neutral objects", report.neutralTotal, false, true);
  build.claims("  land cells", report.landTotal, false, true);
  AddReach(build, report);
  table.balanced = report.balanced();
  table.verdict = Verdict(report);
  return build.take();
}

// Goes over the rows twice: first for the widest text of each column, then to write them, since a
// width is known only after the last row.
std::string BalanceTableText(const BalanceTable& table) {
  std::size_t labelWidth = 0;
  std::array<std::size_t, kPlayerCount> widths{};
  for (std::size_t p = 0; p < kPlayerCount; ++p) widths[p] = table.columns[p].size();
  for (const BalanceTable::Row& row : table.rows) {
    // A heading stands alone on its line, so a long one, such as that of the reach section, must
    // not widen the label column.
    if (row.heading) continue;
    labelWidth = std::max(labelWidth, row.label.size());
    for (std::size_t p = 0; p < kPlayerCount; ++p) widths[p] = std::max(widths[p], row.cells[p].size());
  }
  const auto pad = [](std::string text, std::size_t width) {
    // The max keeps resize from cutting a text longer than the width.
    text.resize(std::max(text.size(), width), ' ');
    return text;
  };
  const auto line = [&](const std::string& label, const std::array<std::string, kPlayerCount>& cells, bool differs) {
    std::string text = pad(label, labelWidth + kColumnGap);
    for (std::size_t p = 0; p < kPlayerCount; ++p) text += pad(cells[p], widths[p] + kColumnGap);
    // Added after the padded cells, so the marks line up below each other. On a line without one
    // the padding of the last column is left over and trimmed off.
    if (differs) text += kDiffers;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + '\n';
  };
  std::string text = line("", table.columns, false);
  for (const BalanceTable::Row& row : table.rows)
    text += row.heading ? row.label + '\n' : line(row.label, row.cells, row.differs);
  return text + table.verdict + '\n';
}

namespace {

std::string LabelOf(const BalanceTable::Row& row) {
  // Takes off the indent that rows carry for the table's layout. A label of nothing but spaces is
  // returned as it is.
  const std::size_t start = row.label.find_first_not_of(' ');
  return row.label.substr(start == std::string::npos ? 0 : start);
}

}  // namespace

// Gives "type 5, subtype 2; to nearest opponent" for two marked rows and an empty text for none.
// The section is not named, so an owned and a neutral row of the same kind read alike.
std::string DifferingRowsText(const BalanceTable& table) {
  std::string rows;
  for (const BalanceTable::Row& row : table.rows)
    if (row.differs) rows += (rows.empty() ? "" : "; ") + LabelOf(row);
  return rows;
}

std::string DifferingRowsBrief(const BalanceTable& table, std::size_t most) {
  std::string rows;
  std::size_t named = 0;
  std::size_t more = 0;
  for (const BalanceTable::Row& row : table.rows) {
    if (!row.differs) continue;
    // Past the limit rows are still counted: with `most` at 2 and five differing rows, two are
    // named and "; and 3 more" follows.
    if (named == most) {
      ++more;
      continue;
    }
    // The section goes in front because the same kind can have a row under both owned and neutral
    // objects, with the same label.
    rows += (rows.empty() ? "" : "; ") + row.section + ": " + LabelOf(row);
    ++named;
  }
  if (more > 0) rows += "; and " + std::to_string(more) + " more";
  return rows;
}

}  // namespace tellurin
