// The report's one style sheet: the level cards flow into as many columns as
// the window is wide (one on a phone); pictures are shown at their own size,
// pixel for pixel, or the views at twice it on a wide screen, and only ever
// shrink to fit.

#include "cli/ReportPage.h"

namespace tellurin::cli {

// The view points at a string literal, which lives as long as the program, so callers may keep it
// and have nothing to free. The class names are shared with the markup built in ReportPage.cpp:
// fails, differs, indent, scroll-cue and the rest must be renamed in both places, or the rule
// silently stops applying.
std::string_view ReportStyleSheet() {
  // The raw string's own delimiter lets quotes and parentheses stand unescaped. Cards are at least
  // 14rem wide with 1rem between them, so the full 80rem holds five: 5 x 14 + 4 = 74, while six
  // would need 89. The automatic height overrides the height attribute, so a picture that shrinks
  // keeps its shape. Row names that stay in place need a background of their own, or the cells
  // scrolling beneath would show through; that is why differing rows colour the row name
  // separately.
  return R"css(:root { font-family: system-ui, "Segoe UI", "DejaVu Sans", sans-serif; line-height: 1.4; }
body { margin: 0 auto; max-width: 80rem; padding: 1rem; color: #1b1b1b; background: #f4f4f4; }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; overflow-wrap: anywhere; }
h2 { font-size: 1.15rem; margin: 1.25rem 0 .5rem; }
a { color: #0b57a4; }
p { margin: .25rem 0; }
.summary { margin-bottom: 1rem; }
.levels { list-style: none; margin: 0; padding: 0; display: grid; gap: 1rem;
  grid-template-columns: repeat(auto-fill, minmax(14rem, 1fr)); }
.level { background: #fff; border: 1px solid #c8c8c8; border-left: 4px solid #2e7d32; border-radius: 4px;
  padding: .75rem; overflow-wrap: anywhere; }
.level.fails { border-left-color: #c62828; }
.level h2 { font-size: 1rem; margin: .25rem 0; }
.thumbnail { display: block; width: fit-content; margin: 0 auto .25rem; }
img { display: block; max-width: 100%; height: auto; image-rendering: pixelated; }
.objects { font-size: .9rem; }
.objects span { white-space: nowrap; margin-right: .6em; }
.swatch { display: inline-block; width: .75em; height: .75em; border: 1px solid #000; margin-right: .25em; }
.ok { color: #1b5e20; }
.bad { color: #b71c1c; font-weight: 600; }
nav a { margin-right: 1em; }
.views { display: flex; flex-wrap: wrap; gap: 1rem; margin-top: 1rem; }
/* On a wide screen the views are twice their size, each cell still sharp. */
@media (min-width: 1000px) { .views img { width: 768px; } }
figure { margin: 0; }
figcaption { font-size: .9rem; }
pre { background: #fff; border: 1px solid #c8c8c8; padding: .5rem; overflow-x: auto; font-size: .85rem; }
details.findings { margin: .5rem 0; }
details.findings summary { cursor: pointer; font-family: monospace; font-size: .85rem; }
.verdict { font-weight: 600; }
.table { overflow-x: auto; max-width: 100%; }
.table:focus, pre:focus { outline: 2px solid #0b57a4; outline-offset: 2px; }
.scroll-cue { display: none; font-size: .85rem; color: #444; }
table { border-collapse: separate; border-spacing: 0; background: #fff; font-size: .9rem; }
th, td { border: 1px solid #c8c8c8; padding: .15rem .5rem; text-align: right; white-space: nowrap; }
thead th:first-child { text-align: left; }
th[scope="row"], tr.heading th { text-align: left; font-weight: normal; }
/* The row names stay in place while the players' columns scroll past them. */
th[scope="row"], thead th:first-child { position: sticky; left: 0; z-index: 1; background: #fff; }
tr.differs th[scope="row"] { background: #ffebee; }
@media (max-width: 40rem) {
  .scroll-cue { display: block; }
  th[scope="row"], thead th:first-child { box-shadow: 3px 0 4px -2px rgba(0, 0, 0, .35); white-space: normal; min-width: 7rem; }
}
th.indent { padding-left: 1.5rem; }
tr.heading th { background: #e8e8e8; font-weight: 600; }
tr.differs { background: #ffebee; font-weight: 600; }
)css";
}

}  // namespace tellurin::cli
