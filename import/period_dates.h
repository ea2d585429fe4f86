// The order of the periods, read from the labels of their rows when every
// label is a date: whole years, YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, YYYY-MM,
// YYYY/MM, DD.MM.YYYY, and DD/MM/YYYY or MM/DD/YYYY, DD-MM-YYYY or
// MM-DD-YYYY; where parts are separated, a day or month may have one digit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::import {

enum class DateOrder {
  not_dates,     // fewer than 80 % of the labels are dates: the rows stay in file order
  bad_date,      // most labels are dates, but one is not: a typing slip, not another kind of label
  rising,        // oldest first, as the rows stand
  falling,       // newest first: the rows are taken in reverse
  out_of_order,  // neither, or a date repeats
  ambiguous      // read day first and month first, the dates give different orders
};

struct RowOrder {
  DateOrder order = DateOrder::not_dates;
  // With out_of_order: the first of the two labels out of order (from 0);
  // the second is the one after it.
  std::size_t first_out_of_order = 0;
  // With bad_date: the first label that is no date (from 0), and why, where
  // its form is a date's ("February 2023 has 28 days", "there is no month
  // 13"); empty where it is no date at all.
  std::size_t first_bad = 0;
  std::string why;
};

// At least this share of the labels must read as dates for the rest to be
// taken for slips rather than labels of another kind.
inline constexpr double kDatesShare = 0.8;

// Day first or month first is decided for all labels together: a first
// part above 12 anywhere means day first, a second part above 12 month
// first; when neither occurs both readings are taken, and they must agree.
// When some labels say day first and others month first, the reading that
// makes more of them dates is taken.
RowOrder order_by_dates(const std::vector<std::string_view>& labels);

// Whether `label` has one of the forms of a date above, or is a whole
// number: a period's label, whether or not its parts make a date.
bool is_period_label(std::string_view label);

}  // namespace qv::import
