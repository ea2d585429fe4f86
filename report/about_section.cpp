// A short note for the client on what the page's figures are and are not.
#include "report/html_text.h"
#include "report/page_sections.h"

namespace qv::report::sections {

// Appends one heading and one paragraph to the page, built piece by piece, so the pieces must keep
// their order and the closing tag must come last.
void about_figures(std::string& out, const RunReport& run) {
  // Only 10 is spelled out; another count, such as 12, appears in digits.
  const std::string periods = run.periods == 10 ? "ten" : std::to_string(run.periods);
  out += "<h2>About these figures</h2>\n";
  append(out, "<p>Every figure here comes from ", periods, " periods of past returns, in ", html_text(run.data_file));
  const std::string description = html_field(run.data_description);
  if (!description.empty()) append(out, " (", description, ")");
  out += ". Returns are averages per period, in percent. ";
  out += "Risk is the standard deviation of a return: how far the return of one period typically lies from its "
         "average. ";
  // A run of statistics only leaves out this explanation. As an example, a risk of 4 on a return
  // of 8 is 50 percent.
  if (!run.statistics_only)
    out += "R/R% is the risk as a percentage of the return: the lower it is, the less risk is taken for each "
           "percent of return. ";
  out += "Past returns do not promise future ones: the figures show how these investments behaved, not how they "
         "will.</p>\n";
}

}  // namespace qv::report::sections
