// The page's heading: whose run it is, when, on which data, and what kind.
#include "report/html_text.h"
#include "report/local_time.h"
#include "report/page_sections.h"
#include "report/rule_sentences.h"

namespace qv::report::sections {

namespace {
template <class... Parts>
void fact(std::string& out, const char* term, const Parts&... html) {
  append(out, "<div><dt>", term, "</dt><dd>", html..., "</dd></div>\n");
}

// Whether any of the client's limits holds a weight, or a group's sum,
// inside 0% to 100%.
bool any_limit_binds(const RunReport& run) {
  for (const InvestmentLimit& limit : run.limits)
    if (limit.min_pct > 0.0 || limit.max_pct < 100.0) return true;
  for (const GroupLimit& group : run.group_limits)
    if (group.min_pct > 0.0 || group.max_pct < 100.0) return true;
  return false;
}
}  // namespace

void run_facts(std::string& out, const RunReport& run) {
  const std::string code = html_field(run.client_code);
  const std::string when = html_text(run.timestamp);
  const std::string written = html_text(written_time(run.timestamp));
  out += "<header class=\"page-header\">\n<div class=\"brand\">QUORVANT</div>\n";
  // STAT is the code of the statistics run, no client's.
  if (run.statistics_only)
    out += "<h1>Statistics report</h1>\n";
  else
    append(out, "<h1>Portfolio report for client <span class=\"client-code\">", code, "</span></h1>\n");
  out += "<dl class=\"run-facts\">\n";
  fact(out, "Client code", "<span class=\"client-code\" id=\"client-code\">", code, "</span>");
  fact(out, "Run", "<time datetime=\"", when, "\">", written, "</time>");
  fact(out, "Return data", html_text(run.data_file), ", ", std::to_string(run.periods), " periods");
  // What the data file's first line says of the figures: their period and source.
  const std::string description = html_field(run.data_description);
  fact(out, "Run type", run.statistics_only ? "Statistics only (STAT)" : "Full run");
  // How the optimum portfolios were formed, in a sentence of its own line.
  const char* rule = run.statistics_only ? "None: a statistics run forms no portfolios"
                     : run.plan          ? rule_sentence(run.sets_method, any_limit_binds(run))
                                         : "None: the run ended before its optimum portfolios";
  append(out, "<div class=\"sets-rule\"><dt>Optimum portfolios</dt><dd id=\"sets-rule\">", rule, "</dd></div>\n");
  if (!description.empty())
    append(out, "<div class=\"data-description\"><dt>Data</dt><dd id=\"data-description\">", description,
           "</dd></div>\n");
  out += "</dl>\n</header>\n";
}

}  // namespace qv::report::sections
