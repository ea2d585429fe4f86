#include "report/report_page.h"

#include <algorithm>

#include "report/html_text.h"
#include "report/local_time.h"
#include "report/page_sections.h"
#include "report/page_style.h"
#include "report/page_text.h"
#include "report/series_headings.h"
#include "report/series_shades.h"

namespace qv::report {

namespace sections {

InvestmentNames investment_names(const RunReport& run, std::size_t count) {
  InvestmentNames names;
  for (std::size_t i = 0; i < count; ++i) {
    if (run.statistics && i < run.statistics->investments.size()) {
      const std::string& name = run.statistics->investments[i].name;
      names.push_back(html_field(name));
      names.headed.push_back(headed_name(name, run.series_headers));
    } else {
      names.push_back("Investment " + std::to_string(i + 1));
      names.headed.push_back(names.back());
    }
  }
  return names;
}

}  // namespace sections

namespace {

// A section of the page, opened with `attributes` after its id, its body
// written by `write(out, args...)`.
template <class Write, class... Args>
void section_with(std::string& out, const char* id, const char* attributes, Write write, const Args&... args) {
  append(out, "<section id=\"", id, "\"", attributes, ">\n");
  write(out, args...);
  out += "</section>\n";
}

template <class Write, class... Args>
void section(std::string& out, const char* id, Write write, const Args&... args) {
  section_with(out, id, "", write, args...);
}

// A section that prints on from the one before it instead of on a page of
// its own: the matrices after the statistics, the mix after the portfolios.
template <class Write, class... Args>
void continued_section(std::string& out, const char* id, Write write, const Args&... args) {
  section_with(out, id, " class=\"continued\"", write, args...);
}

// A section holding only a notice of what the run did not get to.
void notice_section(std::string& out, const char* id, const char* text) {
  append(out, "<section id=\"", id, "\">\n<p class=\"notice\">", text, "</p>\n</section>\n");
}

// How many investments the plan's figures cover, for a run whose
// statistics are missing.
std::size_t investment_count(const RunReport& run) {
  std::size_t n = run.statistics ? run.statistics->investments.size() : 0;
  if (n > 0) return n;
  if (run.plan)
    for (const auto& s : run.plan->sets) n = std::max(n, s.weights_pct.size());
  for (const auto& m : run.models) n = std::max(n, m.expected_returns.size());
  return n;
}

// The footer's words in code page 437, whose 0xFA is the middle dot that
// stands between them.
std::string printed_footer(const RunReport& run) {
  std::string text = "QUORVANT \xFA ";
  if (run.statistics_only)
    text += "statistics report";
  else
    text += "client " + std::string(without_trailing_blanks(run.client_code));
  return text + " \xFA " + written_time(run.timestamp);
}

}  // namespace

std::string build_report_page(const RunReport& run) {
  const std::string code = html_field(run.client_code);
  const auto names = sections::investment_names(run, investment_count(run));
  std::string page;
  page.reserve(64 * 1024);
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  if (run.statistics_only)
    page += "<title>QUORVANT statistics report</title>\n";
  else
    append(page, "<title>QUORVANT report &#8211; client ", code, "</title>\n");
  page += "<style>";
  page += page_style();
  // In print the footer's line stands at the foot of every page, beside
  // the page's number, rather than alone after the last section.
  page += "@page { @bottom-left { content: ";
  append_css_string(page, printed_footer(run));
  page += "; font-size: 8pt; color: #5a6473; } }\n";
  page += "</style>\n</head>\n<body>\n<div class=\"page\">\n";
  sections::run_facts(page, run);
  page += "<main>\n";

  if (!run.statistics) {
    notice_section(page, "statistics", "The run ended before the statistics of its investments were computed.");
  } else {
    section(page, "statistics", sections::statistics_table, *run.statistics, run.series_headers);
    continued_section(page, "matrices", sections::matrices, *run.statistics, run.series_headers);
  }

  // A statistics-only run ends with the matrices; a full run shows as much
  // of its plan as it got to.
  if (!run.statistics_only) {
    const bool mix = run.money_market && run.money_market->share_pct > 0;
    if (!run.plan) {
      if (run.statistics) notice_section(page, "portfolios", "The run ended before the optimum portfolios were formed.");
    } else {
      section(page, "frontier", sections::frontier, run, *run.plan, names);
      // The hatchings that the swatches and bars from here on fill with,
      // once, in the first section that uses them.
      const auto with_hatchings = [](auto write) {
        return [write](std::string& out, const auto&... args) {
          append_series_hatchings_svg(out);
          write(out, args...);
        };
      };
      if (run.recommendation) {
        section(page, "recommendation", with_hatchings(sections::recommended_portfolio), *run.recommendation, names);
        section(page, "portfolios", sections::optimum_portfolios, *run.plan, names);
      } else {
        section(page, "portfolios", with_hatchings(sections::optimum_portfolios), *run.plan, names);
      }
      if (!run.limits.empty())
        continued_section(page, "limits", sections::client_limits, run.limits, run.group_limits, names);
      if (mix) continued_section(page, "money-market", sections::money_market_mix, *run.money_market, *run.plan, names);
    }
    if (!run.models.empty())
      section(page, "models", sections::model_portfolios, run.models, names, run.recommendation);
    else if (run.replanned && run.plan)
      section(page, "models", sections::models_not_asked);
  }

  if (run.statistics) section(page, "about", sections::about_figures, run);
  section(page, "screens", sections::captured_screens, run.screens, run.replanned);
  page += "</main>\n<footer>QUORVANT &#183; ";
  if (run.statistics_only)
    page += "statistics report";
  else
    append(page, "client ", code);
  page += " &#183; ";
  append_html_text(page, written_time(run.timestamp));
  page += "</footer>\n</div>\n</body>\n</html>\n";
  return page;
}

}  // namespace qv::report
