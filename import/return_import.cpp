#include "import/return_import.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "import/blanks.h"
#include "import/cell_figure.h"
#include "import/csv_table.h"
#include "import/nearest_decimal.h"
#include "import/series_name.h"
#include "model/limits.h"

namespace qv::import {

namespace {

constexpr std::size_t kHeaderRow = 0;
// A cell quoted in a message is cut to this many characters.
constexpr std::size_t kShownCellLength = 40;

std::string quoted(std::string_view text) {
  std::string shown = field_safe(without_blanks(text));
  if (shown.size() > kShownCellLength) shown = shown.substr(0, kShownCellLength) + "...";
  return "\"" + shown + "\"";
}

bool is_label_header(std::string_view header) {
  for (const char* word : {"", "date", "period", "year", "month"})
    if (same_header(header, word)) return true;
  return false;
}

// YYYY-MM-DD, as broker downloads date their rows.
bool is_iso_date(std::string_view label) {
  if (label.size() != 10 || label[4] != '-' || label[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (label[i] < '0' || label[i] > '9') return false;
  const int month = (label[5] - '0') * 10 + (label[6] - '0');
  const int day = (label[8] - '0') * 10 + (label[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string figure_text(double value) {
  char text[400];
  const auto [stop, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return error == std::errc() ? std::string(text, stop) : std::string("(too large)");
}

struct Column {
  std::size_t index = 0;  // in the file, from 0
  std::string header;     // trimmed, printable
  std::string name;       // 5 characters
};

class Importer {
 public:
  Importer(std::string_view csv, const ImportSettings& settings) : settings_(settings) {
    try {
      table_ = read_csv(csv);
    } catch (const CsvSyntaxError& e) {
      fail_at(e.line(), e.what());
    }
    if (table_.row_count() == 0) fail("holds no rows");
    decimal_comma_ = table_.delimiter != ',';
  }

  ImportedData run() {
    data_rows_ = table_.row_count() - 1;
    const bool labelled = has_label_column();
    name_columns(labelled);
    order_rows(labelled);
    return read_periods();
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw ImportError(settings_.file + ": " + what); }
  [[noreturn]] void fail_at(int line, const std::string& what) const {
    throw ImportError(settings_.file + ":" + std::to_string(line) + ": " + what);
  }
  [[noreturn]] void fail_cell(std::size_t row, const Column& column, const std::string& what) const {
    fail_at(table_.line(row), "column " + shown_name(column.name) + ": " + what);
  }

  bool has_label_column() const {
    if (is_label_header(table_.cell(kHeaderRow, 0))) return true;
    // A first column of words or dates cannot be a series; empty cells
    // decide nothing, as a series may have gaps in old history.
    for (std::size_t row = 1; row <= data_rows_; ++row) {
      const std::string_view cell = table_.cell(row, 0);
      if (!without_blanks(cell).empty() && !read_cell_figure(cell, decimal_comma_)) return true;
    }
    return false;
  }

  void name_columns(bool labelled) {
    for (std::size_t c = labelled ? 1 : 0; c < table_.width(kHeaderRow); ++c) {
      const std::string_view header = table_.cell(kHeaderRow, c);
      Column column{c, field_safe(without_blanks(header)), series_name(header)};
      if (column.name.empty()) fail("column " + std::to_string(c + 1) + " has no name");
      columns_.push_back(column);
    }
    if (columns_.empty()) fail("holds no series: the first row names no column of figures");
    take_benchmark(settings_.market, "--market", kMarketName, "S&P");
    take_benchmark(settings_.bills, "--bills", kBillsName, "TBL");
    std::map<std::string, const Column*> named;
    for (const Column& column : columns_) {
      const auto [earlier, fresh] = named.emplace(column.name, &column);
      if (!fresh)
        fail("columns " + quoted(earlier->second->header) + " and " + quoted(column.header) + " both become " +
             quoted(shown_name(column.name)) + ": rename one");
    }
  }

  // The market index or the bills: the column the option names, which is
  // then written under the benchmark's name, or the column already so named.
  void take_benchmark(const std::string& header, const char* option, const char* name, const char* shown) {
    if (!header.empty()) {
      for (Column& column : columns_) {
        // The header as the file has it, characters the name drops included.
        if (same_header(table_.cell(kHeaderRow, column.index), header)) {
          column.name = name;
          return;
        }
      }
      fail(std::string("no series column ") + quoted(header) + " for " + option);
    }
    for (const Column& column : columns_)
      if (column.name == name) return;
    fail(std::string("no column named ") + shown + ": name its column with " + option + " COLUMN");
  }

  // Rows oldest first: a broker's dates, newest first, are turned round.
  void order_rows(bool labelled) {
    labelled_ = labelled;
    turned_round_ = labelled && dates_fall();
  }

  // Whether every label is a date in YYYY-MM-DD form, each before the one
  // above it: the newest period comes first.
  bool dates_fall() const {
    if (data_rows_ < 2) return false;
    for (std::size_t i = 0; i < data_rows_; ++i) {
      const std::string_view label = without_blanks(table_.cell(row_at(i), 0));
      if (!is_iso_date(label)) return false;
      if (i > 0 && !(label < without_blanks(table_.cell(row_at(i - 1), 0)))) return false;
    }
    return true;
  }

  // The table's row for data row `r` (from 0) in the order taken, oldest first.
  std::size_t row_at(std::size_t r) const { return turned_round_ ? data_rows_ - r : r + 1; }

  // The label of row `r` in order, or its number without a label column.
  std::string label(std::size_t r) const {
    return labelled_ ? field_safe(without_blanks(table_.cell(row_at(r), 0))) : std::to_string(r + 1);
  }

  // The number in a cell that lies within the periods written: a price, or
  // a return in percent.
  double figure_at(std::size_t row, const Column& column) const {
    const std::string_view cell = table_.cell(row, column.index);
    if (without_blanks(cell).empty()) fail_cell(row, column, "the cell is empty");
    const std::optional<CellFigure> figure = read_cell_figure(cell, decimal_comma_);
    if (!figure) fail_cell(row, column, quoted(cell) + " is not a number");
    switch (settings_.kind) {
      case FigureKind::prices:
        if (figure->percent_sign) fail_cell(row, column, quoted(cell) + " is a percentage, not a price");
        if (!(figure->value > 0)) fail_cell(row, column, "the price " + quoted(cell) + " is not above zero");
        return figure->value;
      case FigureKind::fractions:
        // A cell with a percent sign says itself what it holds.
        return figure->percent_sign ? figure->value : hundredfold(figure->value);
      case FigureKind::percent: break;
    }
    return figure->value;
  }

  // The growth factor of one row: 1 + its return; for prices, its price
  // over the row before's.
  double growth_at(std::size_t r, const Column& column) const {
    if (settings_.kind != FigureKind::prices) return 1 + figure_at(row_at(r), column) / 100;
    const double before = figure_at(row_at(r - 1), column);
    return figure_at(row_at(r), column) / before;
  }

  // The return in percent of the `per` rows up to and including row `last`.
  double period_return(std::size_t last, const Column& column) const {
    const std::size_t per = static_cast<std::size_t>(settings_.per);
    // One row of returns is taken as it stands, so its figure is not
    // disturbed by going through a growth factor.
    if (per == 1 && settings_.kind != FigureKind::prices) return figure_at(row_at(last), column);
    double growth = 1;
    for (std::size_t r = last + 1 - per; r <= last; ++r) growth *= growth_at(r, column);
    return (growth - 1) * 100;
  }

  ImportedData read_periods() const {
    const std::size_t per = static_cast<std::size_t>(settings_.per);
    // With prices the first row only starts the first return.
    const std::size_t first_return_row = settings_.kind == FigureKind::prices ? 1 : 0;
    const std::size_t returns = data_rows_ > first_return_row ? data_rows_ - first_return_row : 0;
    const std::size_t periods = returns / per;
    if (periods < static_cast<std::size_t>(kPeriods)) {
      std::string what = "holds " + std::to_string(periods) + (periods == 1 ? " period" : " periods");
      if (per > 1) what += " of " + std::to_string(per) + " rows";
      fail(what + "; " + std::to_string(kPeriods) + " are needed");
    }
    // The newest periods, counted back from the last row.
    const std::size_t first_last_row = data_rows_ - static_cast<std::size_t>(kPeriods) * per + per - 1;
    ImportedData data;
    data.first_label = label(first_last_row);
    data.last_label = label(data_rows_ - 1);
    for (const Column& column : columns_) {
      ImportedSeries series{column.name, column.header, static_cast<int>(column.index + 1), {}, 0};
      double sum = 0;
      for (int p = 0; p < kPeriods; ++p) {
        const std::size_t last = first_last_row + static_cast<std::size_t>(p) * per;
        const double value = period_return(last, column);
        const std::optional<std::string> figure = five_character_figure(value);
        if (!figure && !std::isfinite(value)) fail_cell(row_at(last), column, "the return is beyond any number");
        if (!figure) fail_cell(row_at(last), column, "the return " + figure_text(value) + " does not fit 5 characters");
        if (decimals_of(*figure) < 2) ++data.rounded;
        double written = 0;
        std::from_chars(figure->data(), figure->data() + figure->size(), written);
        sum += written;
        series.figures.push_back(*figure);
      }
      series.mean = sum / kPeriods;
      data.series.push_back(std::move(series));
    }
    return data;
  }

  const ImportSettings& settings_;
  CsvTable table_;
  bool decimal_comma_ = false;
  std::size_t data_rows_ = 0;  // the table's rows but the header
  bool turned_round_ = false;  // the data rows are taken from the last one up
  bool labelled_ = false;  // the first column holds the labels
  std::vector<Column> columns_;
};

}  // namespace

ImportedData import_returns(std::string_view csv, const ImportSettings& settings) {
  return Importer(csv, settings).run();
}

}  // namespace qv::import
