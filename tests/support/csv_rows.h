// CSV text built from rows of cells, for the import's tests, the ten years
// of returns most of them start from, and what the import makes of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/return_import.h"

namespace qv::testing {

using Rows = std::vector<std::vector<std::string>>;

inline std::string csv_of(const Rows& rows, const std::string& delimiter = ",", const std::string& line_end = "\n") {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) text += (c ? delimiter : "") + row[c];
    text += line_end;
  }
  return text;
}

// Years 2001 to 2010 with the S&P returning 1.25 percent times the year's
// number (1.25 in 2001 to 12.50 in 2010) and bills 0.5 percent, each figure
// written by `write` from its value.
inline Rows ten_years(const std::function<std::string(double)>& write, const char* year_header = "year") {
  Rows rows{{year_header, "S&P", "TBL"}};
  for (int k = 1; k <= 10; ++k) rows.push_back({std::to_string(2000 + k), write(1.25 * k), write(0.5)});
  return rows;
}

// A figure with four decimals ("1.2500").
inline std::string plain(double v) {
  std::string text = std::to_string(v);
  return text.substr(0, text.find('.') + 5);
}

// The S&P's ten figures in ten_years.
inline const std::vector<std::string> kRising{"1.25", "2.50", "3.75", "5.00", "6.25",
                                              "7.50", "8.75", "10.00", "11.25", "12.50"};

// The settings of a plain import of `file`: returns in percent, a row a period.
inline import::ImportSettings settings_for(const char* file = "returns.csv") {
  import::ImportSettings settings;
  settings.file = file;
  return settings;
}

// The message the import refuses `csv` with, or "imported" when it does not.
inline std::string refusal_of(std::string_view csv, const import::ImportSettings& settings) {
  try {
    import::import_returns(csv, settings);
  } catch (const import::ImportError& e) {
    return e.what();
  }
  return "imported";
}

}  // namespace qv::testing
