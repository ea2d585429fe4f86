// Number conversion for the return data file, by the one number-reading
// rule (model/decimal_reading.h): leading white space, an optional sign,
// digits with an optional decimal point and exponent, stopping at the first
// character that cannot continue the number. Text without a leading number
// converts to 0. Spellings that only newer run-time libraries accept ("inf",
// "nan", hexadecimal) are not numbers here: they read as 0.
#pragma once

#include <string_view>

namespace qv::stats {

// The whole number at the start of `text`, clamped to [0, max_count]: a
// negative count means no records.
long record_count_value(std::string_view text, long max_count);

// A return in percent as the stored fraction: converted in double, divided by
// 100 in double, rounded once to single precision (infinite beyond its range).
float percent_to_fraction(std::string_view field);

}  // namespace qv::stats
