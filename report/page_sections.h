// The sections of the report page, each a piece of HTML. Texts from the run
// arrive as code page 437 and are escaped here; figures go through the
// screens' own formats.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/page_text.h"
#include "report/run_report.h"

namespace qv::report::sections {

// The names of the investments, escaped and without their trailing blanks,
// as charts, bars and column headings show them; where the run has no
// statistics to name them, "Investment 1", ... `headed` holds them as row
// headings and legends show them, each with its series' header beside it
// where the run has one (report/series_headings.h).
struct InvestmentNames : std::vector<std::string> {
  std::vector<std::string> headed;
};
InvestmentNames investment_names(const RunReport& run, std::size_t count);

// Each section appends its HTML to `out`, the page being written.
void run_facts(std::string& out, const RunReport& run);
void statistics_table(std::string& out, const Statistics& stats, const std::vector<SeriesHeader>& headers);
void matrices(std::string& out, const Statistics& stats, const std::vector<SeriesHeader>& headers);
void frontier(std::string& out, const RunReport& run, const Plan& plan, const std::vector<std::string>& names);
void optimum_portfolios(std::string& out, const Plan& plan, const InvestmentNames& names);
// The recommended portfolio of a client with settings: its figures beside
// the tangency portfolio's, its weights and the client's money, and a bar.
void recommended_portfolio(std::string& out, const Recommendation& r, const InvestmentNames& names);
// The client's limits, each marked in the portfolios that hold the weight at
// it, then its groups' limits, each marked where the group's sum is at it.
void client_limits(std::string& out, const std::vector<InvestmentLimit>& limits,
                   const std::vector<GroupLimit>& groups, const InvestmentNames& names);
void money_market_mix(std::string& out, const MoneyMarket& mm, const Plan& plan, const InvestmentNames& names);

// The risk of optimum portfolio k (0-based) mixed with the money market, in
// percent: the money market is riskless, so the mix keeps (1 - M) of the
// portfolio's risk. NaN where the plan has no portfolio k.
double mixed_risk_pct(const MoneyMarket& mm, const Plan& plan, std::size_t k);
// Each model, and where the run has a recommended portfolio, its return
// under the model too.
void model_portfolios(std::string& out, const std::vector<ModelPortfolio>& models,
                      const std::vector<std::string>& names, const std::optional<Recommendation>& recommendation);
// What a re-plan's page says in the place of the model portfolios.
void models_not_asked(std::string& out);
void about_figures(std::string& out, const RunReport& run);
// The appendix of the screens; a re-plan's says that it drew none.
void captured_screens(std::string& out, const std::vector<CapturedScreen>& screens, bool replanned);

// Around the parts of a section that belong together and print on one page:
// a table with its notes and the chart or bar drawn from it.
inline constexpr const char* kTogether = "<div class=\"together\">\n";
inline constexpr const char* kTogetherEnd = "</div>\n";

// A table cell holding a figure's text, and a row heading of the parts given.
inline void figure_cell(std::string& out, std::string_view text) { append(out, "<td>", text, "</td>"); }
template <class... Parts>
void row_heading(std::string& out, const Parts&... html) {
  append(out, "<th scope=\"row\">", html..., "</th>");
}

}  // namespace qv::report::sections
