// The figures of the CSV's cells as spreadsheets write them, and the
// figures of DATAZ as the program's reader takes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::import {

struct CellFigure {
  double value = 0;
  bool percent_sign = false;  // written with a trailing "%"
};

// The number a cell holds: decimal text with an optional sign, decimal
// point and exponent ("12.5", "-3.2", "+4", "1.25E+01"), blanks around it
// and an optional "%" after it. With `decimal_comma`, "12,5" is 12.5 as
// well. Thousands separators are read in the regular patterns only: one
// grouping mark and a decimal mark ("3,148.20", "3.148,20", "3 148,20",
// "3'148.20"), or two or more grouping marks between groups of three
// ("1,234,567"); a lone "1,234" is read by the decimal rule alone. No value
// for anything else, an empty cell included, and for a number too large
// for a double.
std::optional<CellFigure> read_cell_figure(std::string_view cell, bool decimal_comma);

// Whether a cell of digits holds a mark that only a thousands separator
// could be: a blank, an apostrophe, a comma where commas are no decimal
// mark, or more than one point or comma. A message then says which forms
// are read.
bool holds_grouping_mark(std::string_view cell, bool decimal_comma);

// A return in percent as DATAZ holds it: at most 5 characters, with two
// decimals if they fit, else one, else none, each rounded as the decimal it
// reads as, halves away from zero (a rounded zero carries no sign). No value when even no decimals do not fit,
// nor for infinity or NaN.
std::optional<std::string> five_character_figure(double percent);

// How many decimals five_character_figure wrote.
int decimals_of(std::string_view figure);

}  // namespace qv::import
