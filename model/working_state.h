// The run's working state: settings, names, return series and statistics.
#pragma once

#include "model/limits.h"

namespace qv {

struct WorkingState {
  // Run settings.
  CodeText namee = {};  // client file code, 4 characters blank-filled, upper case
  count_t staty = 0;    // 1 in a statistics-only run
  char yno[3] = {};     // the count as shown in its field
  count_t vbls = 0;     // number of investments, 2..10
  count_t obvs = 0;     // periods per series, always 10
  count_t wght = 0;     // divisor of variances and covariances, obvs - 1

  // Investment names.
  InvestmentNames varnam = {};  // display names
  InvestmentNames tmnam = {};   // names as typed, upper case: the return data keys
  NameText namx = {};           // edit buffer of one name field

  // Return series, fractions per period.
  ReturnSeries anndat = {};
  PeriodFigures spdat = {};
  PeriodFigures tbldat = {};

  // Statistics.
  InvestmentFigures avgdat = {};
  CovarianceTable covdat = {};
  CorrelationTable cordat = {};
  InvestmentFigures beta = {};
  InvestmentFigures alpha = {};
  InvestmentFigures spcov = {};
  float spavg = 0, spvar = 0, tblavg = 0, tblvar = 0, riskprem = 0;
  // The standard deviations of the variances above: covdat's diagonal, spvar
  // and tblvar.
  InvestmentDeviations deviation = {};
  double sp_deviation = 0, tbl_deviation = 0;
};

}  // namespace qv
