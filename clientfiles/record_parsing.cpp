/*
 * Turns the second line of a client file into values in the working state or the plan. Each apply
 * function walks that line's fields strictly in order and stores them from index 1, so the number
 * of next() calls decides which field lands where. The conversions turn odd text into a defined
 * value rather than report an error.
 */
#include "clientfiles/record_parsing.h"

#include <climits>
#include <cmath>
#include <limits>

#include "clientfiles/covariance_slots.h"
#include "model/decimal_reading.h"
#include "model/fields.h"
#include "model/figure_format.h"

namespace qv::clientfiles {

namespace {
constexpr int kNamesCountField = 11;
}  // namespace

// The result is a view into lines[1], so the lines must outlive it and any field taken from it.
std::string_view record_line(const Lines& lines) {
  if (lines.size() < 2) return {};
  const std::string_view record = lines[1];
  // A NUL ends the record, as it would end a C string holding the line.
  return record.substr(0, record.find('\0'));
}

// "N/A" is a statistic without a value; a figure beyond single precision
// is an infinity, not an undefined conversion.
float number_field(std::string_view field) {
  if (is_no_figure(field)) return std::numeric_limits<float>::quiet_NaN();
  return single_precision(decimal_text_value(field));
}

int count_field(std::string_view field) {
  const double value = std::trunc(decimal_text_value(field));
  // NaN compares false with both limits below, so without this test it would reach the cast, which
  // is undefined for it.
  if (std::isnan(value)) return 0;
  // The limits are compared as doubles before the cast: "3.9" has become 3 by now, while
  // "9999999999" stops at INT_MAX.
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

void apply_names_defaults(const Lines& lines, WorkingState& ws) {
  FieldWalk fields(record_line(lines));
  for (int f = 1; f <= kMaxInvestments; ++f) copy_bounded(ws.varnam[f], fields.next());
  // The loop took ten fields, so the next one is the count only while this holds.
  static_assert(kNamesCountField == kMaxInvestments + 1);
  copy_bounded(ws.yno, fields.next());
}

void apply_names_to_plan(const Lines& lines, PlanState& plan) {
  FieldWalk fields(record_line(lines));
  for (int f = 1; f <= kMaxInvestments; ++f) copy_bounded(plan.data.a_str[f], fields.next());
  plan.data.n = count_field(fields.next());
}

void apply_numbers(const Lines& lines, PlanVector& values) {
  FieldWalk fields(record_line(lines));
  for (int f = 1; f <= kMaxInvestments; ++f) values[f] = number_field(fields.next());
}

void apply_covariance_slots(const Lines& lines, CovarianceSlotTexts& covar) {
  FieldWalk fields(record_line(lines));
  for (int s = 1; s <= kCovarianceSlots; ++s) store_slot_text(covar[s], fields.next());
}

}  // namespace qv::clientfiles
