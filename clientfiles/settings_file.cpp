/*
 * Converts a client's settings to and from a record of fields that each end in "|". Writing takes
 * the entry texts of the settings and lays them out in the newest layout; reading picks the layout
 * from the first field, checks the shape of the record, rebuilds the entry texts and hands them to
 * read_client_settings for the figures. The first failed check ends the reading with a reason and
 * no settings. The writer, the parser and record_field share one field order and must change
 * together.
 */
#include "clientfiles/settings_file.h"

#include <array>
#include <string_view>
#include <vector>

#include "clientfiles/dos_text.h"
#include "model/decimal_reading.h"
#include "model/limits.h"
#include "model/plain_number.h"

namespace qv::clientfiles {

namespace {

// What each layout holds after the count: the fields of each investment,
// then the fields after them. A later layout adds to these; the reader takes
// every layout it knows, the writer writes the newest.
struct Layout {
  std::string_view number;
  std::size_t per_investment;  // name, min, max, held, price
  std::size_t after;           // mm held, new money, target risk, target return[, mm share, mm return]
};
// In layout "2" a client with 3 investments has 2 + 3 * 5 + 6 = 23 fields; in layout "1" it has
// 21.
constexpr std::array<Layout, 2> kLayouts = {{{"1", 5, 4}, {"2", 5, 6}}};
// Appending a layout to the table also changes the number the writer puts first, so
// settings_record must then write that layout's fields.
constexpr const Layout& kWrittenLayout = kLayouts.back();
constexpr std::size_t kFieldsBefore = 2;  // layout and count

void add_field(std::string& record, std::string_view text) {
  record.append(text);
  record.push_back('|');
}

// The fields of a record that ends in "|"; no value when it does not.
std::optional<std::vector<std::string_view>> fields_of(std::string_view record) {
  // Requiring the closing bar refuses a record cut off in the middle of its last field, which
  // could otherwise pass as a shorter figure.
  if (record.empty() || record.back() != '|') return std::nullopt;
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  // Two bars in a row give an empty field, so a blank figure keeps its place: "2||5|" gives "2",
  // "" and "5".
  for (std::size_t bar = record.find('|'); bar != std::string_view::npos; bar = record.find('|', from)) {
    fields.push_back(record.substr(from, bar - from));
    from = bar + 1;
  }
  return fields;
}

SettingsRead refused(std::string reason) { return SettingsRead{std::nullopt, std::move(reason)}; }

// A field named by its place in the record, from 1.
std::string field_reason(std::size_t field, const std::string& refusal) {
  return "field " + std::to_string(field + 1) + ": " + refusal;
}

// The number must match as text, so "02" is no known layout. The pointer is into the constant
// table and stays valid.
const Layout* layout_of(std::string_view number) {
  for (const Layout& layout : kLayouts)
    if (layout.number == number) return &layout;
  return nullptr;
}

// Where the field at `place` stands in a record of `layout` (from 0).
std::size_t record_field(const Layout& layout, std::size_t n, FieldPlace place) {
  // Rows count from 0 here: row 1 starts at 2 + 5 = 7 with its name, so its min is field 7 + 1 =
  // 8, shown to the user as field 9.
  const std::size_t row_fields = kFieldsBefore + place.row * layout.per_investment;
  switch (place.field) {
    case SettingsField::min: return row_fields + 1;
    case SettingsField::max: return row_fields + 2;
    case SettingsField::held: return row_fields + 3;
    case SettingsField::price: return row_fields + 4;
    default: break;
  }
  const std::size_t after = kFieldsBefore + n * layout.per_investment;
  // The distance from mm_held is used as an offset, so the enumerators from mm_held on must stand
  // in the record's order. With 2 investments mm_held is at 2 + 2 * 5 = 12.
  return after + static_cast<std::size_t>(place.field) - static_cast<std::size_t>(SettingsField::mm_held);
}

}  // namespace

std::string settings_record(const ClientSettings& settings) {
  const SettingsEntries entries = entries_of(settings);
  std::string record;
  add_field(record, kWrittenLayout.number);
  add_field(record, std::to_string(entries.investments.size()));
  for (const InvestmentEntries& investment : entries.investments) {
    add_field(record, investment.name);
    add_field(record, investment.min);
    add_field(record, investment.max);
    add_field(record, investment.held);
    add_field(record, investment.price);
  }
  // These follow the last investment in the order in which parse_settings takes them back.
  for (const std::string* field : {&entries.mm_held, &entries.new_money, &entries.target_risk,
                                   &entries.target_return, &entries.mm_share, &entries.mm_return})
    add_field(record, *field);
  return record;
}

SettingsRead parse_settings(const Lines& lines) {
  const auto fields = fields_of(record_line(lines));
  if (!fields || fields->size() < kFieldsBefore) return refused("no settings record");
  const std::vector<std::string_view>& f = *fields;
  const Layout* layout = layout_of(f[0]);
  if (layout == nullptr) return refused("another layout");
  const std::string_view count = f[1];
  // Only one or two digits pass, so the conversion below meets no sign, blank or large number;
  // "05" is taken as 5 and "005" is refused.
  if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string_view::npos)
    return refused("a bad count");
  const int n = static_cast<int>(whole_number_value(count));
  if (n < 1 || n > kMaxInvestments) return refused("a count outside 1 to 10");
  const std::size_t rows = static_cast<std::size_t>(n);
  const std::size_t expected = kFieldsBefore + layout->per_investment * rows + layout->after;
  // An exact match is needed before any row is read: it keeps every index used below inside the
  // record.
  if (f.size() != expected)
    return refused(std::to_string(f.size()) + " fields where the count makes " + std::to_string(expected));

  SettingsEntries entries;
  std::size_t at = kFieldsBefore;
  for (std::size_t i = 0; i < rows; ++i, at += layout->per_investment) {
    // The fields are copied out of the views, so the entries do not depend on the lines they came
    // from.
    InvestmentEntries investment{std::string(f[at]), std::string(f[at + 1]), std::string(f[at + 2]),
                                 std::string(f[at + 3]), std::string(f[at + 4])};
    if (blank_text(investment.name) || investment.name.size() > kNameLength)
      return refused(field_reason(at, "a name of 1 to 5 characters"));
    // Names are compared exactly as stored, so two that differ only in case are not duplicates
    // here.
    for (const InvestmentEntries& before : entries.investments)
      if (before.name == investment.name) return refused(field_reason(at, "a name given twice"));
    entries.investments.push_back(std::move(investment));
  }
  // The loop has left `at` on the first field after the last investment.
  entries.mm_held = std::string(f[at]);
  entries.new_money = std::string(f[at + 1]);
  entries.target_risk = std::string(f[at + 2]);
  entries.target_return = std::string(f[at + 3]);
  // Layout 1 ends after four fields; reading two more would run past its record, so the
  // money-market entries stay blank.
  if (layout->after > 4) {
    entries.mm_share = std::string(f[at + 4]);
    entries.mm_return = std::string(f[at + 5]);
  }
  SettingsReading reading = read_client_settings(entries);
  // The refusal names a row and an entry, which record_field turns back into a position in this
  // layout's record.
  if (!reading.ok()) return refused(field_reason(record_field(*layout, rows, reading.place), reading.refusal));
  return SettingsRead{std::move(reading.settings), {}};
}

SettingsRead read_settings_file(const std::string& path) {
  const FileRead read = read_regular_file(path);
  if (!read.ok()) return refused(read.reason());
  return parse_settings(split_dos_text(read.bytes));
}

}  // namespace qv::clientfiles
