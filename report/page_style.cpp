/*
 * Holds the whole look of the report page as one constant string, which page_style hands out
 * unchanged at each call. The general rules come first, with shared colours as custom properties
 * on :root; the rules for narrow screens, page numbers and print follow and override them. That
 * order matters: a media query adds no weight to a selector, so of two equally specific rules the
 * later one wins. The selectors are tied to the class names and ids that the section writers put
 * into the HTML, such as "figures", "at-limit" and "together", so a name has to change on both
 * sides at once.
 */
#include "report/page_style.h"

namespace qv::report {

// One style sheet inside the page, so the page needs no other file: the
// fonts are those the reader's system has, the shades print as they show
// (print-color-adjust), and every drawing tells its parts apart by shape,
// dash or label as well as by colour.
const char* page_style() {
  // A raw string, so the quotes and parentheses of the CSS need no escaping; it ends at the first
  // closing parenthesis followed by css and a quote, which the rules must not contain. The text
  // has static storage: a caller may keep the pointer and must not free it. As an example of the
  // overriding, .run-facts has five columns by default, one on a screen up to 640 pixels wide and
  // three in print. In print, .together avoids a page break inside it, which is what the kTogether
  // wrapper in the sections relies on.
  return R"css(
:root {
  --ink: #1c2430;
  --muted: #5a6473;
  --rule: #c9ced6;
  --faint: #eef1f5;
  --accent: #1d4f91;
  --money: #1b7837;
  --market: #9c3d10;
  --investment: #3d3d3d;
}
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body {
  margin: 0;
  background: #f4f6f9;
  color: var(--ink);
  font-family: "DejaVu Sans", "Segoe UI", "Helvetica Neue", Arial, sans-serif;
  font-size: 14px;
  line-height: 1.45;
}
.page { max-width: 980px; margin: 0 auto; padding: 28px 32px 48px; background: #fff; }
.page-header { border-bottom: 3px solid var(--accent); padding-bottom: 14px; margin-bottom: 8px; }
.brand { font-size: 13px; font-weight: 700; letter-spacing: 0.32em; color: var(--accent); }
h1 { font-size: 26px; margin: 4px 0 14px; font-weight: 600; }
h2 { font-size: 19px; margin: 30px 0 6px; padding-bottom: 4px; border-bottom: 1px solid var(--rule); font-weight: 600; }
h3 { font-size: 15px; margin: 20px 0 6px; font-weight: 600; }
.run-facts { display: grid; grid-template-columns: repeat(5, auto); gap: 6px 28px; margin: 0; }
.run-facts div { min-width: 0; }
.run-facts dt { font-size: 11px; text-transform: uppercase; letter-spacing: 0.08em; color: var(--muted); }
.run-facts dd { margin: 1px 0 0; font-weight: 600; }
.run-facts time { white-space: nowrap; }
.run-facts .data-description, .run-facts .sets-rule { grid-column: 1 / -1; }
.client-code { font-family: "DejaVu Sans Mono", Consolas, monospace; }
.note { color: var(--muted); margin: 4px 0 10px; font-size: 13px; }
.notice { border-left: 4px solid var(--market); background: #fbf3ee; padding: 8px 12px; margin: 14px 0; }
table.figures { border-collapse: collapse; margin: 6px 0 4px; font-variant-numeric: tabular-nums; }
table.figures th, table.figures td { padding: 4px 9px; border-bottom: 1px solid var(--rule); }
table.figures thead th { font-size: 12px; color: var(--muted); font-weight: 600; border-bottom: 2px solid var(--ink); text-align: right; vertical-align: bottom; }
table.figures thead th:first-child { text-align: left; }
table.figures tbody th { text-align: left; font-weight: 600; white-space: nowrap; }
table.figures td { text-align: right; white-space: nowrap; }
table.figures tbody + tbody tr:first-child > * { border-top: 2px solid var(--ink); }
table.figures tbody.market th { font-weight: 400; font-style: italic; }
table.wide { width: 100%; }
table.wide td, table.wide thead th { padding-left: 4px; padding-right: 4px; }
table.limits td.at-limit { font-weight: 700; }
.share-bar .money-market { fill: var(--money); }
table.matrix td.empty { border-bottom-color: transparent; }
table.heat td { border: 2px solid #fff; min-width: 64px; }
table.heat td.light-text { color: #fff; }
.heat-legend { display: flex; align-items: center; gap: 10px; font-size: 12px; color: var(--muted); margin: 8px 0 0; }
.heat-legend .ramp { width: 220px; height: 12px; border: 1px solid var(--rule);
  background: linear-gradient(to right, #2166ac, #ffffff, #b2182b); }
.figure-block { margin: 10px 0 4px; }
/* The drawings' view boxes are about 480 units wide, so their text keeps a
   readable size where they are drawn narrow: 12 units are 9.4 pixels at a
   phone's 376 and 13.5 units 7.2 points at 90 mm of paper. Labels are placed
   for the largest size, so they stand clear at every size. */
svg.chart { display: block; width: 100%; max-width: 560px; height: auto; font-family: inherit; }
.chart .plot-area { fill: #fbfcfd; stroke: var(--rule); }
.chart .tick-x line, .chart .tick-y line { stroke: #dfe3e9; stroke-width: 1; }
.chart .tick-x.zero line, .chart .tick-y.zero line { stroke: #7b8491; }
.chart .tick-x text { text-anchor: middle; font-size: 12px; fill: var(--muted); }
.chart .tick-y text { text-anchor: end; font-size: 12px; fill: var(--muted); }
.chart .axis-title { text-anchor: middle; font-size: 12.5px; fill: var(--ink); }
.chart .frontier { fill: none; stroke: var(--accent); stroke-width: 2.2; stroke-linejoin: round; }
.chart .long-only-frontier { fill: none; stroke: var(--muted); stroke-width: 1.6; stroke-dasharray: 6 4; }
.chart .rate-line { fill: none; stroke: var(--market); stroke-width: 1.2; stroke-dasharray: 2 2; }
.chart .marker .halo { fill: none; stroke: #fff; stroke-width: 3.6; }
.chart .marker.tangency rect:not(.halo) { fill: #fff; stroke: var(--market); stroke-width: 1.8; }
.chart .marker.tangency text { text-anchor: middle; font-size: 12px; font-weight: 700; fill: var(--market); }
.chart .marker.recommended path:not(.halo) { fill: #e0a100; stroke: var(--ink); stroke-width: 1; }
.chart .mm-line { stroke: var(--money); stroke-width: 1; stroke-dasharray: 4 3; stroke-opacity: 0.6; }
.chart .marker.set circle { fill: #fff; stroke: var(--accent); stroke-width: 1.8; }
.chart .marker.set.small circle { fill: var(--accent); stroke: #fff; stroke-width: 0.8; }
.chart .marker.set text { text-anchor: middle; font-size: 12px; font-weight: 700; fill: var(--accent); }
.chart .marker.investment rect:not(.halo) { fill: var(--investment); stroke: #fff; stroke-width: 1; }
.chart .marker.sp path:not(.halo) { fill: var(--market); stroke: #fff; stroke-width: 1; }
.chart .marker.mm path:not(.halo) { fill: var(--money); stroke: #fff; stroke-width: 1; }
.chart .marker.mixed circle:not(.halo) { fill: #fff; stroke: var(--money); stroke-width: 1.6; }
/* A marker drawn hollow over another: its outline alone, in its colour. */
.chart .marker.open.investment rect:not(.halo) { fill: none; stroke: var(--investment); stroke-width: 1.6; }
.chart .marker.open.sp path:not(.halo) { fill: none; stroke: var(--market); stroke-width: 1.6; }
.chart .marker.open.mm path:not(.halo) { fill: none; stroke: var(--money); stroke-width: 1.6; }
.chart .marker.open.mixed circle:not(.halo), .chart .marker.open.tangency rect:not(.halo) { fill: none; }
.chart .marker.open.recommended path:not(.halo) { fill: none; stroke: #a87400; stroke-width: 1.6; }
.chart .point-label { font-size: 12px; fill: var(--ink); font-weight: 600;
  stroke: #fbfcfd; stroke-width: 3px; paint-order: stroke; stroke-linejoin: round; }
.chart .leader { stroke: var(--muted); stroke-width: 0.8; }
.chart .bar-number { text-anchor: middle; font-size: 12px; fill: var(--muted); }
.chart .segment { stroke: #fff; stroke-width: 1; }
.chart .segment-label { text-anchor: middle; font-size: 12px; font-weight: 600;
  stroke-width: 3px; paint-order: stroke; stroke-linejoin: round; }
.legend { display: flex; flex-wrap: wrap; gap: 6px 20px; margin: 8px 0 0; padding: 0; list-style: none; font-size: 12px; color: var(--ink); }
.legend li { display: flex; align-items: center; gap: 6px; }
.legend svg { width: 26px; height: 14px; flex: none; }
svg.hatchings { position: absolute; width: 0; height: 0; overflow: hidden; }
svg.swatch { display: inline-block; width: 14px; height: 14px; vertical-align: -2px; outline: 1px solid var(--rule); }
.model { margin: 14px 0 22px; }
.model-entries { display: flex; flex-wrap: wrap; gap: 4px 26px; margin: 4px 0 8px; padding: 0; }
.model-entries div { display: flex; gap: 6px; }
.model-entries dt { color: var(--muted); }
.model-entries dd { margin: 0; font-weight: 600; }
.chart-views { display: flex; flex-wrap: wrap; gap: 0 24px; }
.chart-view { flex: 1 1 400px; min-width: 0; }
details.appendix > summary { cursor: pointer; margin: 30px 0 6px; padding-bottom: 4px; border-bottom: 1px solid var(--rule); }
details.appendix > summary h2 { display: inline; margin: 0; padding: 0; border: 0; }
details.appendix > summary .note { margin-left: 6px; }
.screen { margin: 12px 0 18px; }
.screen figcaption { font-size: 12px; color: var(--muted); margin-bottom: 3px; }
.screen pre {
  margin: 0; padding: 8px 10px; display: inline-block;
  font-family: "DejaVu Sans Mono", Consolas, "Liberation Mono", monospace;
  font-size: 11.5px; line-height: 1.22; background: #fff; color: #111;
  border: 1px solid var(--rule); border-radius: 3px;
}
footer { margin-top: 36px; font-size: 11px; color: var(--muted); border-top: 1px solid var(--rule); padding-top: 6px; }

/* A phone: the heading's facts one below the other, and a table or screen
   wider than the page scrolls sideways in its own box, never the page. */
@media screen and (max-width: 640px) {
  .page { padding: 16px 12px 32px; }
  h1 { font-size: 22px; }
  .run-facts { grid-template-columns: 1fr; }
  .run-facts dd, .run-facts time { white-space: normal; overflow-wrap: anywhere; }
  table.figures { display: block; max-width: 100%; overflow-x: auto; }
  .screen pre { max-width: 100%; overflow-x: auto; }
  .heat-legend { flex-wrap: wrap; }
}

/* Each printed page numbered at its foot: "2 / 5". */
@page {
  margin: 14mm 12mm;
  @bottom-center { content: counter(page) " / " counter(pages); font-size: 8pt; color: #5a6473; }
}
@media print {
  body { background: #fff; font-size: 9.5pt; }
  .page { max-width: none; padding: 0; }
  h1 { font-size: 17pt; }
  h2 { font-size: 12pt; margin: 0 0 3pt; }
  section + section h2 { margin-top: 8pt; }
  table.figures, .figure-block, .model, .screen, .heat-legend, .legend, .together { break-inside: avoid; }
  h2, h3, .note { break-after: avoid; break-inside: avoid; }
  table.figures th, table.figures td { padding: 1.5pt 5pt; }
  /* The captured screens only when opened: 80 columns at 7.5 pt (10 CSS
     pixels) take 130 mm. */
  details.appendix:not([open]) { display: none; }
  details.appendix > summary { margin-top: 14pt; }
  .screen { margin: 0 0 5pt; }
  .screen figcaption { margin-bottom: 1pt; }
  .screen pre { font-size: 7.5pt; line-height: 1.1; padding: 2pt 3pt; border-color: #999; }
  .run-facts { grid-template-columns: repeat(3, auto); }
  footer { display: none; }
  /* Only what the page says: no empty appendix, no trailing space that
     could start a page of its own. */
  #screens:has(> details.appendix:not([open])) { display: none; }
  .together > :last-child { break-after: auto; }
  table.figures { line-height: 1.25; }
  .note { font-size: 8.5pt; margin: 2pt 0 5pt; }
  h3 { margin: 8pt 0 3pt; }
  .legend { font-size: 8pt; gap: 2pt 12pt; margin-top: 3pt; }
  .model { margin: 6pt 0 8pt; }
  .model h3 { display: inline-block; margin: 4pt 14pt 2pt 0; }
  .model .model-entries { display: inline-flex; margin: 0 0 3pt; }
  .recommendation-head { display: flex; gap: 6mm; align-items: flex-start; }
  .recommendation-notes { flex: 1 1 0; min-width: 0; }
  svg.chart { max-width: none; max-height: 66mm; }
  svg.weight-bars { max-height: 56mm; }
  .chart .tick-x text, .chart .tick-y text, .chart .axis-title, .chart .point-label, .chart .marker.set text,
  .chart .marker.tangency text,
  .chart .bar-number, .chart .segment-label { font-size: 13.5px; }
  .chart-views { flex-wrap: nowrap; gap: 6mm; break-inside: avoid; }
  .matrix-views { display: flex; flex-wrap: wrap; gap: 0 10mm; align-items: flex-start; }
  .matrix-view { flex: 0 1 auto; min-width: 0; break-inside: avoid; }
  table.heat td { min-width: 0; }
  .matrix-view .note, .matrix-view .heat-legend { max-width: 85mm; }
  .chart-view { flex: 1 1 0; min-width: 0; }
}
)css";
}

}  // namespace qv::report
