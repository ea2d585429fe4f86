// CSV text as RFC 4180 has it: cells separated by commas, each row ended by
// CR LF, a cell quoted only when it holds a comma, a quote or a line break
// (its quotes then doubled). A cell that starts with =, +, - or @ and is not
// a number, which a spreadsheet would run as a formula, is quoted with a
// leading ' inside the quotes, so it shows as the text it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "optimiser/money_amounts.h"

namespace qv::plantext {

void append_csv_row(std::string& out, const std::vector<std::string>& cells);

// value with `decimals` decimals, without a minus on a figure that rounds to
// zero ("0.0000", never "-0.0000": a spreadsheet reads them alike, a reader
// does not); empty when it has no value (NaN or infinite).
std::string csv_figure(double value, int decimals);
// An amount of money with two decimals, exactly: "-1234.05".
std::string csv_money(optimiser::Cents cents);

// An investment's name as the screens show it, without its trailing blanks.
std::string shown_name(std::string_view name);

}  // namespace qv::plantext
