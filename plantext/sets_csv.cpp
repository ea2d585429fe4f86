/*
 * Lays the optimum portfolios out with one column per set: the header, four rows of measures, the
 * investments' weights and, when a mix is given, its own rows. Each row passes a function from set
 * number to figure to append_set_row, which formats and joins the cells. sets_csv_weights depends
 * on this order when it reads the text back.
 */
#include "plantext/sets_csv.h"

#include <algorithm>
#include <vector>

#include "model/figure_scales.h"
#include "plantext/csv_text.h"

namespace qv::plantext {

namespace {

constexpr int kDecimals = 4;

// A row of a label and one figure per set.
template <typename Figure>
void append_set_row(std::string& out, std::string label, Figure figure) {
  std::vector<std::string> cells{std::move(label)};
  for (int k = 1; k <= kOptimumPortfolios; ++k) cells.push_back(csv_figure(figure(k), kDecimals));
  append_csv_row(out, cells);
}

}  // namespace

std::string optimum_sets_csv(const PlanState& plan, const optimiser::OptimumPortfolios& sets,
                             const optimiser::MoneyMarketMix* mix_shown) {
  std::string out;
  // The empty cell stands above the row labels, so SET 1 is the second cell, where
  // sets_csv_weights looks for it.
  std::vector<std::string> header{""};
  for (int k = 1; k <= kOptimumPortfolios; ++k) header.push_back("SET " + std::to_string(k));
  append_csv_row(out, header);

  const int n = std::clamp(plan.data.n, 0, kMaxInvestments);
  append_set_row(out, "RETURN %", [&](int k) { return sets.shown_return[k]; });
  append_set_row(out, "RISK %", [&](int k) { return sets.shown_risk[k]; });
  append_set_row(out, "R/R %", [&](int k) { return sets.shown_rr[k]; });
  // BETA must stay the fifth row, header included: the reader checks it there and takes what
  // follows as weights.
  append_set_row(out, "BETA", [&](int k) { return static_cast<double>(plan.solution.porbeta[k]); });
  for (int i = 1; i <= n; ++i)
    append_set_row(out, shown_name(plan.data.a_str[i]), [&](int k) { return percent_from_fraction(plan.solution.sets.optport[i][k]); });

  // A null mix ends the text after the investments' weights.
  if (mix_shown == nullptr) return out;
  const optimiser::MoneyMarketMix& mix = *mix_shown;
  append_set_row(out, "MIX RETURN %", [&](int k) { return mix.shown_return[k]; });
  append_set_row(out, "MIX R/R %", [&](int k) { return mix.shown_rr[k]; });
  append_set_row(out, "MIX BETA", [&](int k) { return mix.shown_beta[k]; });
  for (int i = 1; i <= n; ++i)
    append_set_row(out, "MIX " + shown_name(plan.data.a_str[i]), [&](int k) { return mix.shown_weight[i][k]; });
  return out;
}

}  // namespace qv::plantext
