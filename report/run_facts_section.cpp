// The page's heading: whose run it is, when, on which data, and what kind.
#include "report/html_text.h"
#include "report/page_sections.h"

namespace qv::report::sections {

namespace {
std::string fact(const char* term, const std::string& html) {
  return "<div><dt>" + std::string(term) + "</dt><dd>" + html + "</dd></div>\n";
}
}  // namespace

std::string run_facts(const RunReport& run) {
  const std::string code = html_field(run.client_code);
  const std::string when = html_text(run.timestamp);
  std::string out = "<header class=\"page-header\">\n<div class=\"brand\">QUORVANT</div>\n";
  // STAT is the code of the statistics run, no client's.
  if (run.statistics_only)
    out += "<h1>Statistics report</h1>\n";
  else
    out += "<h1>Portfolio report for client <span class=\"client-code\">" + code + "</span></h1>\n";
  out += "<dl class=\"run-facts\">\n";
  out += fact("Client code", "<span class=\"client-code\" id=\"client-code\">" + code + "</span>");
  out += fact("Run", "<time datetime=\"" + when + "\">" + when + "</time>");
  out += fact("Return data", html_text(run.data_file) + ", " + std::to_string(run.periods) + " periods");
  // What the data file's first line says of the figures: their period and source.
  const std::string description = html_field(run.data_description);
  out += fact("Run type", run.statistics_only ? "Statistics only (STAT)" : "Full run");
  out += fact("Efficient sets", run.statistics_only ? "None (statistics only)" : html_text(run.sets_rule));
  if (!description.empty())
    out += "<div class=\"data-description\"><dt>Data</dt><dd id=\"data-description\">" + description + "</dd></div>\n";
  out += "</dl>\n</header>\n";
  return out;
}

}  // namespace qv::report::sections
