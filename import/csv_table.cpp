#include "import/csv_table.h"

#include <csv.h>

#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>

namespace qv::import {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// With tab as the delimiter, a tab is no blank to trim from a field.
int is_blank_but_tab(unsigned char c) { return c == ' '; }

// One parser over one text, fed a line at a time so that every row knows
// the line it ends on.
class Parser {
 public:
  Parser(char delimiter, unsigned char options) {
    if (csv_init(&parser_, options) != 0) throw std::bad_alloc();
    csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
    if (delimiter == '\t') csv_set_space_func(&parser_, is_blank_but_tab);
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  csv_parser* get() { return &parser_; }

 private:
  csv_parser parser_{};
};

struct FieldCount {
  std::size_t fields = 0;
  bool row_ended = false;
};

void count_field(void*, std::size_t, void* data) {
  auto* count = static_cast<FieldCount*>(data);
  if (!count->row_ended) ++count->fields;
}

void end_counted_row(int, void* data) { static_cast<FieldCount*>(data)->row_ended = true; }

// Fields of the first row with `delimiter`, read leniently: a quote that
// would be out of place with this delimiter must not end the count.
std::size_t first_row_fields(std::string_view text, char delimiter) {
  Parser parser(delimiter, 0);
  FieldCount count;
  while (!text.empty() && !count.row_ended) {
    const std::size_t n = line_length(text);
    csv_parse(parser.get(), text.data(), n, count_field, end_counted_row, &count);
    text.remove_prefix(n);
  }
  if (!count.row_ended) csv_fini(parser.get(), count_field, end_counted_row, &count);
  return count.fields;
}

// The table being filled by the parser's callbacks. No exception may pass
// through the parser, which is C: a failure (no memory) is kept, the rest
// of the text passes unheeded, and it is thrown once the parser returns.
struct TableBuilder {
  CsvTable table;
  int line = 0;
  std::exception_ptr failure;

  void rethrow() const {
    if (failure) std::rethrow_exception(failure);
  }
};

void add_cell(void* bytes, std::size_t length, void* data) {
  auto* builder = static_cast<TableBuilder*>(data);
  if (builder->failure) return;
  try {
    builder->table.add_cell(std::string_view(static_cast<const char*>(bytes), length));
  } catch (...) {
    builder->failure = std::current_exception();
  }
}

void end_row(int, void* data) {
  auto* builder = static_cast<TableBuilder*>(data);
  if (builder->failure) return;
  try {
    builder->table.end_row(builder->line);
  } catch (...) {
    builder->failure = std::current_exception();
  }
}

[[noreturn]] void fail(csv_parser* parser, int line, const char* what) {
  if (csv_error(parser) == CSV_ENOMEM || csv_error(parser) == CSV_ETOOBIG) throw std::bad_alloc();
  throw CsvSyntaxError(line, what);
}

struct LineCells {
  std::vector<std::string> cells;
};

void keep_cell(void* bytes, std::size_t length, void* data) {
  static_cast<LineCells*>(data)->cells.emplace_back(static_cast<const char*>(bytes), length);
}

void end_line(int, void*) {}

}  // namespace

// libcsv does not skip a byte-order mark; a spreadsheet's UTF-8 export
// starts with one.
std::string_view without_byte_order_mark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// One pass over the bytes: find_first_of with a set of two would search the
// set once for every byte of the line.
std::size_t line_length(std::string_view text) {
  const char* const start = text.data();
  const char* const stop = start + text.size();
  for (const char* p = start; p != stop; ++p) {
    if (*p == '\n') return static_cast<std::size_t>(p - start) + 1;
    if (*p == '\r') return static_cast<std::size_t>(p - start) + (p + 1 != stop && p[1] == '\n' ? 2 : 1);
  }
  return text.size();
}

std::vector<std::string> split_line(std::string_view line, char delimiter) {
  Parser parser(delimiter, 0);
  LineCells line_cells;
  // Its line end off, so that a quoted field left open ends with the line.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  csv_parse(parser.get(), line.data(), line.size(), keep_cell, end_line, &line_cells);
  csv_fini(parser.get(), keep_cell, end_line, &line_cells);
  return line_cells.cells;
}

char line_delimiter(std::string_view line) {
  char best = ',';
  std::size_t most = split_line(line, ',').size();
  for (char candidate : {';', '\t'}) {
    const std::size_t fields = split_line(line, candidate).size();
    if (fields > most) {
      most = fields;
      best = candidate;
    }
  }
  return best;
}

std::string_view CsvTable::cell(std::size_t row, std::size_t column) const {
  const Row& r = rows_[row];
  if (column >= r.cells) return {};
  const Cell& c = cells_[r.first + column];
  return std::string_view(text_).substr(c.start, c.length);
}

void CsvTable::add_cell(std::string_view text) {
  cells_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(text.size())});
  text_ += text;
}

void CsvTable::end_row(int line) {
  bool blank = true;
  for (std::size_t c = row_start_; c < cells_.size(); ++c) blank = blank && cells_[c].length == 0;
  if (blank) {
    // A row of empty cells added no text; its cells go.
    cells_.resize(row_start_);
  } else {
    rows_.push_back({static_cast<std::uint32_t>(row_start_), static_cast<std::uint32_t>(cells_.size() - row_start_), line});
  }
  row_start_ = cells_.size();
}

char detect_delimiter(std::string_view text) {
  text = without_byte_order_mark(text);
  char best = ',';
  std::size_t most = first_row_fields(text, ',');
  for (char candidate : {';', '\t'}) {
    const std::size_t fields = first_row_fields(text, candidate);
    if (fields > most) {
      most = fields;
      best = candidate;
    }
  }
  return best;
}

CsvTable read_csv(std::string_view text) {
  return read_csv_from(text, 0, 1, detect_delimiter(without_byte_order_mark(text)));
}

CsvTable read_csv_from(std::string_view text, std::size_t from, int first_line, char delimiter) {
  // Every offset into the text, and every count of its cells, fits 32 bits.
  if (text.size() >= UINT32_MAX / 2) throw std::length_error("a CSV file of 2 GiB or more");
  text = without_byte_order_mark(text).substr(from);
  TableBuilder builder;
  builder.line = first_line - 1;
  builder.table.delimiter = delimiter;
  Parser parser(builder.table.delimiter, CSV_STRICT | CSV_STRICT_FINI);
  while (!text.empty()) {
    const std::size_t n = line_length(text);
    ++builder.line;
    const std::size_t parsed = csv_parse(parser.get(), text.data(), n, add_cell, end_row, &builder);
    builder.rethrow();
    if (parsed != n) fail(parser.get(), builder.line, "a quote out of place");
    text.remove_prefix(n);
  }
  const int finished = csv_fini(parser.get(), add_cell, end_row, &builder);
  builder.rethrow();
  if (finished != 0) fail(parser.get(), builder.line, "a quoted field that never ends");
  return std::move(builder.table);
}

}  // namespace qv::import
