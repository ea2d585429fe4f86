// The order of the periods, read from the labels of their rows when every
// label is a date: whole years, YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, YYYY-MM,
// YYYY/MM, DD.MM.YYYY, and DD/MM/YYYY or MM/DD/YYYY, DD-MM-YYYY or
// MM-DD-YYYY; where parts are separated, a day or month may have one digit.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qv::import {

enum class DateOrder {
  not_dates,     // some label is no date: the rows stay in file order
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
};

// Day first or month first is decided for all labels together: a first
// part above 12 anywhere means day first, a second part above 12 month
// first; when neither occurs both readings are taken, and they must agree.
RowOrder order_by_dates(const std::vector<std::string_view>& labels);

}  // namespace qv::import
