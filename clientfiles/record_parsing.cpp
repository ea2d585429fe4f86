#include "clientfiles/record_parsing.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "clientfiles/covariance_slots.h"
#include "model/fields.h"
#include "model/figure_format.h"

namespace qv::clientfiles {

namespace {
constexpr int kNamesCountField = 11;
}

std::string_view record_line(const Lines& lines) {
  if (lines.size() < 2) return {};
  const std::string_view record = lines[1];
  // A NUL ends the record, as it would end a C string holding the line.
  return record.substr(0, record.find('\0'));
}

float number_field(std::string_view field) { return single_precision(figure_value(field)); }

int count_field(std::string_view field) {
  const double value = std::trunc(std::atof(std::string(field).c_str()));
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

void apply_names_defaults(const Lines& lines, WorkingState& ws) {
  const std::string_view record = record_line(lines);
  for (int f = 1; f <= kMaxInvestments; ++f) copy_bounded(ws.varnam[f], strfld(record, f));
  copy_bounded(ws.yno, strfld(record, kNamesCountField));
}

void apply_names_to_plan(const Lines& lines, PlanState& plan) {
  const std::string_view record = record_line(lines);
  for (int f = 1; f <= kMaxInvestments; ++f) copy_bounded(plan.a_str[f], strfld(record, f));
  plan.n = count_field(strfld(record, kNamesCountField));
  plan.n1 = plan.n;
}

void apply_numbers(const Lines& lines, PlanVector& values) {
  const std::string_view record = record_line(lines);
  for (int f = 1; f <= kMaxInvestments; ++f) values[f] = number_field(strfld(record, f));
}

void apply_covariance_slots(const Lines& lines, CovarianceSlotTexts& covar) {
  const std::string_view record = record_line(lines);
  for (int s = 1; s <= kCovarianceSlots; ++s) store_slot_text(covar[s], strfld(record, s));
}

}  // namespace qv::clientfiles
