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
        OrderCase{"day_first_and_month_first", {"13/01/2023", "01/13/2023"}, DateOrder::not_dates}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qv::import
