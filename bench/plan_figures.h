// Every figure one whole plan computation gives, as the screens and the
// client files use them: the statistics, the plan's inputs after their
// three-decimal forms, the frontier coefficients, the ten efficient sets, the
// ten optimum portfolios and one model. The engine and the reference kernel
// each fill one; they must agree bit for bit.
#pragma once

#include <string>

namespace qv::bench {

struct PlanFigures {
  // Statistics, investments 1..n.
  float avgdat[11] = {}, beta[11] = {}, alpha[11] = {};
  float spavg = 0, spvar = 0, tblavg = 0, tblvar = 0, riskprem = 0;
  float covdat[11][11] = {}, cordat[11][11] = {};
  // The plan's inputs as the client files give them back, after the set-up.
  float retin[11] = {}, devin[11] = {};
  float c[11][3] = {};
  // Efficient sets 1..10.
  float retrisk[11] = {};
  double set_return[11] = {}, set_risk[11] = {};
  // Optimum portfolios 1..10.
  double opt_return[11] = {}, opt_risk[11] = {}, opt_rr[11] = {}, sp_rr = 0;
  float devport[11] = {}, porbeta[11] = {}, optport[11][11] = {};
  // One model.
  float xnewret[11] = {}, cumport[11] = {};
};

// The first figure in which the two differ bit for bit, as "name", or empty
// when they agree everywhere.
std::string first_difference(const PlanFigures& a, const PlanFigures& b);

}  // namespace qv::bench
