// The report's one style sheet: the level cards flow into as many columns as
// the window is wide (one on a phone); pictures are shown at their own size,
// pixel for pixel, and only ever shrink to fit.

#include "cli/ReportPage.h"

namespace tellurin::cli {

std::string_view ReportStyleSheet() {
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
figure { margin: 0; }
figcaption { font-size: .9rem; }
pre { background: #fff; border: 1px solid #c8c8c8; padding: .5rem; overflow-x: auto; font-size: .85rem; }
.table { overflow-x: auto; }
table { border-collapse: collapse; background: #fff; font-size: .9rem; }
th, td { border: 1px solid #c8c8c8; padding: .15rem .5rem; text-align: right; white-space: nowrap; }
th[scope="row"], tr.heading th { text-align: left; font-weight: normal; }
th.indent { padding-left: 1.5rem; }
tr.heading th { background: #e8e8e8; font-weight: 600; }
tr.differs { background: #ffebee; font-weight: 600; }
)css";
}

}  // namespace tellurin::cli
