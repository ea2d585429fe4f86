// The sections of the report page, each a piece of HTML. Texts from the run
// arrive as code page 437 and are escaped here; figures go through the
// screens' own formats.
#pragma once

#include <string>
#include <vector>

#include "report/run_report.h"

namespace qv::report::sections {

// The names of the investments, escaped and without their trailing blanks;
// where the run has no statistics to name them, "Investment 1", ...
std::vector<std::string> investment_names(const RunReport& run, std::size_t count);

std::string run_facts(const RunReport& run);
std::string statistics_table(const Statistics& stats);
std::string matrices(const Statistics& stats);
std::string frontier(const RunReport& run, const Plan& plan, const std::vector<std::string>& names);
std::string optimum_portfolios(const Plan& plan, const std::vector<std::string>& names);
std::string money_market_mix(const MoneyMarket& mm, const Plan& plan, const std::vector<std::string>& names);

// The risk of optimum portfolio k (0-based) mixed with the money market, in
// percent: the money market is riskless, so the mix keeps (1 - M) of the
// portfolio's risk. NaN where the plan has no portfolio k.
double mixed_risk_pct(const MoneyMarket& mm, const Plan& plan, std::size_t k);
std::string model_portfolios(const std::vector<ModelPortfolio>& models, const std::vector<std::string>& names);
std::string captured_screens(const std::vector<CapturedScreen>& screens);

// A table cell holding a figure's text, and a row heading.
inline std::string figure_cell(const std::string& text) { return "<td>" + text + "</td>"; }
inline std::string row_heading(const std::string& html) { return "<th scope=\"row\">" + html + "</th>"; }

}  // namespace qv::report::sections
