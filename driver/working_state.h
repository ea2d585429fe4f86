// The run's working state: settings, names, return series and statistics.
// Investments are numbered from 1; element 0 of the per-investment arrays is
// the statistics engine's working slot. Reals are single precision and counts
// 16-bit, as every figure on screen and in the client files is derived from
// these exact widths.
#pragma once

#include <cstdint>

namespace qv {

using count_t = std::int16_t;

constexpr int kMaxInvestments = 10;
constexpr int kPeriods = 10;
constexpr int kNameLength = 5;  // investment names: 5 characters and a NUL

struct WorkingState {
  // Run settings.
  char namee[5] = {};  // client file code, 4 characters blank-filled, upper case
  count_t staty = 0;   // 1 in a statistics-only run
  char yno[3] = {};    // the count as shown in its field
  count_t vbls = 0;    // number of investments, 2..10
  count_t obvs = 0;    // periods per series, always 10
  count_t wght = 0;    // divisor of variances and covariances, obvs - 1

  // Investment names.
  char varnam[11][6] = {};  // display names
  char tmnam[11][6] = {};   // names as typed, upper case: the return data keys
  char namx[6] = {};        // edit buffer of one name field

  // Return series, fractions per period.
  float anndat[13][13] = {};
  float spdat[11] = {};
  float tbldat[11] = {};

  // Statistics.
  float avgdat[11] = {};
  float covdat[131][13] = {};
  float cordat[13][13] = {};
  float beta[11] = {};
  float alpha[11] = {};
  float spcov[11] = {};
  float spavg = 0, spvar = 0, tblavg = 0, tblvar = 0, riskprem = 0;
};

}  // namespace qv
