// Reading parts of a generated report page back in the tests: a table's
// cells, a drawing's markers and tick marks. Plain string scanning over the
// page's own regular markup (no regex: the pages are long).
#pragma once

#include <string>
#include <vector>

namespace qv::testing {

// The element whose start tag holds id="`id`", up to and including its first
// "</`tag`>"; empty when there is none.
std::string element_with_id(const std::string& page, const std::string& id, const std::string& tag);

// Every element `tag` in `html`: from its start tag to its first closing tag,
// or the start tag alone when it closes itself (<line .../>).
std::vector<std::string> elements(const std::string& html, const std::string& tag);

// The drawings of the page's charts (not the legends' small symbols).
std::vector<std::string> chart_drawings(const std::string& html);

// The text of `html` without its tags, character references left as they are.
std::string text_of(const std::string& html);

// The rows of a table, each the texts of its th and td cells in order.
std::vector<std::vector<std::string>> table_rows(const std::string& table);

// The value of attribute `name` in the first start tag of `html`.
std::string attribute(const std::string& html, const std::string& name);

struct MarkerAt {
  std::string kind;  // "set", "set small", "investment", "sp", "mm", "mixed", "tangency", "recommended"
  std::string form;  // "" (whole), "reduced" or "open" (hollow), as drawn over another marker
  double x = 0, y = 0;
  std::string text;  // a set marker's number, if it shows one
};
// The markers of a drawing: <g class="marker KIND" transform="translate(X Y)">,
// at the point its data-at attribute names when it is drawn beside it.
std::vector<MarkerAt> markers(const std::string& svg);

struct TickAt {
  double position = 0;  // x of an x tick, y of a y tick
  double value = 0;     // its label
};
// The tick marks of axis `axis` ('x' or 'y'): position from the tick line,
// value from its label.
std::vector<TickAt> ticks(const std::string& svg, char axis);

// Maps a drawing coordinate back to a figure through two ticks of an axis,
// the first and the last, as a reader of the chart does.
double figure_at(const std::vector<TickAt>& axis_ticks, double position);

}  // namespace qv::testing
