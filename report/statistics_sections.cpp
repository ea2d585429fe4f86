// The statistics table and the covariance and correlation matrices, with the
// figures of the three statistics screens.
#include <limits>

#include "model/figure_scales.h"
#include "report/heat_colour.h"
#include "report/html_text.h"
#include "report/page_sections.h"
#include "report/screen_figures.h"
#include "report/series_headings.h"

namespace qv::report::sections {

namespace {

// Element [c][r] of a matrix, or no value where the matrix is short of it.
double element(const std::vector<std::vector<double>>& m, std::size_t c, std::size_t r) {
  if (c < m.size() && r < m[c].size()) return m[c][r];
  return std::numeric_limits<double>::quiet_NaN();
}

void statistics_row(std::string& out, std::string_view name_html, double mean, double sd, std::string_view beta,
                    std::string_view alpha) {
  out += "<tr>";
  row_heading(out, name_html);
  figure_cell(out, screen_figure("%8.2f", percent_from_fraction(mean)));
  figure_cell(out, screen_figure("%8.2f", percent_from_fraction(sd)));
  figure_cell(out, beta);
  figure_cell(out, alpha);
  out += "</tr>\n";
}

// The lower triangle, as the screens show it: row r holds columns 1 to r,
// each written by `cell(out, value)`.
// The row headings name each series with its header, the column headings by
// its short name alone, so the matrix stays narrow.
template <class Cell>
void lower_triangle(std::string& out, const Statistics& stats, const std::vector<SeriesHeader>& headers,
                    const char* id, const char* classes, const std::vector<std::vector<double>>& m, Cell cell) {
  const std::size_t n = stats.investments.size();
  std::vector<std::string> names, headed;
  for (const auto& inv : stats.investments) {
    names.push_back(html_field(inv.name));
    headed.push_back(headed_name(inv.name, headers));
  }
  append(out, "<table class=\"figures matrix ", classes, "\" id=\"", id, "\">\n<thead><tr><th></th>");
  for (const auto& name : names) append(out, "<th scope=\"col\">", name, "</th>");
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t r = 0; r < n; ++r) {
    out += "<tr>";
    row_heading(out, headed[r]);
    for (std::size_t c = 0; c < n; ++c) {
      if (c <= r)
        cell(out, element(m, c, r));
      else
        out += "<td class=\"empty\"></td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

}  // namespace

void statistics_table(std::string& out, const Statistics& stats, const std::vector<SeriesHeader>& headers) {
  out += "<h2>Statistics of the returns</h2>\n";
  out += kTogether;
  out += "<p class=\"note\">Average return, standard deviation and alpha in percent per period; "
         "beta measured against the S&amp;P.</p>\n";
  out += "<table class=\"figures\" id=\"statistics-table\">\n<thead><tr><th scope=\"col\">Investment</th>"
         "<th scope=\"col\">Avg. return (%)</th><th scope=\"col\">Std. dev. (%)</th><th scope=\"col\">Beta</th>"
         "<th scope=\"col\">Alpha (%)</th></tr></thead>\n<tbody>\n";
  for (const auto& inv : stats.investments) {
    statistics_row(out, headed_name(inv.name, headers), inv.mean, inv.sd, screen_figure("%8.2f", inv.beta),
                   screen_figure("%8.2f", percent_from_fraction(inv.alpha)));
  }
  // The market rows: the S&P's beta is 1 and the Treasury bills' 0 by
  // definition, and neither has an alpha.
  out += "</tbody>\n<tbody class=\"market\">\n";
  statistics_row(out, headed_name("S&P  ", headers), stats.sp.mean, stats.sp.sd, screen_figure("%8.2f", 1.0), "");
  statistics_row(out, headed_name("TBL  ", headers), stats.tbill.mean, stats.tbill.sd, screen_figure("%8.2f", 0.0), "");
  out += "</tbody>\n</table>\n<p class=\"note\">TBL: Treasury bills.</p>\n";
  out += kTogetherEnd;
}

void matrices(std::string& out, const Statistics& stats, const std::vector<SeriesHeader>& headers) {
  // Each matrix in a box of its own, so that two small ones can stand side
  // by side on paper.
  out += "<h2>Covariance and correlation</h2>\n<div class=\"matrix-views\">\n<div class=\"matrix-view\">\n";
  out += "<h3>Covariance matrix</h3>\n<p class=\"note\">Sample covariances of the returns (fractions) "
         "&#215; 100, as on the screen.</p>\n";
  lower_triangle(out, stats, headers, "covariance-table", "", stats.covariance,
                 [](std::string& cells, double v) { figure_cell(cells, screen_figure("%6.3f", shown_covariance(v))); });
  out += "</div>\n<div class=\"matrix-view\">\n<h3>Correlation matrix</h3>\n";
  lower_triangle(out, stats, headers, "correlation-table", "heat", stats.correlation, [](std::string& cells, double v) {
    const RgbColour shade = correlation_colour(v);
    append(cells, "<td class=\"heat-cell", needs_light_text(shade) ? " light-text" : "",
           "\" style=\"background-color:", css_colour(shade), "\">", screen_figure("%6.2f", v), "</td>");
  });
  out += "<div class=\"heat-legend\"><span>&#8722;1</span><span class=\"ramp\"></span><span>+1</span>"
         "<span>Blue: the two move against each other; red: together. The darker the shade, the stronger "
         "the correlation; the sign is in the figure.</span></div>\n</div>\n</div>\n";
}

}  // namespace qv::report::sections
