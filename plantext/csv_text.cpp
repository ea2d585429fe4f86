#include "plantext/csv_text.h"

#include <cmath>

#include "model/exact_decimal.h"
#include "model/fixed_text.h"

namespace qv::plantext {

namespace {

// A cell a spreadsheet would take for a formula: one that starts with one
// of its formula signs and is not a number ("=A1+B" as a series name,
// "-2+3", "@SUM(A1)"; "-12.50" is a figure).
bool formula_like(std::string_view cell) {
  if (cell.empty() || std::string_view("=+-@").find(cell.front()) == std::string_view::npos) return false;
  // Of the four, only a sign may start a number.
  if (cell.front() == '=' || cell.front() == '@') return true;
  return cell.find(' ') != std::string_view::npos || !read_exact_decimal(cell, 0).has_value();
}

void append_cell(std::string& out, std::string_view cell) {
  const bool formula = formula_like(cell);
  if (!formula && cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  // A leading quote makes the spreadsheet show the cell as text, never run it.
  if (formula) out.push_back('\'');
  for (const char ch : cell) {
    if (ch == '"') out.push_back('"');
    out.push_back(ch);
  }
  out.push_back('"');
}

}  // namespace

void append_csv_row(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) out.push_back(',');
    append_cell(out, cells[k]);
  }
  out.append("\r\n");
}

std::string csv_figure(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  std::string text = fixed_text(value, 0, decimals);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string csv_money(optimiser::Cents cents) { return exact_text(cents, kCentsDecimals); }

std::string shown_name(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

}  // namespace qv::plantext
