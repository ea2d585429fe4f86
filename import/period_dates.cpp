#include "import/period_dates.h"

#include <optional>
#include <string>
#include <utility>

namespace qv::import {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of `text`, all digits and 1 to 4 of them; none otherwise.
std::optional<int> number_of(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A label as read before day and month are told apart. `year` always has
// four digits; `first` and `second` are 0 where the form has no such part.
struct LabelParts {
  int year = 0;
  int first = 0, second = 0;
  bool has_month = true, has_day = true;
  enum class Kind {
    year_first,      // YYYY, YYYYMMDD, YYYY-MM(-DD), YYYY/MM(/DD): first is the month
    day_first,       // DD.MM.YYYY
    either           // DD/MM/YYYY or MM/DD/YYYY, DD-MM-YYYY or MM-DD-YYYY
  } kind = Kind::year_first;
};

// The label split at `separator` into two or three parts, or none.
std::optional<std::vector<std::string_view>> split(std::string_view label, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (parts.size() < 3) {
    const std::size_t end = label.find(separator, start);
    parts.push_back(label.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts.size() >= 2 ? std::optional(parts) : std::nullopt;
    start = end + 1;
  }
  return std::nullopt;  // a fourth part
}

bool is_year(std::string_view part) { return part.size() == 4 && number_of(part).has_value(); }
bool is_day_or_month(std::string_view part) { return part.size() <= 2 && number_of(part).has_value(); }

std::optional<LabelParts> parts_of(std::string_view label) {
  if (is_year(label)) return LabelParts{*number_of(label), 0, 0, false, false, LabelParts::Kind::year_first};
  if (label.size() == 8 && number_of(label.substr(0, 4)) && number_of(label.substr(4, 4)))
    return LabelParts{*number_of(label.substr(0, 4)), *number_of(label.substr(4, 2)), *number_of(label.substr(6, 2)),
                      true, true, LabelParts::Kind::year_first};
  for (char separator : {'-', '/', '.'}) {
    const auto parts = split(label, separator);
    if (!parts) continue;
    const std::vector<std::string_view>& p = *parts;
    for (std::string_view part : p)
      if (!number_of(part)) return std::nullopt;
    // YYYY-MM(-DD) and YYYY/MM(/DD).
    if (separator != '.' && is_year(p[0]) && is_day_or_month(p[1]) && (p.size() == 2 || is_day_or_month(p[2])))
      return LabelParts{*number_of(p[0]), *number_of(p[1]), p.size() == 3 ? *number_of(p[2]) : 0,
                        true, p.size() == 3, LabelParts::Kind::year_first};
    if (p.size() == 3 && is_day_or_month(p[0]) && is_day_or_month(p[1]) && is_year(p[2]))
      return LabelParts{*number_of(p[2]), *number_of(p[0]), *number_of(p[1]), true, true,
                        separator == '.' ? LabelParts::Kind::day_first : LabelParts::Kind::either};
    return std::nullopt;
  }
  return std::nullopt;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// The month and the day of a label read with one choice of day and month.
std::pair<int, int> month_and_day(const LabelParts& parts, bool day_first) {
  int month = parts.first, day = parts.second;
  if (parts.kind == LabelParts::Kind::day_first || (parts.kind == LabelParts::Kind::either && day_first))
    std::swap(month, day);
  return {month, day};
}

// Why a label of a date's form is no date read this way ("February 2023
// has 28 days", "there is no month 13"); empty when it is one.
std::string why_no_date(const LabelParts& parts, bool day_first) {
  const auto [month, day] = month_and_day(parts, day_first);
  if (parts.has_month && (month < 1 || month > 12)) return "there is no month " + std::to_string(month);
  if (!parts.has_day) return {};
  if (day < 1) return "there is no day " + std::to_string(day);
  const int days = days_in(parts.year, month);
  if (day > days)
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(parts.year) + " has " + std::to_string(days) +
           " days";
  return {};
}

// The label's date as one number that orders as the dates do (a year
// alone, or a month alone, counts its missing parts as 0); none when it is
// no date read this way.
std::optional<long> date_key(const LabelParts& parts, bool day_first) {
  if (!why_no_date(parts, day_first).empty()) return std::nullopt;
  const auto [month, day] = month_and_day(parts, day_first);
  return (static_cast<long>(parts.year) * 100 + month) * 100 + day;
}

// How many labels are dates read with one choice; none of a form that is
// no date's counts.
std::size_t dates_read(const std::vector<std::optional<LabelParts>>& labels, bool day_first) {
  std::size_t dates = 0;
  for (const std::optional<LabelParts>& parts : labels) dates += parts && date_key(*parts, day_first) ? 1 : 0;
  return dates;
}

// The first label that is no date read with one choice, and why.
RowOrder first_bad_label(const std::vector<std::optional<LabelParts>>& labels, bool day_first) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i]) return {DateOrder::bad_date, 0, i, {}};
    if (!date_key(*labels[i], day_first)) return {DateOrder::bad_date, 0, i, why_no_date(*labels[i], day_first)};
  }
  return {};
}

// The order of the labels read with one choice of day and month.
RowOrder order_read(const std::vector<LabelParts>& labels, bool day_first) {
  std::vector<long> keys;
  keys.reserve(labels.size());
  for (const LabelParts& parts : labels) {
    const std::optional<long> key = date_key(parts, day_first);
    if (!key) return {DateOrder::not_dates, 0, 0, {}};
    keys.push_back(*key);
  }
  if (keys.size() < 2) return {DateOrder::rising, 0, 0, {}};
  const bool rising = keys[0] < keys[1];
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const bool in_order = rising ? keys[i] < keys[i + 1] : keys[i] > keys[i + 1];
    if (!in_order) return {DateOrder::out_of_order, i, 0, {}};
  }
  return {rising ? DateOrder::rising : DateOrder::falling, 0, 0, {}};
}

}  // namespace

RowOrder order_by_dates(const std::vector<std::string_view>& labels) {
  std::vector<std::optional<LabelParts>> shaped;
  shaped.reserve(labels.size());
  bool either = false, day_first = false, month_first = false;
  for (std::string_view label : labels) {
    const std::optional<LabelParts> read = parts_of(label);
    if (read && read->kind == LabelParts::Kind::either) {
      either = true;
      day_first = day_first || read->first > 12;
      month_first = month_first || read->second > 12;
    }
    shaped.push_back(read);
  }
  // Some labels are dates only day first, others only month first: the
  // reading that makes more of them dates.
  if (day_first && month_first) {
    day_first = dates_read(shaped, true) >= dates_read(shaped, false);
    month_first = !day_first;
  }
  // Without a part above 12, both readings make the same labels dates.
  const std::size_t dates = dates_read(shaped, day_first);
  if (dates < labels.size()) {
    if (static_cast<double>(dates) >= kDatesShare * static_cast<double>(labels.size()))
      return first_bad_label(shaped, day_first);
    return {DateOrder::not_dates, 0, 0, {}};
  }
  std::vector<LabelParts> parts;
  parts.reserve(shaped.size());
  for (const std::optional<LabelParts>& read : shaped) parts.push_back(*read);
  if (!either || day_first || month_first) return order_read(parts, day_first);
  const RowOrder days = order_read(parts, true), months = order_read(parts, false);
  if (days.order == months.order && days.first_out_of_order == months.first_out_of_order) return days;
  return {DateOrder::ambiguous, 0, 0, {}};
}

bool is_period_label(std::string_view label) {
  if (parts_of(label)) return true;
  return !label.empty() && label.size() <= 8 && label.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace qv::import
