// The appendix: every captured screen as the text it showed, so the page
// holds all the run recorded even when it ended part way.
#include "report/html_text.h"
#include "report/page_sections.h"
#include "model/screen_size.h"

namespace qv::report::sections {

namespace {

// A line of blanks alone, as most lines of a result screen are: compared
// with one at once and copied as it is, with no look at each byte.
bool is_blank_line(std::string_view line) {
  static const std::string blanks(kColumns, ' ');
  return line.size() <= blanks.size() && line == std::string_view(blanks).substr(0, line.size());
}

}  // namespace

void captured_screens(std::string& out, const std::vector<CapturedScreen>& screens, bool replanned) {
  if (screens.empty()) {
    out += "<h2>Appendix: the captured screens</h2>\n<p class=\"note\">";
    out += replanned ? "The plan was re-planned from the client&#8217;s files without a screen: there are none to show."
                     : "The run captured no screen.";
    out += "</p>\n";
    return;
  }
  // Folded away: one line says what the appendix holds, and it opens on a
  // click (no script). Closed, it is left out of a print too.
  const std::string count = std::to_string(screens.size());
  append(out, "<details class=\"appendix\">\n<summary><h2>Appendix: the ", count,
         screens.size() == 1 ? " screen" : " screens",
         " of the run</h2> <span class=\"note\">each result screen as the program showed it, 24 lines of 80 "
         "characters</span></summary>\n");
  for (std::size_t s = 0; s < screens.size(); ++s) {
    const std::string number = std::to_string(s + 1);
    append(out, "<figure class=\"screen\" id=\"screen-", number, "\">\n<figcaption>Screen ", number, " of ", count,
           "</figcaption>\n");
    // A line end right after <pre> is dropped by every HTML parser, so one
    // goes there and the first line of the screen keeps its place.
    out += "<pre>\n";
    for (std::size_t l = 0; l < screens[s].size(); ++l) {
      if (l > 0) out += '\n';
      const std::string& line = screens[s][l];
      if (is_blank_line(line))
        out += line;
      else
        append_html_text(out, line);
    }
    out += "</pre>\n</figure>\n";
  }
  out += "</details>\n";
}

}  // namespace qv::report::sections
