// A CSV file as rows of cells, parsed by libcsv: RFC 4180 quoting, CR LF or
// LF line ends, a UTF-8 byte-order mark skipped. The delimiter is comma,
// semicolon or tab, whichever splits the header row into the most fields.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::import {

struct CsvRow {
  int line = 0;  // the line of the file on which the row ends, from 1
  std::vector<std::string> cells;
};

struct CsvTable {
  char delimiter = ',';
  std::vector<CsvRow> rows;  // the header row first; rows with no text left out
};

// Thrown for a file that is not CSV: a quote out of place, a quoted field
// that never ends. `line` is where the parser stopped.
class CsvSyntaxError : public std::runtime_error {
 public:
  CsvSyntaxError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Comma, semicolon or tab: the one that splits the first row into the most
// fields; a tie goes to comma, then semicolon, then tab.
char detect_delimiter(std::string_view text);

// Parses `text` (the file's bytes) with the delimiter detect_delimiter
// chooses. Blank rows, and rows whose every cell is empty, are left out.
CsvTable read_csv(std::string_view text);

}  // namespace qv::import
