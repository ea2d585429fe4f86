// A CSV of returns or prices turned into the ten periods of every series
// that DATAZ holds: the label column, the order of the rows, the figures,
// the names, the market index and the Treasury bills.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_settings.h"

namespace qv::import {

inline constexpr const char* kMarketName = "S&P  ";
inline constexpr const char* kBillsName = "TBL  ";

// Thrown for a file whose content cannot be imported; what() is the whole
// message, naming the file and, where there is one, the line and column.
class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ImportedSeries {
  std::string name;     // 5 characters, as DATAZ holds it
  std::string header;   // the column's header as written (UTF-8), trimmed, without control characters
  int column = 0;       // in the file, from 1
  std::vector<std::string> figures;  // the ten returns as written, oldest first
  double mean = 0;      // of the figures as written
};

struct ImportedData {
  std::vector<ImportedSeries> series;  // in the file's column order
  std::string first_label, last_label;  // of the oldest and newest periods
  int rounded = 0;  // figures written with fewer than two decimals
  int label_column = 0;      // the column of the labels, from 1; 0 when the rows are numbered
  std::string label_header;  // its header as written, trimmed, without control characters
  bool labels_are_dates = false;  // the labels' dates gave the order of the rows
  bool read_as_windows_1252 = false;  // the file was not UTF-8, and was read as Windows-1252
  int skipped_above = 0;  // lines of titles above the header, skipped
  int skipped_below = 0;  // lines of notes below the data, skipped
  std::vector<std::string> warnings;  // lines for the user, without the program's name
};

// The series of `csv` (the file's bytes). Throws ImportError.
ImportedData import_returns(std::string_view csv, const ImportSettings& settings);

}  // namespace qv::import
