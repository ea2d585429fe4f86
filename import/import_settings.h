// What `quorvant --import` was asked to do.
#pragma once

#include <string>

namespace qv::import {

// What the cells of the series hold.
enum class FigureKind {
  percent,    // returns in percent per period (the default)
  fractions,  // returns as fractions: 0.125 is 12.5 percent
  prices      // price or index levels, each period's return taken from two
};

inline constexpr int kMinPer = 2;
inline constexpr int kMaxPer = 60;

struct ImportSettings {
  std::string file;  // the CSV, as named on the command line
  FigureKind kind = FigureKind::percent;
  int per = 1;         // rows compounded into one period
  std::string market;  // header of the market index; empty: the column named S&P
  std::string bills;   // header of the Treasury bills; empty: the column named TBL
  // Figures that look like prices (every one positive, a mean above half a
  // period) are imported as the returns they say they are, with a warning,
  // instead of refused.
  bool returns_anyway = false;
};

}  // namespace qv::import
