/*
 * Supplies a fixed run report made of literal figures, with its screens cut from a capture the
 * caller passes in. The statistics, the plan, the money-market mix and the models describe the
 * same four investments and ten sets, in the same order throughout. Nothing is calculated here, so
 * a figure changed in one table has to be carried into the others by hand.
 */
#include "support/report_sample.h"

#include <utility>

namespace qv::testing {

std::vector<report::CapturedScreen> screens_of_capture_file(std::string_view bytes) {
  constexpr std::size_t kLinesPerScreen = 24;
  std::vector<report::CapturedScreen> screens;
  report::CapturedScreen current;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Without a final newline the rest is the last line, and emptying the view ends the loop. A
    // final newline adds no blank line.
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    current.emplace_back(line);
    if (current.size() == kLinesPerScreen) {
      screens.push_back(std::move(current));
      // A moved-from vector has no guaranteed content; clearing makes it empty for the next
      // screen.
      current.clear();
    }
  }
  // A short last screen is kept: 50 lines give screens of 24, 24 and 2.
  if (!current.empty()) screens.push_back(std::move(current));
  return screens;
}

report::RunReport sample_run_report(std::string_view capture) {
  report::RunReport run;
  run.client_code = "AB  ";
  run.timestamp = "2026-12-22T03:20:16+00:00";
  run.data_file = "DATAZ";
  run.periods = 10;

  // Statistics of the 1948 to 1957 series, in single precision as the
  // program holds them.
  report::Statistics s;
  // The last figure follows from the others and from the sp and tbill means below: for SMALL,
  // (0.131430 - 0.01611) - 1.143206 * (0.17734 - 0.01611) = -0.0690.
  s.investments = {
      {"SMALL", 0.131430f, 0.226079f, 1.143206f, -0.068999f},
      {"GOVT ", 0.018551f, 0.045833f, -0.014097f, 0.004713f},  // summed in single precision: just above 1.855
      {"CORP ", 0.021580f, 0.043307f, -0.023934f, 0.009329f},
      {"CPI  ", 0.019820f, 0.025414f, -0.019048f, 0.006781f},
  };
  s.sp = {0.17734f, 0.185108f};
  s.tbill = {0.01611f, 0.007270f};
  // Symmetric, in the order of the investments; the diagonal is the square of each one's second
  // figure, as 0.226079 squared is 0.05111.
  s.covariance = {
      {0.05111158f, 0.00115927f, 0.00003043f, -0.00097277f},
      {0.00115927f, 0.00210062f, 0.00181965f, -0.00062374f},
      {0.00003043f, 0.00181965f, 0.00187553f, -0.00035004f},
      {-0.00097277f, -0.00062374f, -0.00035004f, 0.00064586f},
  };
  s.correlation = {
      {1.0f, 0.111880f, 0.003108f, -0.169310f},
      {0.111880f, 1.0f, 0.916752f, -0.535502f},
      {0.003108f, 0.916752f, 1.0f, -0.318044f},
      {-0.169310f, -0.535502f, -0.318044f, 1.0f},
  };
  run.statistics = s;

  // The optimum portfolios screen.
  const double ret[10] = {2.51, 2.55, 2.60, 2.64, 2.69, 2.73, 2.78, 2.82, 2.87, 2.91};
  const double risk[10] = {1.74, 1.78, 1.83, 1.88, 1.93, 1.98, 2.04, 2.09, 2.15, 2.21};
  const double rr[10] = {69.2, 69.8, 70.4, 71.1, 71.8, 72.5, 73.3, 74.1, 74.9, 75.7};
  const double beta[10] = {0.04, 0.04, 0.05, 0.05, 0.05, 0.06, 0.06, 0.06, 0.07, 0.07};
  // One row per investment, one column per set; each column adds up to 100 but for rounding, the
  // first to 99.99.
  const double w[4][10] = {
      {4.81, 5.15, 5.48, 5.81, 6.15, 6.48, 6.81, 7.14, 7.48, 7.81},
      {26.76, 24.09, 21.41, 18.73, 16.06, 13.38, 10.71, 8.03, 5.35, 2.68},
      {0.00, 2.75, 5.51, 8.26, 11.01, 13.77, 16.52, 19.27, 22.03, 24.78},
      {68.42, 68.01, 67.60, 67.19, 66.78, 66.37, 65.96, 65.55, 65.14, 64.73},
  };
  report::Plan plan;
  // The two sp figures above as a percentage: 0.185108 / 0.17734 = 1.0438.
  plan.sp_rr_pct = 104.38;
  for (int k = 0; k < 10; ++k) {
    report::EfficientSet set{ret[k], risk[k], rr[k], beta[k], {}};
    // Turns the table round, so that each set holds its own weights in investment order.
    for (int i = 0; i < 4; ++i) set.weights_pct.push_back(w[i][k]);
    plan.sets.push_back(set);
  }
  run.plan = plan;

  // The money-market mix for a share of 40 at 4.5 percent.
  const double mix_ret[10] = {3.30, 3.33, 3.36, 3.39, 3.41, 3.44, 3.47, 3.49, 3.52, 3.55};
  const double mix_rr[10] = {41.5, 41.9, 42.2, 42.6, 43.1, 43.5, 44.0, 44.4, 44.9, 45.4};
  const double mix_beta[10] = {0.02, 0.03, 0.03, 0.03, 0.03, 0.03, 0.04, 0.04, 0.04, 0.04};
  // The plan's weights times 0.6, the part left beside a share of 40: 4.81 becomes 2.89, and the
  // columns add up to about 60.
  const double mix_w[4][10] = {
      {2.89, 3.09, 3.29, 3.49, 3.69, 3.89, 4.09, 4.29, 4.49, 4.69},
      {16.06, 14.45, 12.85, 11.24, 9.63, 8.03, 6.42, 4.82, 3.21, 1.61},
      {0.00, 1.65, 3.30, 4.96, 6.61, 8.26, 9.91, 11.56, 13.22, 14.87},
      {41.05, 40.81, 40.56, 40.32, 40.07, 39.82, 39.58, 39.33, 39.09, 38.84},
  };
  report::MoneyMarket mm{40, 4.5, {}};
  for (int k = 0; k < 10; ++k) {
    report::MixedPortfolio p{mix_ret[k], mix_rr[k], mix_beta[k], {}};
    for (int i = 0; i < 4; ++i) p.weights_pct.push_back(mix_w[i][k]);
    mm.mixed.push_back(p);
  }
  run.money_market = mm;

  // Four figures by investment, then ten by set. In the first model, the first set's weights on
  // the four give about 0.0723, and 0.6 * 0.0723 + 0.4 * 0.045 = 0.0614.
  run.models = {
      {"40   ", "4.5  ", "12   ", "5    ", {0.0853, 0.0657, 0.0851, 0.0740},
       {0.0614, 0.0617, 0.0621, 0.0624, 0.0627, 0.0631, 0.0634, 0.0638, 0.0641, 0.0644}},
      {"40   ", "4.5  ", "8    ", "5    ", {0.0553, 0.0665, 0.0868, 0.0751},
       {0.0611, 0.0614, 0.0617, 0.0620, 0.0623, 0.0626, 0.0629, 0.0632, 0.0635, 0.0637}},
  };
  run.screens = screens_of_capture_file(capture);
  return run;
}

}  // namespace qv::testing
