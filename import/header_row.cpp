#include "import/header_row.h"

#include <string>
#include <vector>

#include "import/blanks.h"
#include "import/cell_figure.h"
#include "import/csv_table.h"
#include "import/period_dates.h"

namespace qv::import {

namespace {

// Title lines are a few; a file with no header among its first lines has
// none the search would find further down.
constexpr std::size_t kLinesSearched = 100;

struct Line {
  std::size_t offset;
  std::string_view text;
};

std::vector<Line> first_lines(std::string_view text) {
  std::vector<Line> lines;
  for (std::size_t at = 0; at < text.size() && lines.size() < kLinesSearched;) {
    const std::size_t n = line_length(text.substr(at));
    lines.push_back({at, text.substr(at, n)});
    at += n;
  }
  return lines;
}

bool any_text(const std::vector<std::string>& cells, std::size_t from) {
  for (std::size_t c = from; c < cells.size(); ++c)
    if (!without_blanks(cells[c]).empty()) return true;
  return false;
}

bool any_figure(const std::vector<std::string>& cells, std::size_t from, bool decimal_comma) {
  for (std::size_t c = from; c < cells.size(); ++c)
    if (read_cell_figure(cells[c], decimal_comma)) return true;
  return false;
}

// A row that can name columns: two cells of text or more, the first no
// period's label, and no figure after it.
bool names_columns(const std::vector<std::string>& cells, bool decimal_comma) {
  std::size_t named = 0;
  for (const std::string& cell : cells) named += without_blanks(cell).empty() ? 0 : 1;
  if (named < 2) return false;
  if (!cells.empty() && is_period_label(without_blanks(cells[0]))) return false;
  return !any_figure(cells, 1, decimal_comma);
}

// Whether the first row after `header` with text after its first cell has
// a figure there (rows of old history may hold a label alone).
bool followed_by_figures(const std::vector<Line>& lines, std::size_t header, char delimiter) {
  for (std::size_t k = header + 1; k < lines.size(); ++k) {
    const std::vector<std::string> cells = split_line(lines[k].text, delimiter);
    if (any_text(cells, 1)) return any_figure(cells, 1, delimiter != ',');
  }
  return false;
}

}  // namespace

HeaderLine find_header_line(std::string_view text) {
  text = without_byte_order_mark(text);
  const std::vector<Line> lines = first_lines(text);
  bool title = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const char delimiter = line_delimiter(lines[k].text);
    const std::vector<std::string> cells = split_line(lines[k].text, delimiter);
    if (names_columns(cells, delimiter != ',') && followed_by_figures(lines, k, delimiter))
      return {lines[k].offset, static_cast<int>(k) + 1, delimiter, title ? static_cast<int>(k) : 0};
    title = title || any_text(cells, 0);
  }
  return {0, 1, detect_delimiter(text), 0};
}

}  // namespace qv::import
