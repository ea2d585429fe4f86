// Figures rounded as the decimals they are written as. A cell's "0.015" is
// read as the double nearest 0.015, which lies just below it; rounded as
// that double it would give 0.01, where the cell asks for 0.02. Working on
// the shortest decimal that reads back as the double gives the cell's own
// digits back, and keeps a computed figure's value to its last digit.
#pragma once

#include <string>

namespace qv::import {

// `value` (finite) in fixed notation with `decimals` decimals: its shortest
// decimal rounded to the nearest, halves away from zero, as spreadsheets
// round. A rounded zero keeps the value's sign ("-0.00").
std::string rounded_decimal(double value, int decimals);

// `value` (finite) times 100, as the double nearest the decimal product:
// the shortest decimal with its point moved two places, so that 0.00015
// gives the double nearest 0.015 (the product of doubles is a step off).
double hundredfold(double value);

}  // namespace qv::import
