// The client's limits on each investment's weight, and where the optimum
// portfolios meet them.
#include <algorithm>
#include <cstdio>

#include "report/html_text.h"
#include "report/page_sections.h"
#include "report/series_shades.h"

namespace qv::report::sections {

namespace {

bool holds(const std::vector<int>& sets, int k) { return std::find(sets.begin(), sets.end(), k) != sets.end(); }

std::string limit_text(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}

// What portfolio k holds of the investment, in the words of the legend.
const char* mark(const InvestmentLimit& limit, int k) {
  const bool at_min = holds(limit.at_min, k), at_max = holds(limit.at_max, k);
  if (at_min && at_max) return "fixed";
  if (at_min) return "min";
  if (at_max) return "max";
  return "";
}

}  // namespace

void client_limits(std::string& out, const std::vector<InvestmentLimit>& limits, const InvestmentNames& names) {
  out += "<h2>Client limits</h2>\n";
  out += kTogether;
  out += "<p class=\"note\">The least and the most of the portfolio the client allows in each investment. In the "
         "columns of the optimum portfolios 1 to 10: <strong>min</strong> where the portfolio holds the investment at "
         "its minimum (at a minimum of 0%, none of it), <strong>max</strong> where it holds it at its maximum, "
         "<strong>fixed</strong> where the two are the same; blank where the weight lies between them.</p>\n";
  out += "<table class=\"figures wide limits\" id=\"limits-table\">\n<thead><tr><th scope=\"col\">Investment</th>"
         "<th scope=\"col\">Minimum</th><th scope=\"col\">Maximum</th>";
  for (int k = 1; k <= 10; ++k) append(out, "<th scope=\"col\">", std::to_string(k), "</th>");
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const InvestmentLimit& limit = limits[i];
    out += "<tr>";
    row_heading(out, series_swatch(i), " ", i < names.size() ? names.headed[i] : html_field(limit.name));
    figure_cell(out, limit_text(limit.min_pct));
    figure_cell(out, limit_text(limit.max_pct));
    for (int k = 1; k <= 10; ++k) {
      const char* text = mark(limit, k);
      if (*text == '\0')
        out += "<td></td>";
      else
        append(out, "<td class=\"at-limit\">", text, "</td>");
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  out += kTogetherEnd;
}

}  // namespace qv::report::sections
