/*
 * Compares two sets of plan figures field by field on their raw bytes and names the first field
 * that differs, so even a last-bit rounding difference counts.
 */
#include "plan_figures.h"

#include <cstring>

namespace qv::bench {

namespace {

template <class T>
bool same_bits(const T& a, const T& b) {
  // Unlike ==, this tells 0 from -0 and accepts a NaN with the same bits on both sides.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

std::string first_difference(const PlanFigures& a, const PlanFigures& b) {
#define QV_COMPARE(field) \
  if (!same_bits(a.field, b.field)) return #field;
  QV_COMPARE(avgdat) QV_COMPARE(beta) QV_COMPARE(alpha)
  QV_COMPARE(spavg) QV_COMPARE(spvar) QV_COMPARE(tblavg) QV_COMPARE(tblvar) QV_COMPARE(riskprem)
  QV_COMPARE(covdat) QV_COMPARE(cordat)
  QV_COMPARE(retin) QV_COMPARE(devin) QV_COMPARE(c)
  QV_COMPARE(retrisk) QV_COMPARE(set_return) QV_COMPARE(set_risk)
  QV_COMPARE(opt_return) QV_COMPARE(opt_risk) QV_COMPARE(opt_rr) QV_COMPARE(sp_rr)
  QV_COMPARE(devport) QV_COMPARE(porbeta) QV_COMPARE(optport)
  QV_COMPARE(xnewret) QV_COMPARE(cumport)
#undef QV_COMPARE
  return {};
}

}  // namespace qv::bench
