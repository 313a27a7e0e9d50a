// The style sheet of the chart's page, in the page itself (its content security policy lets it
// load nothing). The colours are variables: light by default, dark at the reader's setting,
// black on white in print. A word too long for its line (a name of 81 letters) is broken
// rather than let out past the page.
#include "output/chart_html_parts.h"

namespace horoscope {

// Supplies the rules that ChartHtml pastes between its <style> tags. The class names are shared
// with the code that builds the fragments, so renaming one means changing both; element-0 to
// element-4 follow the element's index. Order matters: the media blocks override the rules above
// them at equal weight, and print comes last so that its light palette replaces the dark one. The
// narrow grids have four columns for the pillars and five for the strengths, with row headings
// across the full width. As a raw string it ends at the first closing bracket directly followed by
// a double quote.
const char kChartPageStyle[] = R"(
:root { color-scheme: light dark;
        --paper: #fdfcf8; --ink: #222; --muted: #555; --rule: #c9c2ae; --head: #f1ede2;
        --fill-0: #e3f1dc; --line-0: #3d7a2a; --fill-1: #f9dcd6; --line-1: #b03a2e;
        --fill-2: #f3e8c8; --line-2: #9a7b1c; --fill-3: #e6e6ea; --line-3: #6b6b78;
        --fill-4: #d9e7f5; --line-4: #2a5d9a; }
@media (prefers-color-scheme: dark) {
  :root { --paper: #18191b; --ink: #e9e5da; --muted: #b5ae9f; --rule: #5c5749; --head: #2a2823;
          --fill-0: #1e3219; --line-0: #86c470; --fill-1: #3e1e19; --line-1: #e68578;
          --fill-2: #3a3118; --line-2: #d8b95e; --fill-3: #2c2c33; --line-3: #aeaebd;
          --fill-4: #172a3f; --line-4: #74a8e4; }
}
body { font-family: "DejaVu Serif", Georgia, serif; max-width: 46em; margin: 2em auto;
       padding: 0 1em; color: var(--ink); background: var(--paper); line-height: 1.45;
       overflow-wrap: break-word; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; border-bottom: 1px solid var(--rule); padding-bottom: 0.15em;
     margin-top: 1.6em; }
.details { color: var(--muted); margin-top: 0; }
table { border-collapse: collapse; margin: 0.6em 0; }
caption { text-align: left; font-style: italic; color: var(--muted); padding-bottom: 0.2em; }
th, td { border: 1px solid var(--rule); padding: 0.3em 0.8em; text-align: center; }
th { background: var(--head); font-weight: normal; }
tbody th, .strengths th { text-align: left; }
.hanzi { display: block; font-size: 2.2em; line-height: 1.2;
         font-family: "Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN",
                      "WenQuanYi Micro Hei", serif; }
.hidden-stem { margin: 0.15em 0; }
.god, .age, .years { display: block; }
.god, .age { font-size: 0.9em; color: var(--muted); }
.years { white-space: nowrap; font-size: 0.9em; }
table.decades { width: 100%; table-layout: fixed; }
table.decades td { padding: 0.3em 0.2em; }
table.decades .hanzi { font-size: 1.6em; }
table.compatibility td.words { text-align: left; }
table.compatibility td.sign { text-align: left; white-space: nowrap; }
table.compatibility .match { white-space: nowrap; }
svg { display: block; width: 100%; max-width: 560px; height: auto; }
svg .ring { fill: none; stroke: var(--rule); stroke-width: 3; }
svg text { text-anchor: middle; font-family: "DejaVu Sans", Arial, sans-serif; fill: var(--ink); }
svg .label { font-size: 20px; fill: var(--muted); font-style: italic; }
svg .element { font-size: 24px; font-weight: bold; }
svg .strength { font-size: 22px; }
svg .sphere { font-size: 20px; }
svg .element-0 { fill: var(--fill-0); stroke: var(--line-0); }
svg .element-1 { fill: var(--fill-1); stroke: var(--line-1); }
svg .element-2 { fill: var(--fill-2); stroke: var(--line-2); }
svg .element-3 { fill: var(--fill-3); stroke: var(--line-3); }
svg .element-4 { fill: var(--fill-4); stroke: var(--line-4); }
pre.text { font-family: "DejaVu Sans Mono", monospace; font-size: 0.8em; line-height: 1.2;
           white-space: pre-wrap; overflow-wrap: anywhere; }

/* Too narrow for eight decades in a row: four a row. */
@media screen and (max-width: 48em) {
  table.decades, table.decades tbody { display: block; }
  table.decades tr { display: grid; grid-template-columns: repeat(4, minmax(0, 1fr)); }
  table.decades caption { display: block; }
}

/* A phone: the tables of four pillars become a heading over four cells a row, the
   compatibility chart a sign and its mark over the words. */
@media (max-width: 34em) {
  body { margin: 1em auto; padding: 0 0.75em; }
  th, td { padding: 0.25em 0.35em; }
  table.pillars, table.pillars thead, table.pillars tbody,
  table.strengths, table.strengths tbody,
  table.compatibility, table.compatibility thead, table.compatibility tbody { display: block; }
  table.pillars tr, table.strengths tr, table.compatibility tr { display: grid; }
  table.pillars tr { grid-template-columns: repeat(4, minmax(0, 1fr)); }
  table.pillars tr > th:first-child { grid-column: 1 / -1; }
  table.pillars thead th:first-child { display: none; }
  table.strengths tr { grid-template-columns: repeat(5, minmax(0, 1fr)); }
  table.strengths th { grid-column: 1 / -1; }
  table.compatibility tr { grid-template-columns: minmax(0, 1fr) 6.5em; }
  table.compatibility .words { grid-column: 1 / -1; }
  table.compatibility thead .words { display: none; }
  caption { display: block; }
  .hanzi { font-size: 1.8em; }
}

/* Print: two A4 sheets, black on white, nothing cut across a page, each heading kept with
   what follows it. */
@page { size: A4; margin: 12mm 14mm; }
@media print {
  :root { --paper: #fff; --ink: #000; --muted: #333; --rule: #999; --head: #eee;
          --fill-0: #e3f1dc; --line-0: #3d7a2a; --fill-1: #f9dcd6; --line-1: #b03a2e;
          --fill-2: #f3e8c8; --line-2: #9a7b1c; --fill-3: #e6e6ea; --line-3: #6b6b78;
          --fill-4: #d9e7f5; --line-4: #2a5d9a; }
  body { max-width: none; margin: 0; padding: 0; font-size: 8.5pt; line-height: 1.3; }
  h1 { font-size: 13pt; margin: 0 0 0.1em; }
  h2 { font-size: 10pt; margin: 0.7em 0 0.2em; break-after: avoid; page-break-after: avoid; }
  p { margin: 0.3em 0; orphans: 3; widows: 3; }
  table, svg, caption, tr { break-inside: avoid; page-break-inside: avoid; }
  table { margin: 0.3em 0; }
  th, td { padding: 0.15em 0.5em; }
  .hanzi { font-size: 1.5em; }
  table.decades .hanzi { font-size: 1.3em; }
  svg { max-width: 7.5cm; }
}
)";

}  // namespace horoscope
