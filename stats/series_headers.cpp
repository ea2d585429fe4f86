/*
 * Reads name and header pairs from CSV bytes, taking all of them or none. The parser calls
 * add_field for each field and end_row at each row's end, both filling one Rows through the data
 * pointer. Each finished row is then checked against the records, and the first bad one empties
 * the result.
 */
#include "stats/series_headers.h"

#include <csv.h>

#include <optional>
#include <string>

#include "model/limits.h"
#include "model/utf8_text.h"

namespace qv::stats {

namespace {

struct Rows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
};

void add_field(void* bytes, std::size_t length, void* data) {
  static_cast<Rows*>(data)->row.emplace_back(static_cast<const char*>(bytes), length);
}

void end_row(int, void* data) {
  Rows& rows = *static_cast<Rows*>(data);
  rows.rows.push_back(std::move(rows.row));
  // The move leaves row in an unspecified state; clearing it lets the next row start empty.
  rows.row.clear();
}

// The rows of a CSV text, or none where it is no CSV that reads whole.
std::optional<std::vector<std::vector<std::string>>> csv_rows(std::string_view text) {
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return std::nullopt;
  Rows rows;
  // csv_fini delivers a last row that has no line end, and under CSV_STRICT_FINI fails on a quote
  // still open.
  const bool parsed = csv_parse(&parser, text.data(), text.size(), add_field, end_row, &rows) == text.size() &&
                      csv_fini(&parser, add_field, end_row, &rows) == 0;
  csv_free(&parser);
  if (!parsed) return std::nullopt;
  return rows.rows;
}

}  // namespace

std::vector<SeriesHeader> take_series_headers(std::string_view bytes, const ReturnRecords& records) {
  if (!is_utf8(bytes)) return {};
  const auto rows = csv_rows(bytes);
  if (!rows) return {};
  std::vector<SeriesHeader> headers;
  for (const std::vector<std::string>& row : *rows) {
    if (row.size() != 2 || row[0].empty() || row[0].size() > static_cast<std::size_t>(kNameLength)) return {};
    std::string name = row[0];
    // Names compare over five characters, blanks included, so "ABC" must become "ABC  " to match.
    name.resize(kNameLength, ' ');
    if (!holds_name(records, name.c_str())) return {};
    const std::string header = without_controls(row[1]);
    if (header.empty()) return {};
    headers.push_back({name, header});
  }
  return headers;
}

}  // namespace qv::stats
