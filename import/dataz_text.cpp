/*
 * Turns one ImportedData into three texts: the records, the CSV list of headers and the summary.
 * Each walks the series in the same order, so line n of the list belongs to series n of the
 * records. Nothing is written to disk here; the summary's closing line speaks of a finished write,
 * so it belongs after a successful one.
 */
#include "import/dataz_text.h"

#include <charconv>

#include "import/message_text.h"
#include "import/series_name.h"

namespace qv::import {

namespace {

// A mean as the summary shows it, right-aligned in `width`.
std::string two_decimals(double value, std::size_t width) {
  // A text longer than the width stays whole, and the test keeps the unsigned subtraction from
  // wrapping. With a width of 7, five characters get two blanks in front.
  std::string shown = figure_text(value);
  if (shown.size() < width) shown.insert(0, width - shown.size(), ' ');
  return shown;
}

// A CSV field, quoted where it must be, and where blanks at an end would be
// lost to a reader that trims them.
std::string csv_field(std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    // A quote inside is doubled: a "b" comes out as "a ""b""".
    if (c == '"') field.push_back('"');
    field.push_back(c);
  }
  return field + "\"";
}

}  // namespace

std::string dataz_text(const ImportedData& data, std::string_view file_name) {
  const std::string count = std::to_string(data.series.size()) + "|";
  std::string title = "IMPORTED FROM " + field_safe(file_name) + ", " + data.first_label + " TO " + data.last_label;
  // The reader takes at most kMaxDatazLine characters a line; the rest of a
  // longer one would be read as a record.
  const std::size_t room = kMaxDatazLine - count.size() - 1;
  // Twelve series make the count "12|", so 228 - 3 - 1 leaves 224 characters, the last 1 being the
  // "|" that closes the title.
  if (title.size() > room) title.resize(room);
  std::string text = count + title + "|\r\n";
  for (const ImportedSeries& series : data.series) {
    // Name and figures go in unchecked: a "|" in one would shift the fields after it.
    text += series.name + "|";
    for (const std::string& figure : series.figures) text += figure + "|";
    text += "0|\r\n";
  }
  return text;
}

std::string series_headers_text(const ImportedData& data) {
  std::string text;
  for (const ImportedSeries& series : data.series) text += csv_field(series.name) + "," + csv_field(series.header) + "\r\n";
  return text;
}

std::string import_summary(const ImportedData& data, bool kept_backup) {
  std::string text;
  if (data.read_as_windows_1252) text += "read as Windows-1252 (not UTF-8)\n";
  if (data.skipped_above > 0 || data.skipped_below > 0) {
    const auto lines = [](int n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
    text += "skipped ";
    // The noun is given once: 3 above and 2 below read "3 lines above the header and 2 below the
    // data".
    if (data.skipped_above > 0) text += lines(data.skipped_above) + " above the header";
    if (data.skipped_above > 0 && data.skipped_below > 0) text += " and " + std::to_string(data.skipped_below);
    if (data.skipped_above == 0) text += lines(data.skipped_below);
    if (data.skipped_below > 0) text += " below the data";
    text += "\n";
  }
  // Zero means no label column, and then the note on dates is left out as well.
  if (data.label_column > 0) {
    text += "labels from column " + std::to_string(data.label_column) + " \"" + data.label_header + "\"\n";
    if (!data.labels_are_dates) text += "labels are not dates: the rows are taken in file order\n";
  }
  for (const ImportedSeries& series : data.series)
    text += series.name + "  mean " + two_decimals(series.mean, 7) + "  from column " + std::to_string(series.column) +
            " \"" + series.header + "\"\n";
  for (const std::string& warning : data.warnings) text += "quorvant: " + warning + "\n";
  text += "Wrote DATAZ: " + std::to_string(data.series.size()) + " series, periods " + data.first_label + " to " +
          data.last_label;
  if (data.rounded > 0)
    text += ", " + std::to_string(data.rounded) + (data.rounded == 1 ? " figure" : " figures") +
            " rounded to fewer than two decimals";
  if (kept_backup) text += " (the old one is DATAZ.bak)";
  return text + "\n";
}

}  // namespace qv::import
