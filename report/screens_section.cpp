// The appendix: every captured screen as the text it showed, so the page
// holds all the run recorded even when it ended part way.
#include "report/html_text.h"
#include "report/page_sections.h"

namespace qv::report::sections {

std::string captured_screens(const std::vector<CapturedScreen>& screens) {
  std::string out = "<h2>Appendix: the captured screens</h2>\n";
  if (screens.empty()) return out + "<p class=\"note\">The run captured no screen.</p>\n";
  out += "<p class=\"note\">Each result screen as it was copied into the screen record, 24 lines of 80 "
         "characters.</p>\n";
  for (std::size_t s = 0; s < screens.size(); ++s) {
    out += "<figure class=\"screen\" id=\"screen-" + std::to_string(s + 1) + "\">\n<figcaption>Screen " +
           std::to_string(s + 1) + " of " + std::to_string(screens.size()) + "</figcaption>\n";
    // A line end right after <pre> is dropped by every HTML parser, so one
    // goes there and the first line of the screen keeps its place.
    out += "<pre>\n";
    for (std::size_t l = 0; l < screens[s].size(); ++l) {
      if (l > 0) out += '\n';
      append_html_text(out, screens[s][l]);
    }
    out += "</pre>\n</figure>\n";
  }
  return out;
}

}  // namespace qv::report::sections
