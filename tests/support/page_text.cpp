/*
 * Picks elements, cells, markers and ticks out of a page by searching for literal tag text, with
 * no parser and no tree. The scan in elements feeds the other readers: table_rows, markers and
 * ticks take its pieces and pull values from them with attribute and text_of. Those pieces are
 * copies that still begin with their own start tag, which attribute relies on. figure_at then
 * turns positions read by ticks back into values.
 */
#include "support/page_text.h"

#include <cstdlib>
#include <stdexcept>

namespace qv::testing {

std::string element_with_id(const std::string& page, const std::string& id, const std::string& tag) {
  const std::size_t at = page.find("id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  const std::size_t start = page.rfind("<" + tag, at);
  const std::size_t end = page.find("</" + tag + ">", at);
  if (start == std::string::npos || end == std::string::npos) return {};
  return page.substr(start, end + tag.size() + 3 - start);
}

std::vector<std::string> elements(const std::string& html, const std::string& tag) {
  std::vector<std::string> out;
  const std::string open = "<" + tag;
  const std::string close = "</" + tag + ">";
  // The search resumes one character on, not past the element, so a nested element of the same tag
  // gets its own entry, while the outer one ends at the inner one's closing tag.
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    // "<t" must not match "<tbody" when looking for "<td".
    const char next = at + open.size() < html.size() ? html[at + open.size()] : '>';
    if (next != '>' && next != ' ' && next != '/') continue;
    const std::size_t tag_end = html.find('>', at);
    if (tag_end == std::string::npos) break;
    if (html[tag_end - 1] == '/') {  // <line .../> is all of its element
      out.push_back(html.substr(at, tag_end + 1 - at));
      continue;
    }
    const std::size_t end = html.find(close, at);
    if (end == std::string::npos) break;
    out.push_back(html.substr(at, end + close.size() - at));
  }
  return out;
}

std::vector<std::string> chart_drawings(const std::string& html) {
  std::vector<std::string> out;
  for (const std::string& svg : elements(html, "svg"))
    if (attribute(svg, "class").rfind("chart", 0) == 0) out.push_back(svg);
  return out;
}

// A '<' sets the flag before the append and a '>' clears it after, so neither bracket reaches the
// text.
std::string text_of(const std::string& html) {
  std::string out;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') in_tag = true;
    if (!in_tag) out += c;
    if (c == '>') in_tag = false;
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::vector<std::vector<std::string>> table_rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& tr : elements(table, "tr")) {
    std::vector<std::string> cells;
    // Cells in document order, th and td alike.
    for (std::size_t at = tr.find("<t"); at != std::string::npos; at = tr.find("<t", at + 1)) {
      // The search for "<t" also hits "<tr" and "<thead"; the third and fourth characters together
      // let through just "<th" and "<td" followed by '>' or a blank.
      const char kind = tr[at + 2];
      if ((kind != 'h' && kind != 'd') || (tr[at + 3] != '>' && tr[at + 3] != ' ')) continue;
      const std::string close = std::string("</t") + kind + ">";
      const std::size_t end = tr.find(close, at);
      cells.push_back(text_of(tr.substr(at, end + close.size() - at)));
    }
    rows.push_back(cells);
  }
  return rows;
}

std::string attribute(const std::string& html, const std::string& name) {
  const std::size_t tag_end = html.find('>');
  // The leading blank keeps "at" from matching inside "data-at". A match beyond the first '>'
  // belongs to a nested element and counts as absent.
  const std::size_t at = html.find(" " + name + "=\"");
  if (at == std::string::npos || at > tag_end) return {};
  const std::size_t value = at + name.size() + 3;
  return html.substr(value, html.find('"', value) - value);
}

std::vector<MarkerAt> markers(const std::string& svg) {
  std::vector<MarkerAt> out;
  for (const std::string& g : elements(svg, "g")) {
    const std::string cls = attribute(g, "class");
    if (cls.rfind("marker ", 0) != 0) continue;
    const std::string transform = attribute(g, "transform");
    const std::size_t open = transform.find('(');
    if (transform.rfind("translate(", 0) != 0) throw std::runtime_error("marker without translate: " + g);
    char* end = nullptr;
    MarkerAt m;
    m.kind = cls.substr(7);
    // The form is cut off the end of the kind: "marker set small reduced" gives kind "set small"
    // and form "reduced".
    for (const char* form : {" reduced", " open"}) {
      const std::size_t at_form = m.kind.find(form);
      if (at_form == std::string::npos) continue;
      m.form = m.kind.substr(at_form + 1);
      m.kind.erase(at_form);
    }
    // A marker drawn beside its point (with a leader line) names the point.
    const std::string at = attribute(g, "data-at");
    // Both choices point into strings that live to the end of this pass. strtod skips leading
    // blanks, so from "12 34" the first call stops before " 34" and the second reads 34.
    const char* position = at.empty() ? transform.c_str() + open + 1 : at.c_str();
    m.x = std::strtod(position, &end);
    m.y = std::strtod(end, nullptr);
    m.text = text_of(g);
    out.push_back(m);
  }
  return out;
}

std::vector<TickAt> ticks(const std::string& svg, char axis) {
  std::vector<TickAt> out;
  const std::string cls = std::string("tick-") + axis;
  for (const std::string& g : elements(svg, "g")) {
    if (attribute(g, "class").rfind(cls, 0) != 0) continue;
    // Cut at the line, because attribute reads the first start tag of what it is given and would
    // otherwise look at the group's.
    const std::string line = g.substr(g.find("<line"));
    TickAt t;
    t.position = std::strtod(attribute(line, axis == 'x' ? "x1" : "y1").c_str(), nullptr);
    t.value = std::strtod(text_of(g).c_str(), nullptr);
    out.push_back(t);
  }
  return out;
}

double figure_at(const std::vector<TickAt>& t, double position) {
  if (t.size() < 2) throw std::runtime_error("an axis needs two ticks");
  const TickAt& a = t.front();
  const TickAt& b = t.back();
  // With ticks at 100 for 0 and 300 for 10, position 150 gives 0 + 50 * 10 / 200 = 2.5. Positions
  // outside the two ticks are extrapolated.
  return a.value + (position - a.position) * (b.value - a.value) / (b.position - a.position);
}

}  // namespace qv::testing
