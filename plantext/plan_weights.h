// The weights of a plan's CSV file read back, so that one plan can be held
// beside the next: by investment name, each weight in ten-thousandths of a
// percent, exactly as the file's four decimals give it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::plantext {

// Each name's weights, one figure per portfolio.
using PlanWeights = std::map<std::string, std::vector<long long>>;

// The investments' rows of the ten optimum portfolios' file ("AB.csv"),
// the mix's rows left out: each name's weight in sets 1 to 10. No value when
// the text is not such a file.
std::optional<PlanWeights> sets_csv_weights(std::string_view csv);

// The RECOMMENDED column of the recommended portfolio's file
// ("AB-recommended.csv"): each investment's weight, and the money market's
// under "MONEY MARKET". No value when the text is not such a file.
std::optional<PlanWeights> recommended_csv_weights(std::string_view csv);

// The largest change of one weight from `earlier` to `now`, in
// ten-thousandths of a percent: weight k of a name against weight k of the
// same name, a weight that one of them lacks counted as 0 there.
long long largest_weight_change(const PlanWeights& earlier, const PlanWeights& now);

// The rows of a CSV text as RFC 4180 has them (quoted cells, doubled quotes
// inside them; rows ended by CR LF or LF).
std::vector<std::vector<std::string>> csv_rows(std::string_view csv);

}  // namespace qv::plantext
