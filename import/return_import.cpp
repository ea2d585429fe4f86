#include "import/return_import.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "import/blanks.h"
#include "import/cell_figure.h"
#include "import/csv_table.h"
#include "import/header_row.h"
#include "import/label_header.h"
#include "import/message_text.h"
#include "import/nearest_decimal.h"
#include "import/period_dates.h"
#include "import/series_name.h"
#include "import/text_encoding.h"
#include "model/utf8_text.h"
#include "model/figure_scales.h"
#include "model/limits.h"

namespace qv::import {

namespace {

constexpr std::size_t kHeaderRow = 0;
// Without --prices, a series of positive figures whose mean is above this
// many percent a period is likely to be prices read as returns.
constexpr double kPriceLikeMean = 50;
// What a refusal of figures that look like prices says to do.
constexpr const char* kPricesHint =
    "the figures look like prices, not returns: add --prices, or --returns-anyway to import them as they are";

struct Column {
  std::size_t index = 0;  // in the file, from 0
  std::string header;     // trimmed, printable
  std::string name;       // 5 characters
};

class Importer {
 public:
  Importer(std::string_view csv, const ImportSettings& settings) : settings_(settings) {
    if (is_utf32(csv)) fail("the file is UTF-32: save it as CSV UTF-8");
    if (is_utf16(csv)) fail("the file is UTF-16: save it as CSV UTF-8");
    // A file that is not UTF-8 is what a spreadsheet on a Western European
    // Windows desktop saves as plain CSV: Windows-1252.
    std::string converted;
    if (!is_utf8(csv)) {
      converted = windows_1252_to_utf8(csv);
      csv = converted;
      read_as_windows_1252_ = true;
    }
    const HeaderLine header = find_header_line(csv);
    skipped_above_ = header.skipped;
    try {
      table_ = read_csv_from(csv, header.offset, header.line, header.delimiter);
    } catch (const CsvSyntaxError& e) {
      fail_at(e.line(), e.what());
    }
    if (table_.row_count() == 0) fail("holds no rows");
    decimal_comma_ = table_.delimiter != ',';
  }

  ImportedData run() {
    data_rows_ = table_.row_count() - 1;
    skip_notes_below();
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
    fail_at(table_.line(row), column_text(column) + ": " + what);
  }

  // A column as messages name it: the user's header, and the name it
  // becomes where that differs ("column "MSCI World" (S&P)").
  std::string column_text(const Column& column) const {
    std::string text = "column " + quoted(table_.cell(kHeaderRow, column.index));
    const std::string name = shown_name(column.name);
    if (name != column.header) text += " (" + name + ")";
    return text;
  }

  // Notes below the data ("Prices are indicative", a disclaimer): rows at
  // the end whose first cell is no period's label and that hold no figure.
  // A row of a label alone stays, to be told of as a gap, and a row with a
  // figure is never dropped unsaid: it is read, or refused by its row.
  void skip_notes_below() {
    std::size_t last = data_rows_;
    while (last >= 1 && !is_period_label(without_blanks(table_.cell(last, 0))) && !holds_a_figure(last)) --last;
    if (last == data_rows_) return;
    skipped_below_ = table_.line(data_rows_) - table_.line(last);
    data_rows_ = last;
  }

  bool holds_a_figure(std::size_t row) const {
    for (std::size_t c = 0; c < table_.width(row); ++c)
      if (read_cell_figure(table_.cell(row, c), decimal_comma_)) return true;
    return false;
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
      Column column{c, without_controls(without_blanks(header)), series_name(header)};
      if (column.name.empty()) fail("column " + std::to_string(c + 1) + " has no name");
      columns_.push_back(column);
    }
    if (columns_.empty()) fail("holds no series: the first row names no column of figures");
    take_benchmark(settings_.market, "--market", kMarketName);
    take_benchmark(settings_.bills, "--bills", kBillsName);
    std::map<std::string, const Column*> named;
    for (const Column& column : columns_) {
      const auto [earlier, fresh] = named.emplace(column.name, &column);
      if (!fresh)
        fail("columns " + quoted(earlier->second->header) + " and " + quoted(column.header) + " both become " +
             quoted(shown_name(column.name)) + ": rename one");
    }
  }

  // The headers of the file's first row, as a message lists them.
  std::string header_list() const {
    std::string list;
    for (std::size_t c = 0; c < table_.width(kHeaderRow); ++c) {
      const std::string shown = shown_text(table_.cell(kHeaderRow, c));
      list += (c ? ", " : "") + (shown.empty() ? std::string("\"\"") : shown);
    }
    return list;
  }

  // The market index or the bills: the column the option names, which is
  // then written under the benchmark's name, or the column already so named.
  void take_benchmark(const std::string& header, const char* option, const char* name) {
    if (!header.empty()) {
      for (Column& column : columns_) {
        // The header as the file has it, characters the name drops included.
        if (same_header(table_.cell(kHeaderRow, column.index), header)) {
          column.name = name;
          return;
        }
      }
      if (same_header(table_.cell(kHeaderRow, 0), header))
        fail("column " + quoted(header) + " holds the labels, not a series: " + option + " names a series column");
      fail("no column named " + quoted(header) + "; the columns are: " + header_list());
    }
    for (const Column& column : columns_)
      if (column.name == name) return;
    fail("no column named " + quoted(shown_name(name)) + "; the columns are: " + header_list() + "; name one with " +
         option + " COLUMN");
  }

  // Rows oldest first: labels that are dates say the order, and dates
  // newest first, as broker downloads write them, are turned round.
  void order_rows(bool labelled) {
    labelled_ = labelled;
    if (!labelled) return;
    std::vector<std::string_view> labels;
    labels.reserve(data_rows_);
    for (std::size_t row = 1; row <= data_rows_; ++row) labels.push_back(without_blanks(table_.cell(row, 0)));
    const RowOrder order = order_by_dates(labels);
    switch (order.order) {
      case DateOrder::not_dates: return;
      case DateOrder::bad_date: {
        const std::size_t row = order.first_bad + 1;
        fail_at(table_.line(row), quoted(table_.cell(row, 0)) + " is not a date" +
                                      (order.why.empty() ? "" : " (" + order.why + ")"));
      }
      case DateOrder::rising: break;
      case DateOrder::falling: turned_round_ = true; break;
      case DateOrder::out_of_order: {
        const std::size_t first = order.first_out_of_order + 1;
        throw ImportError(settings_.file + ":" + std::to_string(table_.line(first)) + " and :" +
                          std::to_string(table_.line(first + 1)) + ": the dates are not in order");
      }
      case DateOrder::ambiguous:
        fail("the dates read day first and month first give different orders: write them as YYYY-MM-DD");
    }
    dated_ = true;
  }

  // The table's row for data row `r` (from 0) in the order taken, oldest first.
  std::size_t row_at(std::size_t r) const { return turned_round_ ? data_rows_ - r : r + 1; }

  // The label of row `r` in order, or its number without a label column.
  std::string label(std::size_t r) const {
    return labelled_ ? field_safe(without_blanks(table_.cell(row_at(r), 0))) : std::to_string(r + 1);
  }

  // Rows a series needs for ten periods with the options given.
  std::size_t rows_needed() const {
    return static_cast<std::size_t>(kPeriods * settings_.per) + (settings_.kind == FigureKind::prices ? 1 : 0);
  }

  // "; 10 are needed", or with the options that make it more, "; --prices
  // --per 12 needs 121".
  std::string needed_text() const {
    std::string options = settings_.kind == FigureKind::prices ? "--prices" : "";
    if (settings_.per > 1) {
      if (!options.empty()) options += ' ';
      options += "--per ";
      options += std::to_string(settings_.per);
    }
    const std::string rows = std::to_string(rows_needed());
    return options.empty() ? "; " + rows + " are needed" : "; " + options + " needs " + rows;
  }

  // A column whose cells are empty from row `r` back to the oldest: its
  // history starts too late for ten periods.
  bool starts_too_late(std::size_t r, const Column& column) const {
    for (std::size_t k = 0; k <= r; ++k)
      if (!without_blanks(table_.cell(row_at(k), column.index)).empty()) return false;
    return true;
  }

  // Cells with figures, counted back from the newest row to the first empty one.
  std::size_t usable_rows(const Column& column) const {
    std::size_t rows = 0;
    while (rows < data_rows_ && !without_blanks(table_.cell(row_at(data_rows_ - 1 - rows), column.index)).empty())
      ++rows;
    return rows;
  }

  // The number in the cell of row `r` in order, which lies within the
  // periods written: a price, or a return in percent.
  double figure_at(std::size_t r, const Column& column) const {
    const std::size_t row = row_at(r);
    const std::string_view cell = table_.cell(row, column.index);
    if (without_blanks(cell).empty()) {
      if (starts_too_late(r, column)) {
        const std::size_t rows = usable_rows(column);
        fail(column_text(column) + " has " + std::to_string(rows) + (rows == 1 ? " usable row" : " usable rows") +
             needed_text());
      }
      fail_cell(row, column, "the cell is empty");
    }
    const std::optional<CellFigure> figure = read_cell_figure(cell, decimal_comma_);
    if (!figure) {
      std::string what = quoted(cell) + " is not a number";
      if (holds_grouping_mark(cell, decimal_comma_))
        what += " (thousands separators are read only as 3,148.20 or 3.148,20)";
      fail_cell(row, column, what);
    }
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

  // The return in percent of the `per` rows up to and including row
  // `last`; `all_positive` is cleared by a return of zero or less read.
  double period_return(std::size_t last, const Column& column, bool& all_positive) const {
    const std::size_t per = static_cast<std::size_t>(settings_.per);
    if (settings_.kind == FigureKind::prices) {
      double growth = 1;
      for (std::size_t r = last + 1 - per; r <= last; ++r) {
        const double before = figure_at(r - 1, column);  // the older cell is read first
        growth *= figure_at(r, column) / before;
      }
      return percent_from_fraction(growth - 1);
    }
    // One row of returns is taken as it stands, so its figure is not
    // disturbed by going through a growth factor.
    if (per == 1) {
      const double value = figure_at(last, column);
      all_positive = all_positive && value > 0;
      return value;
    }
    double growth = 1;
    for (std::size_t r = last + 1 - per; r <= last; ++r) {
      const double value = figure_at(r, column);
      all_positive = all_positive && value > 0;
      growth *= 1 + fraction_from_percent(value);
    }
    return percent_from_fraction(growth - 1);
  }

  ImportedData read_periods() const {
    const std::size_t per = static_cast<std::size_t>(settings_.per);
    if (data_rows_ < rows_needed())
      fail("holds " + std::to_string(data_rows_) + (data_rows_ == 1 ? " row" : " rows") + needed_text());
    // The newest periods, counted back from the last row.
    const std::size_t first_last_row = data_rows_ - static_cast<std::size_t>(kPeriods) * per + per - 1;
    ImportedData data;
    data.first_label = label(first_last_row);
    data.last_label = label(data_rows_ - 1);
    if (labelled_) {
      data.label_column = 1;
      data.label_header = without_controls(without_blanks(table_.cell(kHeaderRow, 0)));
    }
    data.labels_are_dates = dated_;
    data.read_as_windows_1252 = read_as_windows_1252_;
    data.skipped_above = skipped_above_;
    data.skipped_below = skipped_below_;
    for (const Column& column : columns_) {
      ImportedSeries series{column.name, column.header, static_cast<int>(column.index + 1), {}, 0};
      // Every period's return first: whether the column looks like prices
      // decides what a figure too wide to write is told.
      double values[kPeriods];
      double value_sum = 0;
      bool all_positive = true;
      for (int p = 0; p < kPeriods; ++p) {
        values[p] = period_return(period_row(first_last_row, p), column, all_positive);
        value_sum += values[p];
      }
      const bool price_like = looks_like_prices(all_positive, value_sum / kPeriods);
      // In hundredths, which every figure written is a whole number of: the
      // mean is then the exact mean of the figures, rounded as a decimal.
      long long hundredths = 0;
      for (int p = 0; p < kPeriods; ++p) {
        const std::size_t row = row_at(period_row(first_last_row, p));
        const std::optional<std::string> figure = five_character_figure(values[p]);
        if (!figure && !std::isfinite(values[p])) fail_cell(row, column, "the return is beyond any number");
        if (!figure) {
          std::string what = "the return " + returned_text(values[p], row, column) + " does not fit 5 characters";
          if (price_like && !settings_.returns_anyway) what += "; " + std::string(kPricesHint);
          fail_cell(row, column, what);
        }
        if (decimals_of(*figure) < 2) ++data.rounded;
        double written = 0;
        std::from_chars(figure->data(), figure->data() + figure->size(), written);
        hundredths += std::llround(written * 100);
        series.figures.push_back(*figure);
      }
      series.mean = static_cast<double>(hundredths) / (100.0 * kPeriods);
      if (looks_like_prices(all_positive, series.mean)) {
        const std::string why = "(all positive, mean " + figure_text(series.mean) + ")";
        const std::string header = quoted(table_.cell(kHeaderRow, column.index));
        // Returns of that size are possible, but far more often they are
        // prices: imported only when asked for.
        if (!settings_.returns_anyway) fail("column " + header + " " + why + ": " + kPricesHint);
        data.warnings.push_back("warning: column " + header + " looks like prices " + why + ": add --prices if it is");
      }
      data.series.push_back(std::move(series));
    }
    return data;
  }

  // The last row of period `p` (from 0) in the order taken.
  std::size_t period_row(std::size_t first_last_row, int p) const {
    return first_last_row + static_cast<std::size_t>(p) * static_cast<std::size_t>(settings_.per);
  }

  // Whether returns read (not prices) of a column look like prices: every
  // one above zero and their mean above half a period.
  bool looks_like_prices(bool all_positive, double mean) const {
    return settings_.kind != FigureKind::prices && all_positive && mean > kPriceLikeMean;
  }

  // A return as a message gives it: the cell as written where the return is
  // one cell's figure in percent, else the figure, cut where it is too long
  // to quote.
  std::string returned_text(double value, std::size_t row, const Column& column) const {
    if (settings_.kind == FigureKind::percent && settings_.per == 1) return quoted(table_.cell(row, column.index));
    return figure_text(value);
  }

  const ImportSettings& settings_;
  CsvTable table_;
  bool decimal_comma_ = false;
  std::size_t data_rows_ = 0;  // the table's rows but the header
  bool turned_round_ = false;  // the data rows are taken from the last one up
  bool labelled_ = false;  // the first column holds the labels
  bool dated_ = false;     // the labels are dates, which gave the order
  bool read_as_windows_1252_ = false;  // the file was not UTF-8
  int skipped_above_ = 0;  // title lines above the header
  int skipped_below_ = 0;  // lines of notes below the data
  std::vector<Column> columns_;
};

}  // namespace

ImportedData import_returns(std::string_view csv, const ImportSettings& settings) {
  return Importer(csv, settings).run();
}

}  // namespace qv::import
