// A CSV file as rows of cells, parsed by libcsv: RFC 4180 quoting, CR LF or
// LF line ends, a UTF-8 byte-order mark skipped. The delimiter is comma,
// semicolon or tab, whichever splits the header row into the most fields.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::import {

// The cells of every row, kept in one buffer: a file of many short rows
// costs little more memory than its own bytes.
class CsvTable {
 public:
  char delimiter = ',';

  // Rows with text; blank rows, and rows whose every cell is empty, are
  // left out. The header row is row 0.
  std::size_t row_count() const { return rows_.size(); }
  // The line of the file on which row `row` ends, from 1.
  int line(std::size_t row) const { return rows_[row].line; }
  std::size_t width(std::size_t row) const { return rows_[row].cells; }
  // A cell's text; empty beyond the end of its row.
  std::string_view cell(std::size_t row, std::size_t column) const;

  void add_cell(std::string_view text);
  // Ends the row of the cells added since the last one, on `line`.
  void end_row(int line);

 private:
  // Offsets of 32 bits: the files read are far smaller than 2 GiB, and a
  // cell then takes 8 bytes beside its text.
  struct Cell {
    std::uint32_t start, length;  // in text_
  };
  struct Row {
    std::uint32_t first, cells;  // in cells_
    int line;
  };
  std::string text_;
  std::vector<Cell> cells_;
  std::vector<Row> rows_;
  std::size_t row_start_ = 0;  // the first cell of the row being read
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
// Throws std::length_error for a text of 2 GiB or more.
CsvTable read_csv(std::string_view text);

// The same from byte `from` of `text` (after any byte-order mark) on, with
// `delimiter`, the first line there numbered `first_line`.
CsvTable read_csv_from(std::string_view text, std::size_t from, int first_line, char delimiter);

// `text` without a UTF-8 byte-order mark at its start.
std::string_view without_byte_order_mark(std::string_view text);

// The length of the line at the start of `text`, its line end (LF, CR LF
// or a lone CR) included.
std::size_t line_length(std::string_view text);

// The cells of one line split at `delimiter`, read leniently: a quote out
// of place is taken as it stands, and a quoted field left open at the line's
// end ends there.
std::vector<std::string> split_line(std::string_view line, char delimiter);

// The delimiter of one line: comma, semicolon or tab, the one that splits it
// into the most fields, a tie to comma, then semicolon.
char line_delimiter(std::string_view line);

}  // namespace qv::import
