// The order of the periods read from their labels: every date form, rows
// rising or falling, day first or month first, and the files whose dates
// cannot give an order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "import/period_dates.h"

namespace qv::import {
namespace {

struct OrderCase {
  const char* label;
  std::vector<std::string_view> labels;
  DateOrder order;
  std::size_t first_out_of_order = 0;
  std::size_t first_bad = 0;  // with bad_date
  const char* why = "";       // with bad_date
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

class DateOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DateOrders, AreReadFromTheLabels) {
  const OrderCase& c = GetParam();
  const RowOrder order = order_by_dates(c.labels);
  EXPECT_EQ(order.order, c.order);
  if (c.order == DateOrder::out_of_order) {
    EXPECT_EQ(order.first_out_of_order, c.first_out_of_order);
  }
  if (c.order == DateOrder::bad_date) {
    EXPECT_EQ(order.first_bad, c.first_bad);
    EXPECT_EQ(order.why, c.why);
  }
}

// Nine month ends of 2022 and one more label at `at`.
std::vector<std::string_view> month_ends_with(std::string_view odd, std::size_t at) {
  static const std::vector<std::string_view> kEnds = {"01/31/2022", "02/28/2022", "03/31/2022",
                                                      "04/30/2022", "05/31/2022", "06/30/2022",
                                                      "07/31/2022", "08/31/2022", "09/30/2022"};
  std::vector<std::string_view> labels = kEnds;
  labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(at), odd);
  return labels;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateOrders,
    ::testing::Values(
        OrderCase{"years_rising", {"1948", "1949", "1950"}, DateOrder::rising},
        OrderCase{"years_falling", {"2024", "2023", "2013"}, DateOrder::falling},
        OrderCase{"iso_rising", {"2022-12-30", "2023-01-31", "2023-02-28"}, DateOrder::rising},
        OrderCase{"iso_falling", {"2023-02-28", "2023-01-31", "2022-12-30"}, DateOrder::falling},
        OrderCase{"slashes_year_first", {"2023/03/31", "2023/02/28"}, DateOrder::falling},
        OrderCase{"eight_digits", {"20221230", "20230131"}, DateOrder::rising},
        OrderCase{"year_and_month", {"2022-11", "2022-12", "2023-01"}, DateOrder::rising},
        OrderCase{"year_slash_month", {"2023/01", "2022/12"}, DateOrder::falling},
        // Points are day first, whatever the parts: 2 January, then 1 February.
        OrderCase{"points_day_first", {"02.01.2023", "01.02.2023"}, DateOrder::rising},
        OrderCase{"points_falling", {"31.12.2022", "30.11.2022"}, DateOrder::falling},
        // A second part above 12 anywhere: month first, for every label.
        OrderCase{"us_month_ends_newest_first", {"12/31/2022", "11/30/2022", "01/12/2022"}, DateOrder::falling},
        OrderCase{"us_one_digit_months", {"1/31/2023", "2/28/2023", "3/1/2023"}, DateOrder::rising},
        // A first part above 12 anywhere: day first; 01/02 is then 1 February.
        OrderCase{"day_first_slashes", {"31/01/2023", "01/02/2023", "28/02/2023"}, DateOrder::rising},
        OrderCase{"day_first_dashes", {"15-01-2023", "15-02-2023"}, DateOrder::rising},
        OrderCase{"month_first_dashes", {"02-15-2023", "01-15-2023"}, DateOrder::falling},
        // Neither: both readings are taken, and here they agree.
        OrderCase{"either_reading_agrees", {"01/01/2023", "01/02/2023", "01/03/2023"}, DateOrder::rising},
        OrderCase{"either_reading_disagrees", {"01/02/2023", "02/01/2023"}, DateOrder::ambiguous},
        OrderCase{"out_of_order", {"2001", "2003", "2002", "2004"}, DateOrder::out_of_order, 1},
        OrderCase{"repeated", {"2001", "2002", "2002", "2003"}, DateOrder::out_of_order, 1},
        OrderCase{"repeated_first", {"2023-01-31", "2023-01-31"}, DateOrder::out_of_order, 0},
        OrderCase{"falling_then_rising", {"2003", "2002", "2004"}, DateOrder::out_of_order, 1},
        OrderCase{"one_label", {"2001"}, DateOrder::rising},
        OrderCase{"leap_day", {"2024-02-29", "2024-03-31"}, DateOrder::rising},
        OrderCase{"words", {"FY2001", "FY2002"}, DateOrder::not_dates},
        OrderCase{"one_word_among_dates", {"2001", "2002", "total"}, DateOrder::not_dates},
        OrderCase{"empty_label", {"2001", "", "2003"}, DateOrder::not_dates},
        OrderCase{"no_such_month", {"2023-13", "2024-01"}, DateOrder::not_dates},
        OrderCase{"no_such_day", {"2023-02-29", "2023-03-31"}, DateOrder::not_dates},
        OrderCase{"day_zero", {"2023-01-00", "2023-02-01"}, DateOrder::not_dates},
        OrderCase{"two_digit_years", {"12/31/22", "11/30/22"}, DateOrder::not_dates},
        OrderCase{"year_of_five_digits", {"20231", "20232"}, DateOrder::not_dates},
        OrderCase{"mixed_separators", {"2023-01/31", "2023-02/28"}, DateOrder::not_dates},
        // One label only day first, another only month first: no reading fits both.
        OrderCase{"day_first_and_month_first", {"13/01/2023", "01/13/2023"}, DateOrder::not_dates},
        // 2000 is a leap year (divisible by 400), 1900 is not (by 100 only).
        OrderCase{"leap_day_of_2000", {"2000-02-28", "2000-02-29", "2000-03-01"}, DateOrder::rising},
        OrderCase{"leap_day_of_1900", month_ends_with("02/29/1900", 9), DateOrder::bad_date, 0, 9,
                  "February 1900 has 28 days"},
        // Parts of three digits are no day, month or year of any form read.
        OrderCase{"three_digit_month", {"2020-001-31", "2020-002-29"}, DateOrder::not_dates},
        OrderCase{"three_digit_day", {"001/02/2020", "002/02/2020"}, DateOrder::not_dates},
        OrderCase{"three_digit_year", {"01.02.202", "01.03.202"}, DateOrder::not_dates},
        // Both readings out of order, but at different rows: no reading
        // says which rows, so neither is named.
        OrderCase{"readings_out_of_order_at_different_rows",
                  {"01/01/2023", "01/02/2023", "02/01/2023", "01/03/2023"},
                  DateOrder::ambiguous},
        // One slip among dates: named, with why.
        OrderCase{"february_29_of_2023", month_ends_with("02/29/2023", 3), DateOrder::bad_date, 0, 3,
                  "February 2023 has 28 days"},
        OrderCase{"april_31", {"31.03.2020", "31.04.2020", "31.05.2020", "30.06.2020", "31.07.2020"},
                  DateOrder::bad_date, 0, 1, "April 2020 has 30 days"},
        OrderCase{"month_13", {"2020-11-01", "2020-12-01", "2020-13-01", "2021-01-01", "2021-02-01"},
                  DateOrder::bad_date, 0, 2, "there is no month 13"},
        OrderCase{"day_0", {"2020-11-01", "2020-12-00", "2021-01-01", "2021-02-01", "2021-03-01"},
                  DateOrder::bad_date, 0, 1, "there is no day 0"},
        OrderCase{"a_word_among_dates", month_ends_with("n/a", 0), DateOrder::bad_date, 0, 0, ""},
        // Day first where most labels say so: the one that reads only month
        // first is the slip.
        OrderCase{"month_first_among_day_first",
                  {"13/01/2023", "13/02/2023", "13/03/2023", "13/04/2023", "01/13/2023"},
                  DateOrder::bad_date, 0, 4, "there is no month 13"},
        // 80 % dates are enough to call the rest slips; fewer are labels of
        // another kind.
        OrderCase{"four_of_five_dates", {"2001", "2002", "2003", "2004", "total"}, DateOrder::bad_date, 0, 4, ""},
        OrderCase{"three_of_four_dates", {"2001", "2002", "2003", "total"}, DateOrder::not_dates}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qv::import
