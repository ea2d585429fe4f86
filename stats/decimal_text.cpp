/*
 * Converts return data text to a bounded count and to fractions, leaving the reading of digits to
 * the shared number reader.
 */
#include "stats/decimal_text.h"

#include <algorithm>

#include "model/decimal_reading.h"
#include "model/figure_format.h"
#include "model/figure_scales.h"

namespace qv::stats {

// max_count must not be negative, as std::clamp requires; with 12, "40" gives 12.
long record_count_value(std::string_view text, long max_count) {
  return std::clamp(whole_number_value(text), 0L, max_count);
}

float percent_to_fraction(std::string_view field) { return single_precision(fraction_from_percent(plain_decimal_value(field))); }

}  // namespace qv::stats
