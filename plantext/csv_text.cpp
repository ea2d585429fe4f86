#include "plantext/csv_text.h"

#include <cmath>

#include "model/fixed_text.h"

namespace qv::plantext {

namespace {

void append_cell(std::string& out, std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(cell);
    return;
  }
  out.push_back('"');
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

std::string csv_money(optimiser::Cents cents) {
  // The magnitude in unsigned arithmetic, so that even the most negative
  // value has one.
  const bool negative = cents < 0;
  const unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
  const unsigned long long fraction = magnitude % 100;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text;
}

std::string shown_name(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

}  // namespace qv::plantext
