#include "stats/return_data.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/fields.h"
#include "stats/decimal_text.h"

namespace qv::stats {

namespace {

constexpr const char* kSpName = "S&P  ";
constexpr const char* kTblName = "TBL  ";

// Names match over their first 5 characters, case-sensitively; a name that
// ends early equals only one that ends at the same place.
bool same_name(const std::string& field, const char* name) {
  return std::strncmp(field.c_str(), name, kNameLength) == 0;
}

using Returns = std::array<float, kPeriods + 1>;  // index 1..periods

void copy_returns(const Returns& from, int periods, float* to) {
  for (int t = 1; t <= periods; ++t) to[t] = from[t];
}

void apply_record(const std::string& line, int investments, int periods, WorkingState& ws) {
  FieldWalk fields(line);
  const std::string name(fields.next());
  Returns returns{};
  for (int t = 1; t <= periods; ++t) returns[t] = percent_to_fraction(fields.next());

  // One record may fill the S&P, the Treasury bills and any number of
  // investments that bear its name.
  if (same_name(name, kSpName)) copy_returns(returns, periods, ws.spdat);
  if (same_name(name, kTblName)) copy_returns(returns, periods, ws.tbldat);
  for (int k = 1; k <= investments; ++k) {
    if (!same_name(name, ws.tmnam[k])) continue;
    copy_bounded(ws.varnam[k], name);
    copy_returns(returns, periods, ws.anndat[k]);
  }
}

// What a name field can hold: it drops leading blanks, takes no control
// character and is upper-cased before it is looked up.
bool typable(const std::string& name) {
  if (name.size() != static_cast<std::size_t>(kNameLength) || name[0] == ' ') return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || (c >= 'a' && c <= 'z')) return false;
  }
  return true;
}

// The control line's text after the count's field: the fields that follow,
// without the last one's "|" and without blanks around them.
std::string control_line_description(const std::string& line) {
  const std::size_t bar = line.find('|');
  if (bar == std::string::npos) return {};
  std::string text = line.substr(bar + 1);
  if (!text.empty() && text.back() == '|') text.pop_back();
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

ReturnRecords take_return_records(const std::vector<std::string>& file_lines) {
  ReturnRecords records;
  if (file_lines.empty()) return records;
  // A count beyond the last line would only apply the last record again,
  // which changes nothing, so the count is held to the lines there are.
  const long count = record_count_value(strfld(file_lines[0], 1), static_cast<long>(file_lines.size() - 1));
  records.lines.assign(file_lines.begin() + 1, file_lines.begin() + 1 + count);
  records.description = control_line_description(file_lines[0]);
  return records;
}

bool holds_name(const ReturnRecords& records, const char* typed) {
  for (const std::string& line : records.lines)
    if (same_name(strfld(line, 1), typed)) return true;
  return false;
}

std::vector<std::string> typable_names(const ReturnRecords& records) {
  std::vector<std::string> names;
  for (const std::string& line : records.lines) {
    const std::string name = strfld(line, 1).substr(0, kNameLength);
    if (!typable(name) || std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
  }
  return names;
}

void subdisk(const ReturnRecords& records, WorkingState& ws) {
  // The arrays hold at most 10 investments and 10 periods, whatever the
  // counts say.
  const int investments = std::clamp<int>(ws.vbls, 0, kMaxInvestments);
  const int periods = std::clamp<int>(ws.obvs, 0, kPeriods);
  for (const std::string& line : records.lines) apply_record(line, investments, periods, ws);
  ws.wght = static_cast<count_t>(ws.obvs - 1);
}

}  // namespace qv::stats
