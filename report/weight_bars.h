// The optimum portfolios' weights as stacked bars, one bar per portfolio and
// one segment per investment, in an inline SVG drawing. Each investment has
// its own shade and hatching (series_shades.h); a segment tall enough holds
// the investment's name as well.
#pragma once

#include <string>
#include <vector>

namespace qv::report {

// `weights_pct[k][i]`: the weight of investment i in portfolio k + 1, in
// percent. Positive weights stack up from 0 and negative ones (a short
// position) down from it; a weight without a value, or one shown as -0.00,
// is left out.
std::string weight_bars_svg(const std::vector<std::string>& names_html,
                            const std::vector<std::vector<double>>& weights_pct, const std::string& id);

// One portfolio's weights as a single bar across 0 to 100 percent: a
// segment per investment in the same fills as the bars above, then the
// money market's share in its own colour. Weights that are not drawn are
// left out as above.
std::string share_bar_svg(const std::vector<std::string>& names_html, const std::vector<double>& weights_pct,
                          double money_market_pct, const std::string& id);

}  // namespace qv::report
