/*
 * Builds the report's pages as strings and writes no file itself. Small helpers each return one
 * piece of markup, and IndexPageHtml and LevelPageHtml join the pieces between PageStart and
 * kPageEnd. Text taken from a level, a file name or a table passes through HtmlEscaped once, at
 * the place where it enters the markup. So the helpers take raw text and return finished markup,
 * which must not be escaped again.
 */
#include "cli/ReportPage.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "cli/VisibleText.h"
#include "level/OwnerName.h"
#include "preview/Views.h"

namespace tellurin::cli {

namespace {

// Written into the picture's width and height attributes, so that a browser can keep the space
// before the picture has loaded.
constexpr int kThumbnailSide = 192;
// The wide-screen rule in the style sheet spells the double out as 768px, so a new value here
// needs a new one there.
constexpr int kViewSide = 384;  // the style sheet doubles it on a wide screen
// A kind of finding with more lines than this is folded away under its heading.
constexpr std::size_t kFindingLinesOpen = 20;

// The buffer holds '#', six digits and the closing null, exactly 8 characters, as long as each
// channel is at most 255. Red 255, green 128, blue 0 gives "#ff8000".
std::string Hex(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

// Leaves the body element open for the caller to fill; kPageEnd closes it. The title is raw text
// and is escaped here.
std::string PageStart(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         HtmlEscaped(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + kReportStyleSheetName +
         "\">\n</head>\n<body>\n";
}

constexpr const char* kPageEnd = "</body>\n</html>\n";

// The pictures are square, so one side serves for both attributes. Escaping covers HTML only: the
// file name must already be fit to stand in a relative link.
std::string Image(const std::string& file, int side, const std::string& alt) {
  const std::string size = std::to_string(side);
  return "<img src=\"" + HtmlEscaped(file) + "\" width=\"" + size + "\" height=\"" + size + "\" alt=\"" +
         HtmlEscaped(alt) + "\">";
}

// "blue 12  red 12  yellow 0  green 0  neutral 40", each colour with its swatch.
std::string ObjectsHtml(const ReportedLevel& level) {
  std::string html = "<p class=\"objects\">";
  // The name goes in unescaped, so it must hold nothing that HTML reads as markup.
  const auto entry = [&](const char* name, Rgb colour, int count) {
    html += "<span><i class=\"swatch\" style=\"background:" + Hex(colour) + "\"></i>" + name + " " +
            std::to_string(count) + "</span> ";
  };
  for (int p = 0; p < kPlayerCount; ++p)
    entry(PlayerName(p), OwnerColour(static_cast<std::uint8_t>(p)), level.objects[static_cast<std::size_t>(p)]);
  entry("neutral", OwnerColour(kOwnerNeutral), level.neutralObjects);
  // Drops the space after the last swatch entry. The neutral entry is always written, so there is
  // one to drop.
  html.pop_back();
  return html + "</p>\n";
}

// The verdict, then what symmetry was found and which balance rows differ.
std::string Verdicts(const ReportedLevel& level) {
  // The good colour needs both: a level that is symmetrical but not balanced is still shown as
  // bad.
  const bool ok = level.symmetrical && level.balanced;
  std::string html = std::string("<p class=\"verdict") + (ok ? " ok" : " bad") + "\">" + HtmlEscaped(level.verdict) +
                     "</p>\n<p class=\"symmetry\">" + HtmlEscaped(level.symmetry) + "</p>\n";
  if (!level.differingRows.empty())
    html += "<p class=\"balance\">differing rows: " + HtmlEscaped(level.differingRows) + "</p>\n";
  return html;
}

std::string Card(const ReportedLevel& level) {
  const bool fails = !level.error.empty() || !level.symmetrical || !level.balanced;
  std::string html = std::string("<li class=\"level") + (fails ? " fails" : "") + "\">\n";
  // An unreadable level has only its name and error set, so its card ends here, without a link or
  // picture that would lead nowhere.
  if (!level.error.empty()) {
    return html + "<h2>" + HtmlEscaped(level.name) +
           "</h2>\n<p class=\"bad\">could not be read: " + HtmlEscaped(level.error) + "</p>\n</li>\n";
  }
  const std::string page = HtmlEscaped(level.page);
  html += "<a class=\"thumbnail\" href=\"" + page + "\">" +
          Image(level.thumbnail, kThumbnailSide, "North pole view of " + level.name) + "</a>\n";
  html += "<h2><a href=\"" + page + "\">" + HtmlEscaped(level.name) + "</a></h2>\n";
  return html + ObjectsHtml(level) + Verdicts(level) + "</li>\n";
}

}  // namespace

// An unreadable level counts only as unreadable, but one that is both asymmetric and unbalanced
// counts under both. The figures can therefore add up to more than the number of levels: of 4
// levels, 1 good, 1 unreadable and 2 asymmetric, one of them also unbalanced, give 1 + 1 + 2 + 1 =
// 5.
std::string ReportSummary(const std::vector<ReportedLevel>& levels, std::size_t total) {
  int good = 0, asymmetric = 0, unbalanced = 0, unreadable = 0;
  for (const ReportedLevel& level : levels) {
    if (!level.error.empty()) {
      ++unreadable;
      continue;
    }
    if (level.symmetrical && level.balanced) ++good;
    if (!level.symmetrical) ++asymmetric;
    if (!level.balanced) ++unbalanced;
  }
  // Fewer levels than the total means that the run was stopped early. The good count is given even
  // when it is zero, the other counts only above zero.
  std::string text = levels.size() < total
                         ? StoppedText(levels.size(), total) + ": "
                         : std::to_string(levels.size()) + (levels.size() == 1 ? " level: " : " levels: ");
  text += std::to_string(good) + " symmetrical and balanced";
  if (asymmetric > 0) text += ", " + std::to_string(asymmetric) + " not symmetrical";
  if (unbalanced > 0) text += ", " + std::to_string(unbalanced) + " not balanced";
  if (unreadable > 0) text += ", " + std::to_string(unreadable) + " could not be read";
  return text;
}

namespace {

// The table scrolls sideways on a narrow screen, the row names staying in
// place; the frame can take the keyboard's focus, so that it scrolls by keys too.
std::string BalanceTableHtml(const BalanceTable& table) {
  std::string html =
      "<p class=\"scroll-cue\" aria-hidden=\"true\">Scroll the table sideways for every player &rarr;</p>\n"
      "<div class=\"table\" tabindex=\"0\" role=\"region\" aria-label=\"Balance table\"><table>\n"
      "<thead><tr><th scope=\"col\">Row</th>";
  for (const std::string& column : table.columns) html += "<th scope=\"col\">" + HtmlEscaped(column) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const BalanceTable::Row& row : table.rows) {
    // The table's text form indents a section's rows; here a class does.
    const std::size_t start = row.label.find_first_not_of(' ');
    // A label "  Forts" has its first letter at 2, so it becomes "Forts" with the indent class. A
    // label of spaces alone, or an empty one, finds no letter and gives an empty name without the
    // class.
    const std::string label = HtmlEscaped(row.label.substr(start == std::string::npos ? row.label.size() : start));
    // A heading spans the row-name column and one column for each player; its cells and its
    // differs mark are not looked at.
    if (row.heading) {
      html +=
          "<tr class=\"heading\"><th colspan=\"" + std::to_string(kPlayerCount + 1) + "\">" + label + "</th></tr>\n";
      continue;
    }
    html += std::string("<tr") + (row.differs ? " class=\"differs\"" : "") + "><th scope=\"row\"" +
            (start > 0 && start != std::string::npos ? " class=\"indent\"" : "") + ">" + label + "</th>";
    // Cells are written as they come, so a row needs as many as there are player columns, or the
    // table goes ragged.
    for (const std::string& cell : row.cells) html += "<td>" + HtmlEscaped(cell) + "</td>";
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table></div>\n";
}

// The findings as `check` words them: a heading line for each kind, its
// findings indented below it. Long lists are folded under their heading, so
// that the page opens with every kind in sight however many findings it has.
std::string FindingsHtml(const std::string& findings) {
  std::string html;
  std::string open;  // lines not folded, not written yet
  // Does nothing when no lines are waiting, so two folded kinds in a row leave no empty box
  // between them.
  const auto writeOpen = [&] {
    if (open.empty()) return;
    html += "<pre tabindex=\"0\" aria-label=\"Findings\">" + HtmlEscaped(open) + "</pre>\n";
    open.clear();
  };
  std::size_t at = 0;
  while (at < findings.size()) {
    // One heading and the indented lines after it.
    std::size_t end = findings.find('\n', at);
    // The end lies one past the newline, so each piece keeps its own line break; a last line
    // without one runs to the end of the text. This also makes every pass move forward.
    end = end == std::string::npos ? findings.size() : end + 1;
    const std::string heading = findings.substr(at, end - at);
    std::string items;
    std::size_t lines = 0;
    // Two leading spaces mark a finding. An empty line or an unindented one ends the group and
    // becomes the next heading.
    for (at = end; at < findings.size() && findings.compare(at, 2, "  ") == 0; ++lines) {
      end = findings.find('\n', at);
      end = end == std::string::npos ? findings.size() : end + 1;
      items += findings.substr(at, end - at);
      at = end;
    }
    // 20 lines stay open and 21 are folded. The heading itself is not counted.
    if (lines <= kFindingLinesOpen) {
      open += heading + items;
      continue;
    }
    // Whatever is waiting must go out before the folded block, or the kinds would change order.
    writeOpen();
    std::string title = heading;
    while (!title.empty() && title.back() == '\n') title.pop_back();
    html += "<details class=\"findings\"><summary>" + HtmlEscaped(title) + " (" + std::to_string(lines) +
            " lines)</summary>\n<pre tabindex=\"0\" aria-label=\"" + HtmlEscaped(title) + "\">" + HtmlEscaped(items) +
            "</pre></details>\n";
  }
  // Writes the kinds that came after the last folded one. Empty findings give an empty string.
  writeOpen();
  return html;
}

// The index link is fixed, so the index page has to be written under that very name.
std::string Navigation(const LevelPageLinks& links) {
  std::string html = "<nav aria-label=\"Levels\"><a href=\"index.html\">All levels</a>";
  if (!links.previous.empty()) html += " <a href=\"" + HtmlEscaped(links.previous) + "\">Previous</a>";
  if (!links.next.empty()) html += " <a href=\"" + HtmlEscaped(links.next) + "\">Next</a>";
  return html + "</nav>\n";
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // VisibleText runs first, so control characters and broken UTF-8 are already readable escapes
  // here. Going byte by byte cannot split a character, because the bytes of a longer UTF-8
  // sequence are all 0x80 or above and match none of the cases.
  for (const char c : VisibleText(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The cards keep the order of the list, and the total serves only the summary line. An empty list
// still gives a complete page.
std::string IndexPageHtml(const std::vector<ReportedLevel>& levels, std::size_t total) {
  std::string html = PageStart("Levels: report");
  html += "<main>\n<h1>Levels</h1>\n<p class=\"summary\">" + HtmlEscaped(ReportSummary(levels, total)) + "</p>\n";
  html += "<ul class=\"levels\">\n";
  for (const ReportedLevel& level : levels) html += Card(level);
  return html + "</ul>\n</main>\n" + kPageEnd;
}

// Meant for a level that was read: the error is not looked at here, and an unreadable level would
// get pictures without a file name.
std::string LevelPageHtml(const ReportedLevel& level, const std::string& findings, const BalanceTable& balance,
                          const LevelPageLinks& links) {
  std::string html = PageStart(level.name);
  html += Navigation(links);
  html += "<main>\n<h1>" + HtmlEscaped(level.name) + "</h1>\n" + ObjectsHtml(level) + Verdicts(level);
  html += "<div class=\"views\">\n";
  html += "<figure>" + Image(level.north, kViewSide, "North pole view of " + level.name) +
          "<figcaption>North pole view</figcaption></figure>\n";
  html += "<figure>" + Image(level.south, kViewSide, "South pole view of " + level.name) +
          "<figcaption>South pole view</figcaption></figure>\n";
  html += "</div>\n";
  html += "<h2>Findings</h2>\n" + FindingsHtml(findings);
  html += "<h2>Balance</h2>\n" + BalanceTableHtml(balance);
  // This line goes by the balance table, while the verdict at the top goes by the level's own
  // fields. Both must be filled from the same result, or the page contradicts itself.
  html += "<p class=\"balance " + std::string(balance.balanced ? "ok" : "bad") + "\">" + HtmlEscaped(balance.verdict) +
          "</p>\n";
  return html + "</main>\n" + kPageEnd;
}

}  // namespace tellurin::cli
