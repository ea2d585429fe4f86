// Everything one run leaves for its client report page, as plain values.
//
// Texts (names, the client code, typed entries, screen lines) are the bytes
// the program holds: code page 437, blank-filled where the program fills
// them. Figures carry their unit in their comment: "fraction" is how the
// program holds returns and statistics (0.125 for 12.5 percent), "percent"
// is a figure as the screen formats it. The page multiplies fractions by 100
// exactly as the screens do, so both give the same texts.
//
// Any optional part may be missing: a run can end at any key wait, and the
// page shows what the run got to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/plan_state.h"
#include "model/series_header.h"

namespace qv::report {

struct InvestmentStatistics {
  std::string name;  // 5 characters, blank-filled
  double mean = 0;   // fraction
  double sd = 0;     // fraction: the square root of the stored variance
  double beta = 0;
  double alpha = 0;  // fraction
};

// The S&P and Treasury-bill rows: the table shows beta 1.00 and 0.00 and no
// alpha for them.
struct MarketStatistics {
  double mean = 0;  // fraction
  double sd = 0;    // fraction
};

struct Statistics {
  std::vector<InvestmentStatistics> investments;  // in the order entered
  MarketStatistics sp;
  MarketStatistics tbill;
  // [i][j] over the investments, 0-based; the lower triangle is shown, value
  // [c][r] in row r and column c as on the screens.
  std::vector<std::vector<double>> covariance;   // fraction squared (sums divided by 9); shown x 100
  std::vector<std::vector<double>> correlation;  // as it is
};

// One optimum portfolio of the efficient sets.
struct EfficientSet {
  double return_pct = 0;  // percent
  double risk_pct = 0;    // percent
  double rr_pct = 0;      // risk as a percentage of the return; NaN when it has none
  double beta = 0;
  std::vector<double> weights_pct;  // percent, one per investment, the value the screen formats
};

struct Plan {
  std::vector<EfficientSet> sets;  // the ten optimum portfolios, 1 first
  double sp_rr_pct = 0;            // the S&P's risk-to-return figure, percent; NaN when it has none
};

// One optimum portfolio mixed with the money-market position.
struct MixedPortfolio {
  double return_pct = 0;  // percent
  double rr_pct = 0;      // risk of the mix over the unmixed return, percent
  double beta = 0;
  std::vector<double> weights_pct;  // percent, one per investment
};

struct MoneyMarket {
  double share_pct = 0;   // the share as entered (its numeric value), percent
  double return_pct = 0;  // the money-market return as entered, percent
  // The ten mixed portfolios; shown, and drawn, only for a positive share.
  std::vector<MixedPortfolio> mixed;
};

struct ModelPortfolio {
  // The four entry fields as typed (5 characters each, blank-filled).
  std::string mm_share;
  std::string mm_return;
  std::string sp_return;
  std::string tbill_return;
  std::vector<double> expected_returns;   // fraction, one per investment
  std::vector<double> portfolio_returns;  // fraction, one per optimum portfolio
};

// The client's limits on one investment's weight, and the sets that hold
// the weight at one of them.
struct InvestmentLimit {
  std::string name;        // 5 characters, blank-filled
  double min_pct = 0;      // percent, as client file 5 keeps it
  double max_pct = 100;    // percent
  std::vector<int> at_min;  // the sets (1..10) whose weight is at the minimum
  std::vector<int> at_max;  // the sets whose weight is at the maximum
};

// A group of investments the client limits together, and the sets that
// hold the group's sum at one of its limits.
struct GroupLimit {
  std::string name;                 // as the client named it
  std::vector<std::size_t> members;  // the investments in it, from 0 in the plan's order
  double min_pct = 0;               // percent of the portfolio in its members together
  double max_pct = 100;
  std::vector<int> at_min;  // the sets (1..10) whose members add up to the minimum
  std::vector<int> at_max;  // the sets whose members add up to the maximum
};

// A point of a frontier line on the chart, in percent.
struct FrontierPoint {
  double risk_pct = 0;
  double return_pct = 0;
};

// One row of the recommended portfolio's table: an investment, or the money
// market ("MONEY MKT"). Amounts in cents; none where the row shows none.
struct RecommendationRow {
  std::string name;
  double tangency_pct = 0;  // percent of the tangency portfolio
  double weight_pct = 0;    // percent of the recommended portfolio
  std::optional<long long> amount_cents;  // held after the trades: held + trade
  std::optional<long long> held_cents;
  std::optional<long long> trade_cents;
  std::optional<long long> units;  // whole units bought (sold when negative), for a priced investment
  bool sells_all = false;          // the whole holding sold, not a whole number of units (no units)
  std::optional<long long> price_ticks;  // one unit's price in ten-thousandths, for a priced investment
};

// The recommended portfolio of a client with settings, as its screen shows it.
struct Recommendation {
  double rate_pct = 0;
  bool rate_is_mm_return = false;  // else the Treasury bills' mean
  bool has_tangency = false;
  double tangency_return_pct = 0, tangency_risk_pct = 0, tangency_sharpe = 0;
  double return_pct = 0, risk_pct = 0, sharpe = 0;  // the recommended portfolio's; sharpe NaN without risk
  std::string note;                 // the screen's note on the target (its line 7)
  bool limits_outside_money_market = false;
  bool invested = false;            // the client has money to invest (the total is more than 0)
  std::vector<RecommendationRow> rows;  // each investment in the plan's order, then the money market
  long long total_cents = 0, held_total_cents = 0, trade_total_cents = 0;
};

// One captured screen: its lines from the top (24 of them, 80 bytes each, as
// the capture file holds them, without line ends).
using CapturedScreen = std::vector<std::string>;

struct RunReport {
  std::string client_code;        // 4 characters, blank-filled
  std::string timestamp;          // local date and time, ISO 8601 with the UTC offset
  std::string data_file = "DATAZ";
  std::string data_description;   // what the data file's first line says of it, code page 437
  int periods = 10;
  bool statistics_only = false;   // the client code STAT
  SetsMethod sets_method = SetsMethod::closed_form;  // which rule gave the optimum portfolios
  std::optional<Statistics> statistics;
  std::optional<Plan> plan;
  std::optional<MoneyMarket> money_market;
  std::vector<ModelPortfolio> models;
  std::vector<CapturedScreen> screens;
  // A client with settings: the limits the plan was formed within, and
  // its groups' (none for a client without groups).
  std::vector<InvestmentLimit> limits;
  std::vector<GroupLimit> group_limits;
  // The exact frontiers of the plan's figures, lowest return first: the
  // long-only one (drawn dashed behind the sets), and the one within the
  // client's limits when the run planned within them.
  std::vector<FrontierPoint> long_only_frontier;
  std::vector<FrontierPoint> limits_frontier;
  std::optional<Recommendation> recommendation;
  // Each series' header in the CSV its data was imported from, where the run
  // found DATAZ.names for its DATAZ: shown beside the short names in the
  // page's row headings and legends.
  std::vector<SeriesHeader> series_headers;
  // Made by a re-plan of the client's files (quorvant --replan), which draws
  // no screen and asks no model portfolio.
  bool replanned = false;
};

}  // namespace qv::report
