// The client's limits on each investment's weight, and where the optimum
// portfolios meet them.
#include <algorithm>
#include <cstdio>

#include "report/html_text.h"
#include "report/page_sections.h"
#include "report/series_shades.h"

namespace qv::report::sections {

namespace {

// Portfolio numbers in these lists count from 1, because limit_cells asks for k from 1 to 10: a
// list of {3} marks the third column, and a 0 in a list would match none.
bool holds(const std::vector<int>& sets, int k) { return std::find(sets.begin(), sets.end(), k) != sets.end(); }

// Two decimals whatever the value, so 12.5 becomes "12.50%"; snprintf cuts a text that would not
// fit the buffer instead of running past it.
std::string limit_text(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}

// What portfolio k holds of the investment or the group, in the words of
// the legend.
const char* mark(const std::vector<int>& at_min_sets, const std::vector<int>& at_max_sets, int k) {
  // Where the two limits are equal a portfolio can be in both lists, so both must be tested before
  // either one alone, or "fixed" would come out as "min".
  const bool at_min = holds(at_min_sets, k), at_max = holds(at_max_sets, k);
  if (at_min && at_max) return "fixed";
  if (at_min) return "min";
  if (at_max) return "max";
  return "";
}

// The two limits and the ten portfolios' marks of a row.
void limit_cells(std::string& out, double min_pct, double max_pct, const std::vector<int>& at_min,
                 const std::vector<int>& at_max) {
  figure_cell(out, limit_text(min_pct));
  figure_cell(out, limit_text(max_pct));
  // The ten columns here must match the ten numbered headings client_limits writes, whatever
  // number of portfolios the lists mention.
  for (int k = 1; k <= 10; ++k) {
    const char* text = mark(at_min, at_max, k);
    // An unmarked portfolio still gets its empty cell, or the marks after it would slide one
    // column to the left.
    if (*text == '\0')
      out += "<td></td>";
    else
      append(out, "<td class=\"at-limit\">", text, "</td>");
  }
}

// A group's row heading: its name, then its members by the names the page
// gives them.
std::string group_heading(const GroupLimit& group, const InvestmentNames& names) {
  std::string members;
  for (const std::size_t i : group.members) {
    if (!members.empty()) members += ", ";
    // The index is checked against names but read from names.headed, so the two must be equally
    // long. An index beyond them adds an empty name instead of reading past the end.
    members += i < names.size() ? names.headed[i] : "";
  }
  // The group's name is raw text and is escaped here; the members' names are HTML already, and
  // escaping them again would show their markup as text.
  return "<strong>" + html_field(group.name) + "</strong>: " + members;
}

}  // namespace

void client_limits(std::string& out, const std::vector<InvestmentLimit>& limits,
                   const std::vector<GroupLimit>& groups, const InvestmentNames& names) {
  out += "<h2>Client limits</h2>\n";
  out += kTogether;
  out += "<p class=\"note\">The least and the most of the portfolio the client allows in each investment. In the "
         "columns of the optimum portfolios 1 to 10: <strong>min</strong> where the portfolio holds the investment at "
         "its minimum (at a minimum of 0%, none of it), <strong>max</strong> where it holds it at its maximum, "
         "<strong>fixed</strong> where the two are the same; blank where the weight lies between them.</p>\n";
  if (!groups.empty())
    out += "<p class=\"note\">Below them, each group of investments the client limits together: the least and the "
           "most of the portfolio its investments may hold between them, marked where a portfolio holds their sum "
           "at one.</p>\n";
  // Thirteen columns in all: the heading, the two limits and the ten portfolios.
  out += "<table class=\"figures wide limits\" id=\"limits-table\">\n<thead><tr><th scope=\"col\">Investment</th>"
         "<th scope=\"col\">Minimum</th><th scope=\"col\">Maximum</th>";
  for (int k = 1; k <= 10; ++k) append(out, "<th scope=\"col\">", std::to_string(k), "</th>");
  out += "</tr></thead>\n<tbody>\n";
  // The position i picks both the swatch and the name, so the limits must come in the same order
  // as the investments. A limit beyond the names falls back on its own name, escaped here.
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const InvestmentLimit& limit = limits[i];
    out += "<tr>";
    row_heading(out, series_swatch(i), " ", i < names.size() ? names.headed[i] : html_field(limit.name));
    limit_cells(out, limit.min_pct, limit.max_pct, limit.at_min, limit.at_max);
    out += "</tr>\n";
  }
  // Group rows carry no swatch, since a group is no series of its own, but they share limit_cells
  // and so keep the same columns.
  for (const GroupLimit& group : groups) {
    out += "<tr class=\"group\">";
    row_heading(out, group_heading(group, names));
    limit_cells(out, group.min_pct, group.max_pct, group.at_min, group.at_max);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  out += kTogetherEnd;
}

}  // namespace qv::report::sections
